/*
 * Carries out the calibrate command. It connects, fills a journal with the sensor's serial, type
 * and firmware, and then either works on one 1-Wire probe of an Ethernet sensor or, after an
 * optional backup, calibrates the sensor itself. For the sensor, the calibration groups it shows
 * decide the route: a Varlo probe first, then an HYT probe, then its own point calibration or CO2.
 * Copies of both Flash segment images are taken before the calibration and compared after it, so
 * every changed register word is printed. When a report file is asked for, the journal is written
 * to it whatever the outcome.
 */
#include "backup/uSensBak.h"
#include "calibration/uCO2CalibSensor.h"
#include "calibration/uCalibJournal.h"
#include "calibration/uHYTCalib.h"
#include "calibration/uPointCalib.h"
#include "calibration/uProbeBus.h"
#include "calibration/uProbeData.h"
#include "calibration/uVarloCalibSensor.h"
#include "cli/uCliCommands.h"
#include "cli/uCliSession.h"
#include "serialconfig/uRegisterMap.h"
#include "serialconfig/uWriteAudit.h"

#include <QCoreApplication>
#include <QDate>

namespace {

// Always four upper-case hex digits after a lower-case prefix; for example 0x40 becomes "0x0040".
QString Hex(quint16 word)
{
    return QStringLiteral("0x") + QString::number(word, 16).rightJustified(4, QLatin1Char('0')).toUpper();
}

// The registers of a Flash segment whose words differ between two images.
void PrintChanges(int segment, const TSegmentImage &before, const TSegmentImage &after, QTextStream &out)
{
    // The checksum word follows the others.
    for (int i = 0; i < SegmentWords - 1; ++i)
        if (before[i] != after[i])
            out << "written " << Hex(static_cast<quint16>(Segments[segment].base + i)) << ' ' << Hex(before[i])
                << " -> " << Hex(after[i]) << '\n';
}

// Returns true at once when no backup is asked for. Otherwise a sensor without backups or a failed
// backup returns false, and RunCalibrate then stops with ceBackupFailed before anything is
// calibrated.
bool OfferedBackup(TCliSession &cli, bool backupFirst, QTextStream &out, QTextStream &err)
{
    if (!backupFirst)
        return true;
    TSensBackup backup;
    const QString note = QCoreApplication::translate("TfTMain", "Automatic backup");
    if (!BackupAvailable(cli.session) || !BackupSensor(cli.session, backup, note)) {
        err << QCoreApplication::translate("TfTMain", "Unexpected backup read/write failure occured!") << '\n';
        return false;
    }
    out << "backup " << backup.LastFileName << '\n';
    return true;
}

// Stops without calibrating when the kind cannot be read or is 0. Kind 3 also needs the filter
// read from the sensor; every other kind is calibrated with today's date.
bool CalibrateCO2(TCliSession &cli, double etalon, TCalibJournal &journal, QTextStream &out)
{
    TCO2CalibSensor co2(cli.session);
    co2.Journal = &journal;
    const std::optional<int> kind = co2.CalibKind();
    if (!kind)
        return false;
    out << "CO2 calibration kind " << *kind << '\n';
    if (*kind == 0)
        return false;
    const std::optional<double> current = co2.ReadCurrent();
    if (!current)
        return false;
    out << "current " << *current << " ppm, etalon " << etalon << " ppm\n";
    bool done = false;
    if (*kind == 3) {
        const std::optional<int> filter = co2.ReadFilter();
        done = filter && co2.CalibrateKind3(*current, etalon, *filter);
    } else {
        done = co2.Calibrate(*kind, *current, etalon, QDate::currentDate());
    }
    // Every word the calibrator recorded is printed, even when a later step failed.
    for (const auto &[reg, word] : co2.Writes)
        out << "written " << Hex(reg) << ' ' << Hex(word) << '\n';
    return done;
}

bool CalibrateHumidity(TPointCalib &calib, double offset, QTextStream &out)
{
    // Offset mode takes the offset as it is. Etalon mode turns it into an etalon against the
    // reading now: a reading of 45.2 with an offset of 1.5 gives an etalon of 46.7, sent together
    // with the reading and the temperature.
    switch (calib.HumidityMode()) {
    case THumidityOnePoint::Unsupported:
        ShowMessageOK(
            QCoreApplication::translate("Calibration", "One point calibration is not supported by this device."),
            TMsgDlgType::mtInformation);
        return false;
    case THumidityOnePoint::Offset: return calib.SetHumidityOffset(offset);
    case THumidityOnePoint::Etalon: break;
    }
    // The etalon mode corrects against the reading now.
    const std::optional<std::pair<double, double>> now = calib.ReadHumidityNow();
    if (!now)
        return false;
    out << "current " << now->first << " %, temperature " << now->second << '\n';
    return calib.SetHumidityEtalon(now->first + offset, now->first, now->second);
}

bool IsTemperature(TCliCalibration c)
{
    return c == TCliCalibration::Temperature || c == TCliCalibration::RevokeTemperature ||
           c == TCliCalibration::FactoryTemperature;
}

bool IsHumidity(TCliCalibration c)
{
    return c == TCliCalibration::Humidity || c == TCliCalibration::RevokeHumidity ||
           c == TCliCalibration::FactoryHumidity;
}

bool NoSuchCalibration(QTextStream &out)
{
    out << "the sensor offers no such calibration\n";
    return false;
}

// A Varlo probe: one point against the reading now (the etalon given, or
// the reading plus the offset), or the factory's constants.
bool CalibrateVarlo(TCliSession &cli, const TCliOptions &o, int which, TCalibJournal &journal, QTextStream &out)
{
    TVarloCalibSensor varlo(cli.session, cli.Connection());
    varlo.Journal = &journal;
    std::optional<TVarloCalibResult> result;
    const TCliCalibration c = o.calibration;
    if (c == TCliCalibration::FactoryTemperature || c == TCliCalibration::FactoryHumidity) {
        result = varlo.RestoreFactory(which);
    } else if (c == TCliCalibration::Temperature || c == TCliCalibration::Humidity) {
        // A reading that cannot be taken fails before anything is written.
        const std::optional<double> read = varlo.ReadCurrent(which);
        if (!read)
            return false;
        // As the dialog shows it.
        const int decimals =
            (which == Varlo::Temperature ? cli.session.Temperature : cli.session.Humidity).GetDecimals();
        // Rounds the reading to the decimals shown for that quantity: 23.456 with one decimal
        // becomes 23.5, and an offset of 0.3 then gives an etalon of 23.8.
        const double current = QString::number(*read, 'f', decimals).toDouble();
        // A given etalon takes precedence over an offset.
        const double etalon = o.etalon ? *o.etalon : current + *o.offset;
        out << "current " << current << ", etalon " << etalon << '\n';
        result = varlo.Calibrate(which, {true, etalon, current, 0, 0});
    } else {
        return NoSuchCalibration(out);
    }
    // The written blocks are printed before the result is checked, so the writes of a failed
    // attempt still show. Each line gives the block's start address, then its words.
    for (const TVarloCalibConstsBlock &block : std::as_const(varlo.Writes)) {
        out << "written " << block.Address;
        for (const quint16 word : block.Words)
            out << ' ' << Hex(word);
        out << '\n';
    }
    // Without a result nothing is reported and the command fails.
    if (!result)
        return false;
    varlo.Report(which, *result);
    if (result->Status == 0) {
        // ConstsAfter holds TempK, TempQ, RHK, RHQ in that order, so K is at index 0 for
        // temperature and at index 2 for humidity, with Q right after it.
        const size_t k = which == Varlo::Temperature ? 0 : 2;
        out << "K " << result->ConstsAfter[k] << ", Q " << result->ConstsAfter[k + 1] << '\n';
    }
    return result->Status == 0;
}

// An HYT probe: the temperature one-point against an etalon and its
// revocation, the humidity offset and its revocation.
bool CalibrateHYT(TCliSession &cli, const TCliOptions &o, TCalibJournal &journal, QTextStream &out)
{
    THYTCalib hyt(cli.session, cli.Connection());
    hyt.SetJournal(&journal);
    // Runs before every case, the revocations included.
    hyt.RepairFactoryData();
    switch (o.calibration) {
    case TCliCalibration::Temperature:
        if (!o.etalon) {
            out << "an HYT probe's temperature is calibrated with --etalon E\n";
            return false;
        }
        return hyt.SetTemperatureEtalon(*o.etalon);
    case TCliCalibration::Humidity:
        if (!o.offset) {
            out << "an HYT probe's humidity is corrected with --offset D\n";
            return false;
        }
        return hyt.SetHumidityOffset(*o.offset);
    case TCliCalibration::RevokeTemperature: return hyt.RevokeTemperature();
    case TCliCalibration::RevokeHumidity: return hyt.RevokeHumidityOffset();
    default: return NoSuchCalibration(out);
    }
}

bool Calibrate(TCliSession &cli, const TCliOptions &o, TCalibJournal &journal, QTextStream &out)
{
    const TCalibGroupsShown shown = ConnectedCalibGroups(cli.session);
    const bool temperature = IsTemperature(o.calibration);
    const bool humidity = IsHumidity(o.calibration);
    // Varlo groups are checked before HYT groups, and both are checked before the general group
    // check, so a probe's own path wins for the quantity.
    if ((temperature && shown.VarloTemperature) || (humidity && shown.VarloHumidity))
        return CalibrateVarlo(cli, o, temperature ? Varlo::Temperature : Varlo::Humidity, journal, out);
    if ((temperature && shown.HYTTemperature) || (humidity && shown.HYTHumidity))
        return CalibrateHYT(cli, o, journal, out);
    // The requested quantity must be among the groups the sensor shows; otherwise nothing is
    // tried.
    if ((temperature && !shown.Temperature) || (humidity && !shown.Humidity) ||
        (o.calibration == TCliCalibration::CO2 && !shown.CO2))
        return NoSuchCalibration(out);
    TPointCalib calib(cli.session, cli.Connection());
    calib.SetJournal(&journal);
    // Checked before the switch, and only for these two, so revocations and CO2 need no offset.
    if ((o.calibration == TCliCalibration::Temperature || o.calibration == TCliCalibration::Humidity) && !o.offset) {
        out << "the sensor's one-point calibration takes --offset D\n";
        return false;
    }
    switch (o.calibration) {
    case TCliCalibration::Temperature:
        if (!TemperatureOnePointSupported(calib.Device())) {
            ShowMessageOK(
                QCoreApplication::translate("Calibration", "One point calibration is not supported by this device."),
                TMsgDlgType::mtInformation);
            return false;
        }
        return calib.SetTemperatureOffset(*o.offset);
    case TCliCalibration::Humidity: return CalibrateHumidity(calib, *o.offset, out);
    case TCliCalibration::RevokeTemperature: return calib.RevokeTemperatureOffset();
    case TCliCalibration::RevokeHumidity: return calib.RevokeHumidityOnePoint();
    case TCliCalibration::FactoryTemperature:
    case TCliCalibration::FactoryHumidity:
    case TCliCalibration::Probe: return NoSuchCalibration(out);
    case TCliCalibration::CO2: break;
    }
    // Only the CO2 case leaves the switch and reaches this point.
    return CalibrateCO2(cli, *o.etalon, journal, out);
}

// The report when one was asked for; the exit code, code unless it failed.
int ReportAsked(const TCliOptions &o, const TCalibJournal &journal, int code, QTextStream &err)
{
    // The report tells a failed calibration too.
    if (o.report.isEmpty())
        return code;
    // A report that cannot be written turns even a successful calibration into ceOutput.
    if (const QString error = WriteCalibReport(journal, o.report, QDateTime::currentDateTime()); !error.isEmpty()) {
        err << "pelinor-cli: " << error << '\n';
        return ceOutput;
    }
    return code;
}

// Turns Windows line breaks into plain ones, so "a\r\nb" becomes "a\nb".
QString Lines(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Prints a serial only for a humidity-temperature probe. Each frame then shows an offset for a
// temperature probe and K and Q from the record for any other kind.
void PrintProbe(const TProbeEntry &probe, const TProbeRecord &record, QTextStream &out)
{
    const QStringList row = ProbeGridRow(probe, record);
    out << "probe " << row[0] << ' ' << row[1];
    if (probe.Type == ProbeType::HumidityTemperature)
        out << " serial " << row[2];
    out << '\n';
    for (const TProbeFrameSpec &frame : ProbeFramesOf(probe.Type, record)) {
        const bool temperature = frame.Quantity == TProbeQuantity::Temperature;
        out << (temperature ? "temperature" : "humidity") << " calibration " << (frame.Enabled ? "on" : "off");
        if (probe.Type == ProbeType::Temperature) {
            out << ", offset " << frame.Offset;
        } else {
            const int k = temperature ? ProbeRecordAt::TemperatureK : ProbeRecordAt::HumidityK;
            const int q = temperature ? ProbeRecordAt::TemperatureQ : ProbeRecordAt::HumidityQ;
            out << ", K " << ProbeFloat(record, k) << ", Q " << ProbeFloat(record, q);
        }
        out << '\n';
    }
}

// What the options ask of the probe's frame for the quantity, through the
// frame's own rules (limits, one point or two); none when the probe has no
// such frame or the options do not fit it.
std::optional<TProbeParams> ProbeChange(const TCliOptions &o, const TProbeFrameSpec &frame, QTextStream &out)
{
    TProbeParamsState state(frame.Quantity, frame.OnePointOffered);
    // Starts from the frame's current state; the probe ends up enabled unless the options ask for
    // it to be disabled.
    state.Load(frame.Enabled, frame.Offset);
    state.SetEnabled(!o.probeDisable);
    // An offset takes precedence over two points. Two points are taken only by a frame that offers
    // the choice of one point.
    if (o.offset) {
        state.SetOnePoint(true);
        state.SetValue(TProbeValue::Offset, *o.offset);
    } else if (o.probePoints) {
        if (!frame.OnePointOffered) {
            out << "a temperature probe takes --offset D only\n";
            return std::nullopt;
        }
        state.SetOnePoint(false);
        const TProbeValue values[] = {TProbeValue::LowerEtalon, TProbeValue::LowerReading, TProbeValue::HigherEtalon,
                                      TProbeValue::HigherReading};
        for (size_t i = 0; i < std::size(values); ++i)
            state.SetValue(values[i], (*o.probePoints)[i]);
    }
    // When the state has nothing to save, nothing is written and the command fails.
    if (!state.SaveEnabled()) {
        out << "the probe's calibration is off already\n";
        return std::nullopt;
    }
    return state.Params();
}

// A 1-Wire probe of an Ethernet sensor, found on its bus by its ROM code:
// its parameters printed, then changed as the options say.
int CalibrateProbe(TCliSession &cli, const TCliOptions &o, TCalibJournal &journal, QTextStream &out, QTextStream &err)
{
    TSession &s = cli.session;
    if (!ConnectedCalibGroups(s).Probes) {
        NoSuchCalibration(out);
        return ceCalibrationFailed;
    }
    // The module serves one thing at a time: its Modbus connection waits.
    s.NetMbus.Close();
    s.Msp.Close();
    const QString host = s.XPort.Host;
    const quint16 port = s.XPort.Port;
    const std::optional<TProbeList> found = ScanProbeBus(nullptr, host, port);
    if (!found) {
        err << QCoreApplication::translate("TfTMain", "Finding probes has failed!") << '\n';
        return ceCalibrationFailed;
    }
    // Empty bus entries are skipped; a probe is matched by its ROM code alone.
    const auto probe = std::find_if(found->begin(), found->end(),
                                    [&](const TProbeEntry &e) { return !e.Empty() && e.Rom == o.probeRom; });
    if (probe == found->end()) {
        err << "no probe " << o.probeRom << " on the sensor's bus\n";
        return ceCalibrationFailed;
    }
    TProbeRecord read{};
    if (const TProbeBusOutcome r = ReadProbeParams(host, port, probe->Rom, read); !r.Ok) {
        err << Lines(ProbeFailureText(false, probe->Rom, r.Reason)) << '\n';
        return ceCalibrationFailed;
    }
    PrintProbe(*probe, read, out);
    // When no quantity is asked for, the command only prints the probe's parameters.
    if (!o.probeHumidity)
        return ceAccepted;
    const TProbeQuantity quantity = *o.probeHumidity ? TProbeQuantity::Humidity : TProbeQuantity::Temperature;
    const QList<TProbeFrameSpec> frames = ProbeFramesOf(probe->Type, read);
    const auto frame =
        std::find_if(frames.begin(), frames.end(), [&](const TProbeFrameSpec &f) { return f.Quantity == quantity; });
    if (frame == frames.end()) {
        NoSuchCalibration(out);
        return ceCalibrationFailed;
    }
    const std::optional<TProbeParams> params = ProbeChange(o, *frame, out);
    if (!params)
        return ceCalibrationFailed;
    QString failure;
    // Each write attempt overwrites failure; the text is printed only when the save reports that
    // nothing was written.
    const TProbeWriter write = [&](const QString &rom, const TProbeRecord &record) {
        const TProbeBusOutcome w = WriteProbeParams(host, port, rom, record);
        failure = Lines(ProbeFailureText(true, rom, w.Reason));
        return w.Ok;
    };
    const TProbeSaveOutcome saved =
        SaveProbeParams(*probe, read, quantity, *params, {AuditSerialOf(s), &journal, write});
    // No record means the computed parameters fell outside their limits, so nothing was written.
    if (!saved.Record) {
        err << ComputedOutOfRangeText() << '\n';
        return ceCalibrationFailed;
    }
    if (!saved.Written) {
        err << failure << '\n';
        return ceCalibrationFailed;
    }
    out << "written\n";
    // The probe is printed again from the record that was saved, not read back from the bus.
    PrintProbe(*probe, *saved.Record, out);
    return ceAccepted;
}

} // namespace

int RunCalibrate(const TCliOptions &o, QTextStream &out, QTextStream &err)
{
    TCliSession cli(o);
    const int code = ConnectOrReport(cli, false, out, err);
    if (code != ceAccepted)
        return code;
    TCalibJournal journal;
    journal.serial = AuditSerialOf(cli.session);
    journal.device = cli.session.SensType.GetName();
    journal.firmware = FirmwareVersionText(cli.session.FirmwareVersion);
    if (o.calibration == TCliCalibration::Probe)
        return ReportAsked(o, journal, CalibrateProbe(cli, o, journal, out, err), err);
    if (!OfferedBackup(cli, *o.backupFirst, out, err))
        return ceBackupFailed;
    // Copies taken before calibrating, so PrintChanges can compare them against the images the
    // session holds afterwards.
    const TSegmentImage before1 = cli.session.SavedImage1;
    const TSegmentImage before2 = cli.session.SavedImage2;
    // Cleared so that only the messages of this calibration are printed.
    cli.ui.messages.clear();
    bool done = false;
    try {
        done = Calibrate(cli, o, journal, out);
    } catch (const Exception &e) {
        // The probe's kind could not be read.
        cli.ui.messages.append(e.Message());
    }
    PrintChanges(1, before1, cli.session.SavedImage1, out);
    PrintChanges(2, before2, cli.session.SavedImage2, out);
    for (const QString &message : std::as_const(cli.ui.messages))
        (done ? out : err) << message << '\n';
    return ReportAsked(o, journal, done ? ceAccepted : ceCalibrationFailed, err);
}
