#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class EthModule;
class QTcpServer;
class QTcpSocket;

// The module's setup menu on its telnet port, as firmware without the
// command set shows it. A conversation opens with "Password :" when the
// records hold a setup password, else with the banner "Press Enter for
// Setup Mode"; Enter (after the password) shows the main menu, which ends
// "Your choice ? ". Choices, each ended by Enter:
//   1  e-mail: enabled (one key), the SMTP server's address (four lines, one
//      octet each, empty keeps), the default sender question where the
//      records have it (y; n then y and the sender's line), one line per
//      receiver, "Send test e-mail? " (one key), then where the records keep
//      a syslog server: enabled (one key), its address (four lines), "Send
//      test syslog message? " (one key)
//   2  SNMP: enabled (one key), community and location (lines), one address
//      per trap receiver, "Send test trap? " (one key), then where the
//      records keep SOAP nine lines from "SOAP enable  ("
//   5  channels: the temperature unit (line), "Channel n enabled:  (" per
//      channel where the records have it (lines), then "Connect the channel
//      1 probe and press enter" and per further channel "Add the channel n
//      probe and press enter"; each Enter prints "ROM code: " and the
//      channel's probe (bytes in the bus's order, last byte first)
//   7  factory defaults, kept only when stored
//   8  "Exiting without save !", 9 "Parameters stored ..." (the module
//      restarts); the line closes
// Line feeds are ignored; a one-key question takes any other byte.
class EthTelnetMenu {
public:
    explicit EthTelnetMenu(EthModule &module);

    // The opening text.
    QList<QByteArray> open();
    // Keystrokes in, the texts the module writes back (one per prompt).
    QList<QByteArray> feed(const QByteArray &keys);
    // What the module did ("test-trap recipients=...", "factory-defaults",
    // ...), taken by the caller.
    QStringList takeEvents();
    bool closed() const { return m_closed; }
    // The conversation ended with the parameters stored.
    bool stored() const { return m_stored; }

private:
    enum class Kind { Key, Line };
    struct Question {
        QByteArray prompt;
        Kind kind = Kind::Line;
        std::function<void(const QByteArray &answer)> then;
    };

    void ask(QList<Question> questions);
    void showMenu();
    void choose(const QByteArray &line);
    void answer(const QByteArray &text);
    QList<Question> addressLines(const QByteArray &prompt, const QString &key);
    void emailSection();
    void snmpSection();
    void channelSection();
    void syslogQuestions(QList<Question> &questions);
    QByteArray probeLine(int channel) const;
    int count(const QString &pattern) const;

    EthModule &m_module;
    QList<Question> m_questions;
    QList<QByteArray> m_out;
    QStringList m_events;
    QByteArray m_line;
    QStringList m_addresses;
    int m_asked = 0;
    bool m_closed = false;
    bool m_stored = false;
    bool m_defaults = false;
};

// The telnet port: one menu per connection, written as the mode says
// (normal: each prompt as it comes; bytes: one byte per segment; coalesced:
// everything one batch of keystrokes brings back in one segment; junk:
// telnet negotiation and NULs before each prompt).
class EthTelnet : public QObject {
    Q_OBJECT
public:
    enum class Mode { Normal, Bytes, Coalesced, Junk };
    static std::optional<Mode> ModeNamed(const QString &name);
    static QString NameOf(Mode mode);

    EthTelnet(EthModule &module, QObject *parent = nullptr);
    ~EthTelnet() override;

    bool listen(const QHostAddress &address, quint16 port, QString *error);
    quint16 port() const;
    void close();
    void setMode(Mode mode) { m_mode = mode; }
    Mode mode() const { return m_mode; }

    // Every keystroke and what the menu did, one line each.
    std::function<void(const QString &line)> log;
    // The parameters were stored: the records may have changed, the module
    // restarts.
    std::function<void()> stored;

private:
    void accept();

    EthModule &m_module;
    std::unique_ptr<QTcpServer> m_server;
    Mode m_mode = Mode::Normal;
};
