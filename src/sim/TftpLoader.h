#pragma once

#include "SimFaults.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QTimer;
class QUdpSocket;

// The module's TFTP loader as its boot code answers it: write requests
// only, in octet mode, for the names it takes (its firmware under "X0".."X9",
// its web pages under "WEB1".."WEB6"); 512-byte data blocks, each
// acknowledged; a block shorter than 512 bytes ends the file. The loader
// knows no TFTP options: options in a request are passed over and the
// transfer runs with 512-byte blocks (ACK 0, never OACK).
//
// One transfer at a time; this part sees packets only, sockets are the
// front end's.
class TftpSession {
public:
    static constexpr int BlockBytes = 512;
    // The module's flash holds no more than this.
    static constexpr int MaxImageBytes = 4 * 1024 * 1024;

    struct Step {
        // The packet that goes back (ACK or ERROR); empty for none.
        QByteArray reply;
        // "ok", "duplicate", "lost-ack", or why the transfer ended:
        // "refused-read", "bad-request", "bad-mode", "refused-name",
        // "fault-error", "too-big", "client-error", "bad-block".
        QString answer;
        bool done = false;
        bool failed = false;
    };

    // A request on the loader's port; starts a transfer when accepted.
    Step request(const QByteArray &packet, const SimFaults &faults);
    // A packet of the transfer in progress.
    Step packet(const QByteArray &packet, const SimFaults &faults);

    bool active() const { return m_active; }
    // Whether the request's ACK is still owed (the client sends its request
    // again when that ACK went missing).
    bool awaitingFirstBlock() const { return m_active && m_expected == 1; }
    QString name() const { return m_name; }
    QByteArray image() const { return m_image; }
    bool optionsIgnored() const { return m_optionsIgnored; }
    void end() { m_active = false; }

    static QByteArray Ack(quint16 block);
    static QByteArray Error(quint16 code, const QString &message);
    static bool TakesName(const QString &name);
    static bool IsFirmwareName(const QString &name);
    // The release a firmware image carries in its header ("4-5-8.00" for the
    // text "4.5.8.0" at offset 16); empty when the text is not a version.
    static std::optional<QString> FirmwareRelease(const QByteArray &image);
    // The transfer name a firmware image carries at offset 4.
    static QString FirmwareTransferName(const QByteArray &image);

private:
    Step acknowledge(quint16 block, const SimFaults &faults);

    QString m_name;
    QByteArray m_image;
    quint16 m_expected = 1;
    bool m_active = false;
    bool m_optionsIgnored = false;
    bool m_ackLost = false;
};

// The loader's sockets: requests on HOST:PORT, each transfer on a port of
// its own (its transfer ID). After the last block the transfer's port stays
// open a while, so a client whose last ACK went missing gets it again.
class TftpLoader : public QObject {
    Q_OBJECT
public:
    static constexpr int IdleTimeoutMs = 10000;
    static constexpr int DallyMs = 3000;

    // The faults of the module, read at each packet.
    TftpLoader(const SimFaults &faults, QObject *parent = nullptr);
    ~TftpLoader() override;

    bool start(const QHostAddress &host, quint16 port, QString *error);
    quint16 port() const;
    void close();

    // Whether the module answers requests now (not while it restarts).
    std::function<bool()> Listening;
    // One line for the transaction log.
    std::function<void(const QString &line)> Log;

Q_SIGNALS:
    // A whole file arrived.
    void received(const QString &name, const QByteArray &image);

private:
    void readRequests();
    void readTransfer();
    void finishTransfer();
    void log(const QString &sender, const QString &what, const TftpSession::Step &step);

    const SimFaults &m_faults;
    TftpSession m_session;
    QHostAddress m_host;
    QUdpSocket *m_requests = nullptr;
    QUdpSocket *m_transfer = nullptr;
    QTimer *m_idle = nullptr;
    QHostAddress m_client;
    quint16 m_clientPort = 0;
    bool m_dallying = false;
};
