/*
 * Helpers that turn a Save Changes into audit data: the serial number the line is filed under, the
 * field changes of the working images, the blocks a write actually changed, and whether a failed
 * write counts as a refusal or as a partial failure.
 */
#include "serialconfig/uWriteAudit.h"

#include "backup/uSensBak.h"
#include "serialconfig/uImageChanges.h"
#include "shell/uConnection.h"

QString AuditSerialOf(const TSession &s)
{
    const QString serial = BackupSerialText(s);
    if (!serial.isEmpty())
        return serial;
    // The result is empty when there is no backup serial and no Ethernet connection.
    return s.NetConnected ? s.XPort.Info.MacAddress : QString();
}

TAuditFields SegmentChanges(const TSession &s, const TSegmentImage &image1, const TSegmentImage &image2)
{
    // The CO2 flag tells ImageChanges whether a CO2 quantity is present.
    return ImageChanges({s.SavedImage1, image1, s.SavedImage2, image2}, s.CO2.GetQuantityType() != 0);
}

QStringList WrittenBlocks(const TSession &s, const TSegmentImage &saved1, const TSegmentImage &saved2)
{
    QStringList written;
    if (s.SavedImage1 != saved1)
        written.append(QStringLiteral("block 1"));
    if (s.SavedImage2 != saved2)
        written.append(QStringLiteral("block 2"));
    return written;
}

TAuditResult AuditResultOf(const Exception &e, const QStringList &written)
{
    // Both write-protect texts are recognized. It is a refusal only when nothing was written;
    // otherwise it is a failure that lists what reached the sensor.
    const bool protectedSensor =
        e.Message() == WriteProtectedText() || e.Message() == ConnectionTexts::WriteProtected();
    if (protectedSensor && written.isEmpty())
        return TAuditResult::Refusal(e.Message());
    return TAuditResult::Failure(e.Message(), written);
}
