/*
 * Maps COM port numbers to device paths and back. Outside Windows, a COMn entry in the port folder
 * (a link or a file) takes precedence, and otherwise fixed ranges of numbers map onto the usual
 * Linux serial device families; on Windows the number names the device directly. Display names and
 * the reverse lookup are both built on DevicePath, so they follow the same precedence.
 */
#include "transport/uPortNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

namespace PortNames {

namespace {

struct TDefaultRange {
    int first;
    const char *prefix;
};

constexpr int RangeSize = 32;
// Each range covers 32 numbers from first, and the device index counts from 0, so COM1 is
// /dev/ttyS0, COM34 is /dev/ttyUSB1 and COM97 is /dev/ttyAMA0; numbers from 129 up have no
// default.
constexpr TDefaultRange DefaultRanges[] = {
    {1, "/dev/ttyS"},
    {33, "/dev/ttyUSB"},
    {65, "/dev/ttyACM"},
    {97, "/dev/ttyAMA"},
};

// The link is the entry named COMn inside the port folder, e.g. COM5 for port 5.
QString LinkPath(int comNo) { return QDir(PortDir()).filePath(QStringLiteral("COM%1").arg(comNo)); }

QString DefaultDevice(int comNo)
{
    for (const TDefaultRange &r : DefaultRanges)
        if (comNo >= r.first && comNo < r.first + RangeSize)
            return QLatin1String(r.prefix) + QString::number(comNo - r.first);
    return {};
}

} // namespace

QString PortDir()
{
    const QString env = qEnvironmentVariable("PELINOR_PORT_DIR");
    if (!env.isEmpty())
        return env;
    // The runtime folder as it stands, as the virtual sensor takes it: Qt
    // refuses one with other permissions or another owner (as after sudo)
    // and would look elsewhere.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/pelinor-ports");
    // Without either variable, Qt's runtime location serves as the base.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/pelinor-ports");
}

QString DevicePath(int comNo)
{
    if (comNo < MinPort || comNo > MaxPort)
        return {};
#ifdef Q_OS_WIN
    return QStringLiteral("\\\\.\\COM%1").arg(comNo);
#else
    const QString link = LinkPath(comNo);
    // isSymLink catches a link whose target does not exist, which exists() alone reports as
    // missing, so such a link still wins over the default device.
    if (QFileInfo(link).isSymLink() || QFileInfo::exists(link))
        return link;
    // Empty when the number lies in no default range.
    return DefaultDevice(comNo);
#endif
}

QString DeviceName(int comNo)
{
    const QString path = DevicePath(comNo);
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // A plain device path gives its last component, e.g. /dev/ttyUSB1 gives ttyUSB1.
    if (!info.isSymLink())
        return info.fileName();
    // A device under /dev keeps its sub-folder ("pts/3", not a bare "3").
    const QString target = info.symLinkTarget();
    const QString devPrefix = QStringLiteral("/dev/");
    if (target.startsWith(devPrefix))
        return target.mid(devPrefix.size());
    // A link pointing outside /dev gives only the target's file name.
    return QFileInfo(target).fileName();
}

QString DisplayName(int comNo)
{
    const QString name = QStringLiteral("COM%1").arg(comNo);
    const QString device = DeviceName(comNo);
    // The device is added only when it tells something new, e.g. "COM34 (ttyUSB1)"; an unknown
    // device or one called exactly COMn gives the bare name.
    if (device.isEmpty() || device == name)
        return name;
    return QStringLiteral("%1 (%2)").arg(name, device);
}

int ParseComNumber(const QString &text)
{
    // Searched without upper-casing: that can change the text's length and
    // shift every index after it.
    const int at = int(text.indexOf(QLatin1String("COM"), 0, Qt::CaseInsensitive));
    if (at < 0)
        return -1;
    // Any non-digits after COM are skipped, so "com port 12" gives 12; text with COM but no digits
    // after it gives -1.
    int i = at + 3;
    while (i < text.size() && !text.at(i).isDigit())
        ++i;
    int start = i;
    while (i < text.size() && text.at(i).isDigit())
        ++i;
    if (i == start)
        return -1;
    bool ok = false;
    // At most 9 digits are taken, which always fit in an int, so "COM1234567890" reads as
    // 123456789 rather than failing.
    const int n = text.mid(start, qMin(i - start, 9)).toInt(&ok);
    return ok ? n : -1;
}

int ComNumberOfDevice(const QString &path)
{
    // A path that cannot be resolved is compared as given.
    const QString wanted = QFileInfo(path).canonicalFilePath().isEmpty() ? path : QFileInfo(path).canonicalFilePath();
    for (int n = MinPort; n <= MaxPort; ++n) {
        const QString p = DevicePath(n);
        if (p.isEmpty())
            continue;
        // Each candidate matches by its literal path first, then by its resolved path, so a link
        // in the port folder and the device it points to map to the same number; the lowest
        // matching number wins.
        if (p == path)
            return n;
        const QString canonical = QFileInfo(p).canonicalFilePath();
        if (!canonical.isEmpty() && canonical == wanted)
            return n;
    }
    return -1;
}

} // namespace PortNames
