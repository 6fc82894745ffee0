/*
 * Simulates the module's telnet setup menu and serves it over TCP. EthTelnetMenu turns keystrokes
 * into the texts the module would write back. It keeps a queue of Question entries, and their
 * callbacks may push follow-up questions, record events in m_events or restore the module's
 * records. EthTelnet listens and, for each accepted socket, creates an EthTelnetLine that owns one
 * menu, logs keys and events through EthTelnet::log, and writes the menu's texts as timed segments
 * shaped by the current mode. The line disconnects once the menu has closed and its last segment
 * is written.
 */
#include "EthTelnet.h"

#include "EthModule.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The explicit sizes keep the trailing NUL of each text in the array; a QByteArray built from the
// literal alone would stop at that NUL.
const QByteArray Banner("Press Enter for Setup Mode \n\r\0", 30);
const QByteArray Stored("Parameters stored ...\n\r\0", 24);
const QByteArray NotStored("Exiting without save !\n\r\0", 25);
const QByteArray Menu("\r\n"
                      "Change Setup:\r\n"
                      "  1 E-mail and syslog\r\n"
                      "  2 SNMP\r\n"
                      "  5 Channels and probes\r\n"
                      "  7 Defaults\r\n"
                      "  8 Exit without save\r\n"
                      "  9 Save and exit\r\n"
                      "Your choice ? ");
// Telnet negotiation (will echo, will suppress go-ahead), NULs and a colour
// reset: what a module may put before its text.
const QByteArray Junk("\xFF\xFB\x01\xFF\xFB\x03\0\0\x1B[0m", 12);
// The SOAP block's question count: the enable line plus settings 2 to 9.
constexpr int SoapQuestions = 9;
// Upper bound for count(), so at most eight recipients, trap receivers or channels are asked.
constexpr int MaxListed = 8;
constexpr int SegmentGapMs = 2;

// Only y or Y is a yes; Enter or any other key answers no.
bool Yes(const QByteArray &key) { return key.toLower() == "y"; }

} // namespace

EthTelnetMenu::EthTelnetMenu(EthModule &module) : m_module(module) {}

// No key has been read yet, so the only text returned is the password prompt or the banner.
QList<QByteArray> EthTelnetMenu::open()
{
    const QByteArray password = m_module.records().get(QStringLiteral("setup-password")).value_or(QString()).toLatin1();
    Question login;
    if (password.isEmpty()) {
        login = {Banner, Kind::Line, [this](const QByteArray &) { showMenu(); }};
    } else {
        // A wrong password is asked again: the main menu never comes.
        login = {"Password :", Kind::Line, {}};
        login.then = [this, password, login](const QByteArray &typed) {
            if (typed == password) {
                showMenu();
            } else {
                m_events << QStringLiteral("wrong-password");
                ask({login});
            }
        };
    }
    ask({login});
    // Hands over the collected texts and leaves m_out empty, so feed() returns only what its own
    // keys produced.
    return std::exchange(m_out, {});
}

QStringList EthTelnetMenu::takeEvents() { return std::exchange(m_events, {}); }

// Puts the questions in front of any still queued and writes the first prompt at once; answer()
// prompts the rest one by one. An empty list changes nothing, m_asked included.
void EthTelnetMenu::ask(QList<Question> questions)
{
    if (questions.isEmpty())
        return;
    m_out << questions.first().prompt;
    m_questions = questions + m_questions;
    // Counts calls, so answer() can tell whether a callback asked something of its own.
    ++m_asked;
}

// Each byte goes to the question at the head of the queue: a Key question takes the byte itself, a
// carriage return included, while a Line question collects bytes until a carriage return and gets
// them without it. m_line keeps a partial line across calls, so a line may arrive split over
// several reads; Enter sent as \r\n answers once.
QList<QByteArray> EthTelnetMenu::feed(const QByteArray &keys)
{
    for (const char c : keys) {
        if (m_closed || m_questions.isEmpty() || c == '\n')
            continue;
        if (m_questions.first().kind == Kind::Key) {
            answer(QByteArray(1, c));
        } else if (c == '\r') {
            answer(std::exchange(m_line, {}));
        } else {
            m_line += c;
        }
    }
    return std::exchange(m_out, {});
}

void EthTelnetMenu::answer(const QByteArray &text)
{
    // The question leaves the queue before its callback runs, so the callback can push follow-ups
    // ahead of the remaining ones; the m_asked copy is what the check below compares against.
    const Question question = m_questions.takeFirst();
    const int asked = m_asked;
    if (question.then)
        question.then(text);
    // The next question of the section, unless the answer asked its own.
    if (asked == m_asked && !m_questions.isEmpty() && !m_closed)
        m_out << m_questions.first().prompt;
}

void EthTelnetMenu::showMenu()
{
    // Each showing queues one Line question whose answer goes to choose().
    ask({{Menu, Kind::Line, [this](const QByteArray &line) { choose(line); }}});
}

void EthTelnetMenu::choose(const QByteArray &line)
{
    const QByteArray choice = line.trimmed();
    // Sections 1, 2 and 5 open only when the records hold the first entry of their list; otherwise
    // the choice ends in the last branch and the menu is shown again, as for an empty or unknown
    // line.
    if (choice == "1" && count(QStringLiteral("email.recipient%1")) > 0) {
        emailSection();
    } else if (choice == "2" && count(QStringLiteral("trap.recipient%1")) > 0) {
        snmpSection();
    } else if (choice == "5" && count(QStringLiteral("channel%1.rom")) > 0) {
        channelSection();
    } else if (choice == "7") {
        // Choosing 7 only sets a flag; the factory records are restored when 9 stores, and 8 ends
        // the conversation without them.
        m_defaults = true;
        m_events << QStringLiteral("factory-defaults");
        showMenu();
    } else if (choice == "8") {
        m_out << NotStored;
        m_events << QStringLiteral("leave");
        // After closing, feed() drops every further key and answer() writes no further prompt.
        m_closed = true;
    } else if (choice == "9") {
        m_out << Stored;
        if (m_defaults)
            m_module.restoreFactoryRecords();
        m_events << (m_defaults ? QStringLiteral("store factory-defaults") : QStringLiteral("store"));
        m_stored = m_closed = true;
    } else {
        showMenu();
    }
}

// Counts entries from 1 upward and stops at the first missing one or at MaxListed: with recipient1
// and recipient2 present and recipient3 absent the result is 2, even if recipient4 exists.
int EthTelnetMenu::count(const QString &pattern) const
{
    int n = 0;
    while (n < MaxListed && m_module.records().has(pattern.arg(n + 1)))
        ++n;
    return n;
}

// An address as the module asks it: one line per octet, the stored octet in
// brackets; an empty line keeps it. The address ends up in m_addresses.
QList<EthTelnetMenu::Question> EthTelnetMenu::addressLines(const QByteArray &prompt, const QString &key)
{
    // A missing record is asked as 0.0.0.0.
    const QStringList stored = m_module.records().get(key).value_or(QStringLiteral("0.0.0.0")).split(QLatin1Char('.'));
    // The four line callbacks share one octet list, each overwriting its own index, so the address
    // is complete once the fourth line answers.
    auto octets = std::make_shared<QStringList>(stored);
    QList<Question> lines;
    for (int i = 0; i < 4; ++i) {
        const QByteArray shown = "(" + stored.value(i).rightJustified(3, QLatin1Char('0')).toLatin1() + ") ";
        lines << Question{i == 0 ? prompt + shown : "." + shown, Kind::Line,
                          [this, octets, i](const QByteArray &typed) {
                              // Whitespace around the answer is dropped and the rest read as a
                              // decimal number, so text that is not a number becomes 0.
                              if (!typed.trimmed().isEmpty())
                                  (*octets)[i] = QString::number(typed.trimmed().toInt());
                              // Appending only at the fourth octet puts each finished address into
                              // m_addresses in the order the address groups were asked.
                              if (i == 3)
                                  m_addresses << octets->join(QLatin1Char('.'));
                          }};
    }
    return lines;
}

void EthTelnetMenu::emailSection()
{
    // m_addresses fills in asking order: index 0 is the SMTP server, index 1 the syslog server
    // when that block is asked.
    m_addresses.clear();
    auto receivers = std::make_shared<QStringList>();
    QList<Question> q;
    q << Question{"E-mail enable  (Y) ? ", Kind::Key, {}};
    q << addressLines("SMTP server IP address: ", QStringLiteral("smtp.server-ip"));
    if (m_module.records().has(QStringLiteral("email.default-sender"))) {
        // A yes keeps the default sender; any other key asks whether to change it, and only a yes
        // to that asks for the sender's line. These follow-ups go in front of the receivers'
        // questions.
        q << Question{"Default mailfrom adress (Y) ? ", Kind::Key, [this](const QByteArray &key) {
                          if (Yes(key))
                              return;
                          ask({{"Change mailfrom adress (N) ? ", Kind::Key, [this](const QByteArray &change) {
                                    if (Yes(change))
                                        ask({{"Mailfrom adress: ", Kind::Line, [this](const QByteArray &sender) {
                                                  m_events
                                                      << QStringLiteral("sender %1").arg(QString::fromLatin1(sender));
                                              }}});
                                }}});
                      }};
    }
    // One receiver line per listed recipient record, collected in receivers in that order.
    for (int n = 1; n <= count(QStringLiteral("email.recipient%1")); ++n) {
        q << Question{"E-mail address of receiver" + QByteArray::number(n) + ": ", Kind::Line,
                      [receivers](const QByteArray &line) { *receivers << QString::fromLatin1(line); }};
    }
    q << Question{"Send test e-mail? ", Kind::Key, [this, receivers](const QByteArray &key) {
                      if (Yes(key))
                          m_events << QStringLiteral("test-email server=%1 receivers=%2")
                                          .arg(m_addresses.value(0), receivers->join(QLatin1Char(',')));
                  }};
    syslogQuestions(q);
    // Wraps the section's last question, whichever block supplied it, so the main menu comes back
    // after that question's own callback ran.
    q.last().then = [this, last = q.last().then](const QByteArray &text) {
        if (last)
            last(text);
        showMenu();
    };
    ask(q);
}

void EthTelnetMenu::syslogQuestions(QList<Question> &q)
{
    // Without a syslog.server record the e-mail section ends at its test question.
    if (!m_module.records().has(QStringLiteral("syslog.server")))
        return;
    q << Question{"SysLog enable  (N) ? ", Kind::Key, {}};
    q << addressLines("SysLog server IP address: ", QStringLiteral("syslog.server"));
    q << Question{"Send test syslog message? ", Kind::Key, [this](const QByteArray &key) {
                      if (Yes(key))
                          m_events << QStringLiteral("test-syslog server=%1").arg(m_addresses.value(1));
                  }};
}

void EthTelnetMenu::snmpSection()
{
    m_addresses.clear();
    QList<Question> q;
    q << Question{"SNMP enable  (Y) ? ", Kind::Key, {}};
    q << Question{"Community (public) : ", Kind::Line, {}} << Question{"Location () : ", Kind::Line, {}};
    // One four-line address group per trap receiver; the finished addresses join m_addresses in
    // receiver order for the test trap.
    for (int n = 1; n <= count(QStringLiteral("trap.recipient%1")); ++n)
        q << addressLines("Trap IP address " + QByteArray::number(n) + ": ", QStringLiteral("trap.recipient%1").arg(n));
    q << Question{"Send test trap? ", Kind::Key, [this](const QByteArray &key) {
                      if (Yes(key))
                          m_events << QStringLiteral("test-trap recipients=%1").arg(m_addresses.join(QLatin1Char(',')));
                  }};
    if (m_module.records().has(QStringLiteral("soap.address"))) {
        // Unlike the other enable questions this one is a Line question, so it waits for Enter.
        q << Question{"SOAP enable  (N) ? ", Kind::Line, {}};
        for (int n = 2; n <= SoapQuestions; ++n)
            q << Question{"SOAP setting " + QByteArray::number(n) + " () : ", Kind::Line, {}};
    }
    q.last().then = [this, last = q.last().then](const QByteArray &text) {
        if (last)
            last(text);
        showMenu();
    };
    ask(q);
}

// The probe found for a channel, as the module prints it: its bytes from
// the last to the first.
QByteArray EthTelnetMenu::probeLine(int channel) const
{
    // Channels are 1-based; a channel beyond the probes found prints a zero ROM code of
    // EthProbes::RomBytes bytes.
    const QList<EthProbes::Probe> &probes = const_cast<EthModule &>(m_module).probes().probes();
    QByteArray rom(EthProbes::RomBytes, '\0');
    if (channel <= probes.size())
        rom = probes[channel - 1].rom;
    // Bytes stored as 28 .. 5C are printed as 5C .. 28, spaced and upper-case.
    std::reverse(rom.begin(), rom.end());
    return "\r\nROM code: " + rom.toHex(' ').toUpper() + "\r\n";
}

void EthTelnetMenu::channelSection()
{
    const int channels = count(QStringLiteral("channel%1.rom"));
    QList<Question> q;
    q << Question{"Temperature unit (C) : ", Kind::Line, {}};
    // Enabled questions stop at the first channel without a channelN.enabled record, even when
    // later channels have one.
    for (int n = 1; n <= channels && m_module.records().has(QStringLiteral("channel%1.enabled").arg(n)); ++n)
        q << Question{"Channel " + QByteArray::number(n) + " enabled:  (Y) ? ", Kind::Line, {}};
    for (int n = 1; n <= channels; ++n) {
        const QByteArray verb = n == 1 ? "Connect" : "Add";
        q << Question{verb + " the channel " + QByteArray::number(n) + " probe and press enter", Kind::Line,
                      [this, n, channels](const QByteArray &) {
                          m_out << probeLine(n);
                          m_events << QStringLiteral("probe channel=%1").arg(n);
                          // The last probe question brings the menu back itself; this section has
                          // no wrapper around its last question.
                          if (n == channels)
                              showMenu();
                      }};
    }
    ask(q);
}

std::optional<EthTelnet::Mode> EthTelnet::ModeNamed(const QString &name)
{
    // Any name other than one NameOf returns, including one in different case, yields nullopt.
    for (Mode m : {Mode::Normal, Mode::Bytes, Mode::Coalesced, Mode::Junk}) {
        if (NameOf(m) == name)
            return m;
    }
    return std::nullopt;
}

QString EthTelnet::NameOf(Mode mode)
{
    switch (mode) {
    case Mode::Normal: return QStringLiteral("normal");
    case Mode::Bytes: return QStringLiteral("bytes");
    case Mode::Coalesced: return QStringLiteral("coalesced");
    case Mode::Junk: return QStringLiteral("junk");
    }
    return {};
}

EthTelnet::EthTelnet(EthModule &module, QObject *parent) : QObject(parent), m_module(module) {}

EthTelnet::~EthTelnet() { close(); }

bool EthTelnet::listen(const QHostAddress &address, quint16 port, QString *error)
{
    // Each call replaces any previous server. error must point to a string whenever listening can
    // fail.
    m_server = std::make_unique<QTcpServer>();
    if (!m_server->listen(address, port)) {
        *error = QStringLiteral("cannot listen on the telnet port %1:%2: %3")
                     .arg(address.toString())
                     .arg(port)
                     .arg(m_server->errorString());
        // Dropping the failed server makes port() report 0.
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QTcpServer::newConnection, this, &EthTelnet::accept);
    return true;
}

quint16 EthTelnet::port() const { return m_server ? m_server->serverPort() : 0; }

// Stops accepting; connections already accepted are children of this object, not of the server,
// and stay open.
void EthTelnet::close() { m_server.reset(); }

// One connection: its menu and the segments still to go out, one every
// couple of milliseconds, so the mode decides how the other side receives
// them.
class EthTelnetLine : public QObject {
public:
    // A child of its socket, so it is destroyed along with the socket once that is deleted after
    // disconnecting.
    EthTelnetLine(QTcpSocket *socket, EthModule &module, EthTelnet &port)
        : QObject(socket), m_socket(socket), m_menu(module), m_port(port)
    {
        m_timer.setInterval(SegmentGapMs);
        connect(&m_timer, &QTimer::timeout, this, &EthTelnetLine::drain);
        m_from = QStringLiteral("from=%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
        log(QStringLiteral("open mode=%1").arg(EthTelnet::NameOf(port.mode())));
        connect(socket, &QTcpSocket::readyRead, this, &EthTelnetLine::read);
        // The opening prompt is written as soon as the connection is set up, before any key
        // arrives.
        queue(m_menu.open());
    }

private:
    void log(const QString &text) const
    {
        if (m_port.log)
            m_port.log(QStringLiteral("telnet %1 %2").arg(m_from, text));
    }

    void read()
    {
        const QByteArray keys = m_socket->readAll();
        log(QStringLiteral("keys=") + QString::fromLatin1(keys.toHex().toUpper()));
        const QList<QByteArray> texts = m_menu.feed(keys);
        for (const QString &event : m_menu.takeEvents())
            log(QStringLiteral("op=") + event);
        queue(texts);
        // m_closing makes this run once, so the stored callback fires a single time.
        if (m_menu.closed() && !m_closing) {
            // The line goes once everything is out.
            m_closing = true;
            if (m_menu.stored() && m_port.stored)
                m_port.stored();
            // With nothing pending this disconnects at once; with segments still queued, the
            // disconnect follows the last one.
            drain();
        }
    }

    void queue(const QList<QByteArray> &texts)
    {
        // Normal keeps one segment per text, Coalesced joins all texts of one call into one, Bytes
        // splits them into single bytes, and Junk prefixes each text with Junk.
        switch (m_port.mode()) {
        case EthTelnet::Mode::Normal: m_segments << texts; break;
        case EthTelnet::Mode::Coalesced:
            if (!texts.isEmpty())
                m_segments << texts.join();
            break;
        case EthTelnet::Mode::Bytes:
            for (const QByteArray &text : texts)
                for (const char c : text)
                    m_segments << QByteArray(1, c);
            break;
        case EthTelnet::Mode::Junk:
            for (const QByteArray &text : texts)
                m_segments << Junk + text;
            break;
        }
        // With the timer idle the first segment goes out at once; otherwise the running timer
        // reaches it in turn.
        if (!m_timer.isActive())
            drain();
    }

    // Writes at most one segment per call and restarts the timer while more remain, so segments
    // leave SegmentGapMs apart.
    void drain()
    {
        if (!m_segments.isEmpty()) {
            m_socket->write(m_segments.takeFirst());
            m_socket->flush();
        }
        if (!m_segments.isEmpty()) {
            m_timer.start();
            return;
        }
        m_timer.stop();
        if (m_closing)
            m_socket->disconnectFromHost();
    }

    QTcpSocket *m_socket;
    EthTelnetMenu m_menu;
    EthTelnet &m_port;
    QString m_from;
    QList<QByteArray> m_segments;
    QTimer m_timer;
    bool m_closing = false;
};

void EthTelnet::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Reparented from the server to this object, so closing the server leaves live connections
        // alone.
        socket->setParent(this);
        // Disables Nagle's algorithm so small segments are not held back to be merged with the
        // next.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Owned by the socket as its parent; no pointer is kept here.
        new EthTelnetLine(socket, m_module, *this);
    }
}
