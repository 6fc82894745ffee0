/*
 * Opens a pseudo-terminal pair in raw 8-bit mode at an arbitrary baud rate and keeps both ends
 * open. Bytes are written through the master, and m_slavePath names the slave end. lineSpeed and
 * unread query the slave side.
 */
#include "PtyLine.h"

#include <QByteArray>

// termios2 (any speed in bit/s) comes from the kernel's header, which cannot
// be mixed with the C library's <termios.h>.
#include <asm/termbits.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

bool MakeRaw(int fd, int baud)
{
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0)
        return false;
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // BOTHER in place of a CBAUD code, for output and, shifted by IBSHIFT, for input, makes the
    // kernel take c_ispeed and c_ospeed as plain bit rates.
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= CS8 | CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = t.c_ospeed = static_cast<speed_t>(baud);
    // Reads return as soon as one byte is there, with no inter-byte timer.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return ioctl(fd, TCSETS2, &t) == 0;
}

QString SystemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

PtyLine::~PtyLine() { close(); }

bool PtyLine::open(int baud, QString *error)
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0) {
        *error = SystemError("posix_openpt");
        return false;
    }
    const char *name = grantpt(m_master) == 0 && unlockpt(m_master) == 0 ? ptsname(m_master) : nullptr;
    if (name)
        m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (!name || m_slave < 0 || !MakeRaw(m_slave, baud)) {
        *error = SystemError("pseudo-terminal");
        // close() releases whichever descriptors were opened, so a failed open leaves the object
        // closed.
        close();
        return false;
    }
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_slavePath = QString::fromLocal8Bit(name);
    return true;
}

void PtyLine::close()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = m_master = -1;
}

int PtyLine::lineSpeed() const
{
    termios2 t{};
    if (m_slave < 0 || ioctl(m_slave, TCGETS2, &t) != 0)
        return 0;
    // The slave side's current output speed, or 0 when closed or unreadable.
    return static_cast<int>(t.c_ospeed);
}

void PtyLine::write(const QByteArray &bytes)
{
    if (m_master >= 0 && !bytes.isEmpty()) {
        [[maybe_unused]] const ssize_t written = ::write(m_master, bytes.constData(), bytes.size());
    }
}

int PtyLine::unread() const
{
    // Bytes the master wrote that have not yet been read from the slave; 0 also on error.
    int pending = 0;
    if (m_slave < 0 || ioctl(m_slave, FIONREAD, &pending) != 0)
        return 0;
    return pending;
}
