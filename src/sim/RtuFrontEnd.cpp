#include "RtuFrontEnd.h"

#include "PortFolder.h"
#include "SimDevice.h"

#include <QRandomGenerator>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace {

const QString FrontEndName = QStringLiteral("rtu");
// An incomplete frame is dropped when nothing follows for this long.
constexpr int QuietLineMs = 500;
constexpr int ReadChunkBytes = 512;
constexpr double BitsPerCharacter = 10.0;
constexpr double InterFrameCharacters = 3.5;
constexpr double NsPerSecond = 1e9;
constexpr qint64 NsPerMs = 1000000;
constexpr double BaudTolerance = 0.02;
constexpr int NoiseIntervalMs = 5;
constexpr int NoiseBytes = 8;
constexpr double FastLineBaud = 19200;
constexpr double FastLineSilenceNs = 1750000;
constexpr int DrainPollMs = 1;
constexpr double MenuBaud = 9600;
// The answer's bytes reach the program's side of the line some time after
// they were written (the kernel hands them on in its own time), so the line
// counts as read only once nothing has waited there for a while.
constexpr qint64 DrainQuietNs = 50 * NsPerMs;
constexpr qint64 DrainLimitNs = 5000 * NsPerMs;

double CharacterNs(double baud) { return BitsPerCharacter / baud * NsPerSecond; }

// The silence that ends a frame on a Modbus line at baud.
double FrameSilenceNs(double baud)
{
    return baud > FastLineBaud ? FastLineSilenceNs : InterFrameCharacters * CharacterNs(baud);
}

} // namespace

RtuFrontEnd::RtuFrontEnd(SimDevice &device, const Options &options, QObject *parent)
    : SimFrontEnd(parent),
      m_device(device),
      m_options(options),
      m_writer([this](const QByteArray &bytes) { m_line.write(bytes); }, this)
{
    m_quietTimer.setSingleShot(true);
    connect(&m_quietTimer, &QTimer::timeout, this, [this] { m_splitter.clear(); });
    connect(&m_writer, &PacedWriter::finished, this, &RtuFrontEnd::replyFinished);
    connect(&m_noiseTimer, &QTimer::timeout, this, &RtuFrontEnd::sendNoise);
    m_drainTimer.setInterval(DrainPollMs);
    connect(&m_drainTimer, &QTimer::timeout, this, [this] {
        const qint64 now = m_writer.nowNs();
        if (m_line.unread() != 0)
            m_drainQuietSinceNs = now;
        if (now - m_drainQuietSinceNs >= DrainQuietNs || now - m_drainStartNs > DrainLimitNs)
            vanish();
    });
}

RtuFrontEnd::~RtuFrontEnd() { vanish(); }

bool RtuFrontEnd::start(QString *error)
{
    if (m_options.comNumber == 0)
        m_options.comNumber = PortFolder::FirstFreeNumber();
    if (!m_line.open(m_device.memory().nominalBaudRate(), error))
        return false;
    if (!PortFolder::CreateLink(m_options.comNumber, m_line.slavePath(), error)) {
        m_line.close();
        return false;
    }
    m_linkPath = PortFolder::LinkPath(m_options.comNumber);
    m_notifier = new QSocketNotifier(m_line.masterFd(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RtuFrontEnd::readAvailable);
    m_noiseTimer.start(NoiseIntervalMs);
    return true;
}

QString RtuFrontEnd::readyLine() const
{
    return QStringLiteral("READY serial COM%1 %2").arg(m_options.comNumber).arg(m_line.slavePath());
}

void RtuFrontEnd::vanish()
{
    if (!m_line.isOpen())
        return;
    m_drainTimer.stop();
    delete m_notifier;
    m_notifier = nullptr;
    m_noiseTimer.stop();
    m_writer.cancel();
    PortFolder::RemoveLink(m_linkPath, m_line.slavePath());
    m_line.close();
}

void RtuFrontEnd::readAvailable()
{
    char buffer[ReadChunkBytes];
    const ssize_t n = ::read(m_line.masterFd(), buffer, sizeof buffer);
    if (n <= 0)
        return;
    // The program speaks again after the last answer: it has read it, and
    // the adapter is gone before this request.
    if (m_drainTimer.isActive()) {
        vanish();
        return;
    }
    const qint64 arrivedNs = m_writer.nowNs();
    if (feedServiceMenu(QByteArray(buffer, static_cast<qsizetype>(n)), arrivedNs))
        return;
    if (feedLineProtocol(QByteArray(buffer, static_cast<qsizetype>(n)), arrivedNs))
        return;
    const int droppedBefore = m_splitter.droppedFrames();
    const QList<RtuFraming::Frame> frames = m_splitter.push(QByteArray(buffer, static_cast<qsizetype>(n)));
    if (m_splitter.droppedFrames() != droppedBefore) {
        const QByteArray bad = m_splitter.lastDropped();
        m_device.logUnanswered(FrontEndName, bad.isEmpty() ? 0 : static_cast<quint8>(bad[0]), bad.mid(1),
                               QStringLiteral("bad-crc"));
    }
    for (const RtuFraming::Frame &frame : frames)
        handleFrame(frame, arrivedNs);
    if (m_splitter.pending())
        m_quietTimer.start(QuietLineMs);
}

QString RtuFrontEnd::refusal(const RtuFraming::Frame &frame) const
{
    if (frame.address != m_device.memory().slaveAddress() && frame.address != RtuFraming::BroadcastAddress)
        return QStringLiteral("not-addressed");
    if (m_writer.busy())
        return QStringLiteral("busy");
    return wrongBaud(m_device.memory().baudRate());
}

QString RtuFrontEnd::wrongBaud(double baud) const
{
    if (m_options.strictBaud && std::abs(m_line.lineSpeed() - baud) > BaudTolerance * baud)
        return QStringLiteral("wrong-baud-%1").arg(m_line.lineSpeed());
    return {};
}

void RtuFrontEnd::handleFrame(const RtuFraming::Frame &frame, qint64 arrivedNs)
{
    const QString note = gapNote(arrivedNs);
    m_lastFrameEndNs = arrivedNs;
    if (const QString why = refusal(frame); !why.isEmpty()) {
        m_device.logUnanswered(FrontEndName, frame.address, frame.pdu, why, note);
        return;
    }
    // The reply goes at the settings the request came with; a new address or
    // baud rate applies from the next request on.
    const quint8 address = m_device.memory().slaveAddress();
    const double baud = m_device.memory().baudRate();
    const SimDevice::Reply reply =
        m_device.handle(frame.pdu, FrontEndName, frame.address, frame.address == RtuFraming::BroadcastAddress, note);
    m_vanishAfterReply = reply.vanishAfter;
    if (reply.pdu.isEmpty()) {
        replyFinished();
        return;
    }
    QByteArray bytes = RtuFraming::Seal(address, reply.pdu);
    if (reply.corruptCrc)
        bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 0xFF);
    sendReply(bytes, arrivedNs, static_cast<int>(frame.pdu.size() + RtuFraming::AddressSize + RtuFraming::CrcSize),
              reply.delayMs, baud);
}

void RtuFrontEnd::sendReply(const QByteArray &bytes, qint64 arrivedNs, int requestBytes, int delayMs, double baud)
{
    qint64 startNs = arrivedNs + delayMs * NsPerMs;
    qint64 byteNs = 0;
    if (m_options.pace) {
        const double characterNs = CharacterNs(baud);
        byteNs = std::llround(characterNs);
        startNs += std::llround(requestBytes * characterNs + FrameSilenceNs(baud)) + byteNs;
    }
    m_writer.send(bytes, startNs, byteNs);
}

bool RtuFrontEnd::feedServiceMenu(const QByteArray &bytes, qint64 arrivedNs)
{
    SimServiceMenu &menu = m_device.serviceMenu();
    if (!menu.active())
        return false;
    m_splitter.clear();
    QByteArray replies;
    for (const QByteArray &reply : menu.feed(bytes))
        replies += reply;
    // The menu always talks at 9600 bit/s.
    if (!replies.isEmpty())
        sendReply(replies, arrivedNs, static_cast<int>(bytes.size()), menu.delayMs(), MenuBaud);
    return true;
}

bool RtuFrontEnd::feedLineProtocol(const QByteArray &bytes, qint64 arrivedNs)
{
    const quint16 code = SimLineProtocol::Selected(m_device);
    if (code != m_lineProtocolCode || (code != SimLineProtocol::Modbus && !m_lineProtocol)) {
        m_lineProtocolCode = code;
        m_lineProtocol = SimLineProtocol::Make(m_device);
        m_splitter.clear();
    }
    if (!m_lineProtocol)
        return false;
    // The line protocols keep their settings in memory: read them before
    // the request may change them.
    const double baud = m_device.memory().baudRate();
    // At another speed than its own the sensor hears only garbled bytes.
    if (const QString why = wrongBaud(baud); !why.isEmpty()) {
        m_device.logLine(m_lineProtocol->name(), bytes, why);
        return true;
    }
    QByteArray replies;
    for (const QByteArray &reply : m_lineProtocol->feed(bytes))
        replies += reply;
    if (!replies.isEmpty() && !m_writer.busy())
        sendReply(replies, arrivedNs, static_cast<int>(bytes.size()), m_device.faults().delayMs, baud);
    return true;
}

void RtuFrontEnd::sendNoise()
{
    if (!m_device.faults().noise)
        return;
    QByteArray bytes(NoiseBytes, '\0');
    for (char &b : bytes)
        b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    m_line.write(bytes);
}

void RtuFrontEnd::replyFinished()
{
    // After an answer, the line was last busy when its last byte left; after
    // a request left unanswered, when the request came.
    m_lastFrameEndNs = std::max(m_lastFrameEndNs, m_writer.lastSentNs());
    if (!m_vanishAfterReply)
        return;
    m_vanishAfterReply = false;
    vanishWhenRead();
}

void RtuFrontEnd::vanishWhenRead()
{
    // The answer that was due has been sent; the port goes only once the
    // program has read it, as an adapter pulled after its last answer.
    m_drainStartNs = m_writer.nowNs();
    m_drainQuietSinceNs = m_drainStartNs;
    m_drainTimer.start();
}

QString RtuFrontEnd::gapNote(qint64 arrivedNs) const
{
    if (m_lastFrameEndNs < 0)
        return {};
    const double gapNs = static_cast<double>(arrivedNs - m_lastFrameEndNs);
    const QString note = QStringLiteral("gap=%1ms").arg(gapNs / NsPerMs, 0, 'f', 2);
    return gapNs < FrameSilenceNs(m_device.memory().baudRate()) ? note + QStringLiteral(" early") : note;
}
