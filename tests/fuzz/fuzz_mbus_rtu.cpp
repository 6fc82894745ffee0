// A Modbus RTU reply as the master reads it: the program's RTU wire on a
// pseudo-terminal linked into a ports folder of the fuzzer's own, whose far
// end reads the request, answers with the input's bytes and hangs up (so a
// short reply ends at once instead of after the byte time-out). When the
// master sends nothing (a count it refuses), it wakes the far end through a
// pipe once the call has returned, instead of letting it wait out its second.
#include "FuzzSupport.h"

#include "transport/uMbusWire.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

QString PortFolder;

// A new pseudo-terminal linked as COM1; returns its master or -1.
int NewLine()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        if (master >= 0)
            ::close(master);
        return -1;
    }
    const QString link = PortFolder + QStringLiteral("/COM1");
    QFile::remove(link);
    if (!QFile::link(QString::fromLocal8Bit(::ptsname(master)), link)) {
        ::close(master);
        return -1;
    }
    return master;
}

// The far end: waits for the request (or the wake-up), answers, hangs up.
void Answer(int master, int wake, QByteArray reply)
{
    std::array<pollfd, 2> p{{{master, POLLIN, 0}, {wake, POLLIN, 0}}};
    if (::poll(p.data(), p.size(), 1000) > 0 && (p[0].revents & POLLIN) != 0) {
        char request[300];
        (void)!::read(master, request, sizeof request);
        (void)!::write(master, reply.constData(), static_cast<size_t>(reply.size()));
        ::tcdrain(master);
    }
    ::close(master);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::EnsureApp();
    PortFolder = Fuzz::FileFolder() + QStringLiteral("ports");
    QDir().mkpath(PortFolder);
    qputenv("PELINOR_PORT_DIR", PortFolder.toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::TInput input(data, size);
    const quint8 which = input.Byte();
    const int count = 1 + input.Byte() % 125;
    const int master = NewLine();
    if (master < 0)
        qFatal("fuzz: no pseudo-terminal");
    int error = 0;
    TSerialLineSettings settings;
    settings.baudRate = 115200;
    std::unique_ptr<IMbusWire> wire = OpenRtuWire(QStringLiteral("COM1"), settings, 200, &error);
    if (!wire)
        qFatal("fuzz: the RTU wire did not open: %d", error);
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0)
        qFatal("fuzz: no pipe");
    std::thread peer(Answer, master, wake[0], input.Rest());
    std::array<quint16, 125> registers{};
    switch (which % 3) {
    case 0: (void)wire->ReadRegisters(1, 0x1000, count, registers.data()); break;
    case 1: (void)wire->WriteRegisters(1, 0x1000, count, registers.data()); break;
    default: (void)wire->WriteRegister(1, 0x1000, 0x55AA); break;
    }
    (void)!::write(wake[1], "", 1);
    peer.join();
    ::close(wake[0]);
    ::close(wake[1]);
    wire->Close();
    return 0;
}
