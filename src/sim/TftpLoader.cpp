/*
 * Receives files into memory over TFTP write requests. TftpSession holds one transfer's protocol
 * state and turns each request or data packet into a Step with the reply to send and an answer
 * text for the log; TftpLoader owns the sockets and timers around it. Requests arrive on the
 * listening port and, when accepted, the transfer moves to a new socket on a free port, with one
 * transfer at a time. After the last block the loader dallies to re-acknowledge a repeated final
 * block, then finishTransfer resets everything. SimFaults can drop datagrams, lose one ACK or fail
 * the transfer.
 */
#include "TftpLoader.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QTimer>
#include <QUdpSocket>

namespace {

enum Opcode : quint16 { ReadRequest = 1, WriteRequest = 2, Data = 3, Acknowledge = 4, ErrorPacket = 5 };
enum ErrorCode : quint16 { NotDefined = 0, AccessViolation = 2, DiskFull = 3, IllegalOperation = 4, UnknownTid = 5 };

constexpr int HeaderBytes = 4;
constexpr int TransferNameOffset = 4;
constexpr int ReleaseTextOffset = 16;
constexpr int ReleaseTextBytes = 16;

// Reads a big-endian 16-bit value at the offset; callers check first that the packet is long
// enough.
quint16 Word(const QByteArray &packet, int at)
{
    return static_cast<quint16>(static_cast<quint8>(packet.at(at)) << 8 | static_cast<quint8>(packet.at(at + 1)));
}

QByteArray WordBytes(quint16 word)
{
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(word >> 8);
    bytes[1] = static_cast<char>(word & 0xFF);
    return bytes;
}

TftpSession::Step Refuse(quint16 code, const QString &message, const char *answer)
{
    return {TftpSession::Error(code, message), QLatin1String(answer), false, true};
}

QString Now() { return QDateTime::currentDateTime().toString(Qt::ISODateWithMs); }

} // namespace

QByteArray TftpSession::Ack(quint16 block) { return WordBytes(Acknowledge) + WordBytes(block); }

QByteArray TftpSession::Error(quint16 code, const QString &message)
{
    // Opcode, error code, Latin-1 message and a closing zero byte.
    return WordBytes(ErrorPacket) + WordBytes(code) + message.toLatin1() + '\0';
}

bool TftpSession::IsFirmwareName(const QString &name)
{
    // A firmware name is X followed by one digit, such as "X3"; web pages are WEB1 to WEB6.
    static const QRegularExpression firmware(QStringLiteral("^X[0-9]$"));
    return firmware.match(name).hasMatch();
}

bool TftpSession::TakesName(const QString &name)
{
    static const QRegularExpression pages(QStringLiteral("^WEB[1-6]$"));
    return IsFirmwareName(name) || pages.match(name).hasMatch();
}

std::optional<QString> TftpSession::FirmwareRelease(const QByteArray &image)
{
    // "a.b.c.d": single digits, then one to three digits, ended by a zero
    // byte or by the field's end.
    const QByteArray field = image.mid(ReleaseTextOffset, ReleaseTextBytes);
    if (field.size() != ReleaseTextBytes)
        return std::nullopt;
    // The text ends at the first zero byte, or takes all 16 bytes when there is none.
    const QString text = QString::fromLatin1(field.left(field.indexOf('\0') < 0 ? field.size() : field.indexOf('\0')));
    static const QRegularExpression release(QStringLiteral("^([0-9])\\.([0-9])\\.([0-9])\\.([0-9]{1,3})$"));
    const QRegularExpressionMatch m = release.match(text);
    if (!m.hasMatch() || m.captured(4).toInt() > 255)
        return std::nullopt;
    return QStringLiteral("%1-%2-%3.%4")
        .arg(m.captured(1), m.captured(2), m.captured(3))
        .arg(m.captured(4).toInt(), 2, 10, QLatin1Char('0'));
}

QString TftpSession::FirmwareTransferName(const QByteArray &image)
{
    return QString::fromLatin1(image.mid(TransferNameOffset, 2));
}

TftpSession::Step TftpSession::request(const QByteArray &packet, const SimFaults &faults)
{
    // Cleared first so that every refusal below leaves the session inactive.
    m_active = false;
    if (packet.size() < 2)
        return Refuse(IllegalOperation, QStringLiteral("Illegal TFTP operation"), "bad-request");
    const quint16 opcode = Word(packet, 0);
    if (opcode == ReadRequest)
        return Refuse(AccessViolation, QStringLiteral("Access violation"), "refused-read");
    // Name and mode, each ended by a zero byte; options may follow.
    const QList<QByteArray> fields = packet.mid(2).split('\0');
    if (opcode != WriteRequest || !packet.endsWith('\0') || fields.size() < 3)
        return Refuse(IllegalOperation, QStringLiteral("Illegal TFTP operation"), "bad-request");
    const QString name = QString::fromLatin1(fields.at(0));
    // The mode is compared case-insensitively, so "OCTET" passes.
    if (fields.at(1).toLower() != "octet")
        return Refuse(NotDefined, QStringLiteral("Octet mode only"), "bad-mode");
    if (!TakesName(name))
        return Refuse(AccessViolation, QStringLiteral("Access violation"), "refused-name");
    // A tftpError fault of 0 refuses the write request itself, while a block number fails that
    // data block instead.
    if (faults.tftpError == 0)
        return Refuse(NotDefined, QStringLiteral("Flash not ready"), "fault-error");
    m_name = name;
    m_image.clear();
    m_expected = 1;
    m_active = true;
    m_ackLost = false;
    m_optionsIgnored = fields.size() > 3;
    return acknowledge(0, faults);
}

TftpSession::Step TftpSession::acknowledge(quint16 block, const SimFaults &faults)
{
    // The lostAck fault drops the ACK of the matching block once per session; m_ackLost is reset
    // by each new request.
    if (faults.lostAck == block && !m_ackLost) {
        m_ackLost = true;
        return {{}, QStringLiteral("lost-ack")};
    }
    return {Ack(block), QStringLiteral("ok")};
}

TftpSession::Step TftpSession::packet(const QByteArray &packet, const SimFaults &faults)
{
    if (packet.size() >= 2 && Word(packet, 0) == ErrorPacket) {
        m_active = false;
        return {{}, QStringLiteral("client-error"), false, true};
    }
    // A data packet carries a 4-byte header and at most BlockBytes of data; anything else ends the
    // session.
    if (packet.size() < HeaderBytes || Word(packet, 0) != Data || packet.size() > HeaderBytes + BlockBytes) {
        m_active = false;
        return Refuse(IllegalOperation, QStringLiteral("Illegal TFTP operation"), "bad-request");
    }
    const quint16 block = Word(packet, 2);
    // A repeat of the last stored block is acknowledged again without being stored; while
    // m_expected is 1 this compares with block 0.
    if (block == static_cast<quint16>(m_expected - 1))
        return {Ack(block), QStringLiteral("duplicate")};
    if (block != m_expected) {
        m_active = false;
        return Refuse(IllegalOperation, QStringLiteral("Block out of order"), "bad-block");
    }
    if (faults.tftpError == block) {
        m_active = false;
        return Refuse(NotDefined, QStringLiteral("Flash write failed"), "fault-error");
    }
    // The size is checked before appending, so the image never exceeds MaxImageBytes.
    if (m_image.size() + packet.size() - HeaderBytes > MaxImageBytes) {
        m_active = false;
        return Refuse(DiskFull, QStringLiteral("Disk full or allocation exceeded"), "too-big");
    }
    m_image.append(packet.mid(HeaderBytes));
    ++m_expected;
    Step step = acknowledge(block, faults);
    // A data part shorter than BlockBytes ends the transfer, so an image that is an exact multiple
    // of BlockBytes ends with a packet holding only the header.
    step.done = packet.size() < HeaderBytes + BlockBytes;
    m_active = !step.done;
    return step;
}

TftpLoader::TftpLoader(const SimFaults &faults, QObject *parent) : QObject(parent), m_faults(faults) {}

TftpLoader::~TftpLoader() { close(); }

bool TftpLoader::start(const QHostAddress &host, quint16 port, QString *error)
{
    m_host = host;
    // This socket takes requests; each accepted transfer later gets a socket of its own.
    m_requests = new QUdpSocket(this);
    if (!m_requests->bind(host, port)) {
        *error = QStringLiteral("cannot bind the TFTP port %1:%2: %3")
                     .arg(host.toString())
                     .arg(port)
                     .arg(m_requests->errorString());
        delete m_requests;
        m_requests = nullptr;
        return false;
    }
    connect(m_requests, &QUdpSocket::readyRead, this, &TftpLoader::readRequests);
    m_idle = new QTimer(this);
    m_idle->setSingleShot(true);
    // Firing while dallying is the normal end after the last ACK and is not logged; otherwise the
    // client went quiet mid-transfer.
    connect(m_idle, &QTimer::timeout, this, [this] {
        if (!m_dallying)
            log(QStringLiteral("%1:%2").arg(m_client.toString()).arg(m_clientPort),
                QStringLiteral("op=data name=%1").arg(m_session.name()), {{}, QStringLiteral("timeout")});
        finishTransfer();
    });
    return true;
}

quint16 TftpLoader::port() const { return m_requests ? m_requests->localPort() : 0; }

void TftpLoader::close()
{
    finishTransfer();
    if (m_requests)
        m_requests->close();
}

void TftpLoader::log(const QString &sender, const QString &what, const TftpSession::Step &step)
{
    if (Log)
        Log(QStringLiteral("%1 tftp from=%2 %3 answer=%4").arg(Now(), sender, what, step.answer));
}

void TftpLoader::readRequests()
{
    while (m_requests->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_requests->receiveDatagram();
        const QString sender = QStringLiteral("%1:%2").arg(d.senderAddress().toString()).arg(d.senderPort());
        // The silence fault, or a Listening callback that returns false, drops requests without
        // any reply.
        if (m_faults.silence || (Listening && !Listening()))
            continue;
        const bool sameClient = d.senderAddress() == m_client && d.senderPort() == m_clientPort;
        // A repeated request from the current client before block 1 arrives is answered again with
        // ACK 0 from the transfer port instead of starting over.
        if (m_transfer && sameClient && m_session.awaitingFirstBlock()) {
            // The client did not hear the ACK of its request.
            m_transfer->writeDatagram(TftpSession::Ack(0), m_client, m_clientPort);
            continue;
        }
        // A new request while a transfer runs gets a Busy error. During the dally wait, the
        // finished transfer is ended in favour of the new request.
        if (m_transfer && !m_dallying) {
            const TftpSession::Step busy{TftpSession::Error(0, QStringLiteral("Busy")), QStringLiteral("busy")};
            m_requests->writeDatagram(busy.reply, d.senderAddress(), static_cast<quint16>(d.senderPort()));
            log(sender, QStringLiteral("op=request"), busy);
            continue;
        }
        finishTransfer();
        const TftpSession::Step step = m_session.request(d.data(), m_faults);
        const QString what = QStringLiteral("op=write name=%1%2")
                                 .arg(m_session.active() ? m_session.name() : QStringLiteral("-"),
                                      m_session.optionsIgnored() ? QStringLiteral(" options=ignored") : QString());
        log(sender, what, step);
        // Refused requests are answered from the listening port, since no transfer socket exists
        // for them.
        if (!m_session.active()) {
            m_requests->writeDatagram(step.reply, d.senderAddress(), static_cast<quint16>(d.senderPort()));
            continue;
        }
        // The transfer runs on a port of its own.
        m_transfer = new QUdpSocket(this);
        m_transfer->bind(m_host, 0);
        connect(m_transfer, &QUdpSocket::readyRead, this, &TftpLoader::readTransfer);
        m_client = d.senderAddress();
        m_clientPort = static_cast<quint16>(d.senderPort());
        m_dallying = false;
        // The reply is empty when the lostAck fault dropped ACK 0; the idle timer still runs, and
        // the client's retry is handled above.
        if (!step.reply.isEmpty())
            m_transfer->writeDatagram(step.reply, m_client, m_clientPort);
        m_idle->start(IdleTimeoutMs);
    }
}

void TftpLoader::readTransfer()
{
    while (m_transfer && m_transfer->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_transfer->receiveDatagram();
        const QString sender = QStringLiteral("%1:%2").arg(d.senderAddress().toString()).arg(d.senderPort());
        // Datagrams from any other address or port get an Unknown transfer ID error and leave the
        // transfer as it is. This check comes before the silence check.
        if (d.senderAddress() != m_client || d.senderPort() != m_clientPort) {
            m_transfer->writeDatagram(TftpSession::Error(UnknownTid, QStringLiteral("Unknown transfer ID")),
                                      d.senderAddress(), static_cast<quint16>(d.senderPort()));
            continue;
        }
        if (m_faults.silence)
            continue;
        // A repeat of the last block returns "duplicate" from the session and its ACK is resent;
        // every other packet gets no reply.
        if (m_dallying) {
            // Only the last block can come again now.
            const TftpSession::Step step = m_session.packet(d.data(), m_faults);
            if (step.answer == QLatin1String("duplicate"))
                m_transfer->writeDatagram(step.reply, m_client, m_clientPort);
            continue;
        }
        const TftpSession::Step step = m_session.packet(d.data(), m_faults);
        if (!step.reply.isEmpty())
            m_transfer->writeDatagram(step.reply, m_client, m_clientPort);
        if (step.answer != QLatin1String("ok"))
            log(sender, QStringLiteral("op=data name=%1").arg(m_session.name()), step);
        if (step.failed) {
            finishTransfer();
            return;
        }
        // After the last block, the timer switches to DallyMs, the time left for a repeated final
        // block to arrive.
        m_idle->start(step.done ? DallyMs : IdleTimeoutMs);
        if (step.done) {
            m_dallying = true;
            const QByteArray image = m_session.image();
            log(sender,
                QStringLiteral("op=stored name=%1 bytes=%2 md5=%3")
                    .arg(m_session.name())
                    .arg(image.size())
                    .arg(QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex())),
                step);
            // received fires once per completed transfer, at its first done step.
            Q_EMIT received(m_session.name(), image);
        }
    }
}

void TftpLoader::finishTransfer()
{
    // m_idle stays null until start succeeds, and close may run before that.
    if (m_idle)
        m_idle->stop();
    if (m_transfer) {
        m_transfer->close();
        // deleteLater is used because this may run inside the transfer socket's own readyRead
        // handler. Setting m_transfer to null stops readTransfer's loop.
        m_transfer->deleteLater();
        m_transfer = nullptr;
    }
    m_session.end();
    m_dallying = false;
    m_client = QHostAddress();
    m_clientPort = 0;
}
