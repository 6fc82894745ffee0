/*
 * Builds, reads and audits the parameter records of 1-Wire-style probes (raw byte arrays addressed
 * by ROM code). A temperature probe keeps an enable byte and a signed offset in tenths in the
 * flags byte. A humidity+temperature probe keeps one enable bit per quantity in that byte and a
 * float line K, Q for each quantity. TProbeParamsState collects what the technician enters,
 * clipped to the limit table, and decides when saving is allowed. SaveProbeParams then builds the
 * record from the one read, writes it through the target, and appends the before/after differences
 * to the audit and, if a journal is given, to the journal. The failure texts at the end turn bus
 * statuses into messages.
 */
#include "calibration/uProbeData.h"

#include "ethernet/uXPortConvert.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The unit's texts, translated under the context "Calibration".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(Calibration)
};

// Bits of the flags byte used only by humidity+temperature probes. A temperature probe uses the
// same byte for its offset.
constexpr quint8 HumidityFlag = 0x01;
constexpr quint8 TemperatureFlag = 0x02;
// Offsets are stored as whole tenths in a signed byte.
constexpr double TenthsPerUnit = 10.0;
// Offsets are shown with two decimals at most; rounding at that precision
// first puts a value such as -0.35 (-3.4999... in binary) on its tie.
constexpr double ShownScale = 1e6;

struct TLimitRow {
    TProbeLimit Celsius;
    TProbeLimit Percent;
};
// Offset, lower etalon, lower reading, higher etalon, higher reading.
constexpr std::array<TLimitRow, 5> Limits{{
    {{-12.81, 12.71, 0}, {-0.01, 100.01, 0}},
    {{-30.01, 80.01, 0}, {-0.01, 100.01, 0}},
    {{-30.01, 80.01, 0}, {-0.01, 100.01, 0}},
    {{-30.01, 80.01, 25}, {-0.01, 100.01, 100}},
    {{-30.01, 80.01, 25}, {-0.01, 100.01, 100}},
}};

// Copies the float's bytes unchanged, in host byte order, at offset. ProbeFloat reads them back
// the same way.
void PutFloat(TProbeRecord &record, int offset, float value) { std::memcpy(&record[offset], &value, sizeof value); }

} // namespace

int TProbeDataList::AddRecord(const TProbeRecord &record)
{
    records_.append(record);
    // Gives the index of the record just added.
    return Count() - 1;
}

TProbeLimit ProbeLimitOf(TProbeQuantity quantity, TProbeValue value)
{
    // The enum value is the row index, so it must lie in 0..4.
    const TLimitRow &row = Limits[static_cast<size_t>(value)];
    return quantity == TProbeQuantity::Temperature ? row.Celsius : row.Percent;
}

double ClipProbeValue(TProbeQuantity quantity, TProbeValue value, double v)
{
    const TProbeLimit l = ProbeLimitOf(quantity, value);
    // For example, a temperature offset of 20 is clamped to the row's maximum of 12.71.
    return std::clamp(v, l.Min, l.Max);
}

qint8 ProbeOffsetTenths(double offset)
{
    // Example: -0.35 × 10 is -3.4999… in binary. Rounding at 1e6 gives exactly -3.5, and lround
    // then takes it away from zero to -4 rather than -3.
    const double tenths = std::round(offset * TenthsPerUnit * ShownScale) / ShownScale;
    // Clamped to the signed byte range, so an offset of 50 (500 tenths) is stored as 127.
    return static_cast<qint8>(std::clamp<long>(std::lround(tenths), -128, 127));
}

float ProbeFloat(const TProbeRecord &record, int offset)
{
    float value = 0;
    std::memcpy(&value, &record[offset], sizeof value);
    return value;
}

std::optional<TProbeRecord> BuildProbeRecord(const TProbeRecord &read, int type, TProbeQuantity quantity,
                                             const TProbeParams &p)
{
    // Starts from the record as read, so every byte not set below keeps the probe's value.
    TProbeRecord r = read;
    // Temperature probes ignore quantity. The offset byte is rewritten only when the values were
    // entered, so enabling or disabling alone keeps the stored offset.
    if (type == ProbeType::Temperature) {
        r[ProbeRecordAt::Enabled] = p.Enabled ? 1 : 0;
        if (p.ValuesEntered)
            r[ProbeRecordAt::Flags] = static_cast<quint8>(ProbeOffsetTenths(p.Offset));
        return r;
    }
    const bool temperature = quantity == TProbeQuantity::Temperature;
    const quint8 flag = temperature ? TemperatureFlag : HumidityFlag;
    // Sets or clears only this quantity's bit. The other quantity's bit is kept.
    r[ProbeRecordAt::Flags] =
        static_cast<quint8>(p.Enabled ? (r[ProbeRecordAt::Flags] | flag) : (r[ProbeRecordAt::Flags] & ~flag));
    // Disabling alone keeps the probe's constants.
    if (!p.ValuesEntered)
        return r;
    // The one-point mode writes gain 1 and the offset as Q.
    float k = 1.0F;
    float q = static_cast<float>(p.Offset);
    if (!p.OnePoint) {
        const double lp = p.LowerReading;
        const double hp = p.HigherReading;
        const double le = p.LowerEtalon;
        const double he = p.HigherEtalon;
        // A gain of 0 would make the probe report a constant.
        if (lp == hp || le == he)
            return std::nullopt;
        // Fits the line etalon = K × reading + Q through both points. For readings 20 and 80 with
        // etalons 21 and 79, K = -58 / -60 ≈ 0.9667 and Q = (1580 − 1680) / -60 ≈ 1.6667, so a
        // reading of 20 gives 21.
        k = static_cast<float>((le - he) / (lp - hp));
        q = static_cast<float>((lp * he - hp * le) / (lp - hp));
    }
    PutFloat(r, temperature ? ProbeRecordAt::TemperatureK : ProbeRecordAt::HumidityK, k);
    PutFloat(r, temperature ? ProbeRecordAt::TemperatureQ : ProbeRecordAt::HumidityQ, q);
    return r;
}

bool ProbeCalibEnabled(const TProbeRecord &record, int type, TProbeQuantity quantity)
{
    // Only a byte of exactly 1 counts as enabled.
    if (type == ProbeType::Temperature)
        return record[ProbeRecordAt::Enabled] == 1;
    const quint8 flag = quantity == TProbeQuantity::Temperature ? TemperatureFlag : HumidityFlag;
    return (record[ProbeRecordAt::Flags] & flag) != 0;
}

double ProbeOffsetOf(const TProbeRecord &record)
{
    // The flags byte is read as signed tenths, so 0xFD gives -3, which is -0.3.
    return static_cast<qint8>(record[ProbeRecordAt::Flags]) / TenthsPerUnit;
}

QString ProbeSerialText(const TProbeRecord &record)
{
    std::array<quint8, 4> bytes{};
    // The four serial bytes that start at the Serial position, turned into text by Hex4ToStr.
    std::copy_n(record.begin() + ProbeRecordAt::Serial, bytes.size(), bytes.begin());
    return Hex4ToStr(bytes);
}

TProbeParamsState::TProbeParamsState(TProbeQuantity quantity, bool onePointOffered)
    : quantity_(quantity), onePointOffered_(onePointOffered), onePoint_(!onePointOffered)
{
    Load(false, 0);
}

void TProbeParamsState::Load(bool enabled, double offset)
{
    // The saved and current states are set equal, so right after a load saving is not enabled.
    enabled_ = enabledSaved_ = enabled;
    for (int i = 0; i < static_cast<int>(values_.size()); ++i)
        values_[i] = ProbeLimitOf(quantity_, static_cast<TProbeValue>(i)).Default;
    values_[static_cast<size_t>(TProbeValue::Offset)] = ClipProbeValue(quantity_, TProbeValue::Offset, offset);
    offsetEntered_ = lowerEntered_ = higherEntered_ = false;
}

void TProbeParamsState::SetValue(TProbeValue which, double value)
{
    // Either value of a pair marks the whole pair as entered, so a two-point save needs at least
    // one value of each pair.
    values_[static_cast<size_t>(which)] = ClipProbeValue(quantity_, which, value);
    switch (which) {
    case TProbeValue::Offset: offsetEntered_ = true; break;
    case TProbeValue::LowerEtalon:
    case TProbeValue::LowerReading: lowerEntered_ = true; break;
    case TProbeValue::HigherEtalon:
    case TProbeValue::HigherReading: higherEntered_ = true; break;
    }
}

bool TProbeParamsState::SaveEnabled() const
{
    // While disabled, saving is allowed only if that changes the saved state. While enabled, the
    // current mode's values must have been entered.
    if (!enabled_)
        return enabled_ != enabledSaved_;
    return onePoint_ ? offsetEntered_ : lowerEntered_ && higherEntered_;
}

TProbeParams TProbeParamsState::Params() const
{
    TProbeParams p;
    p.Enabled = enabled_;
    p.OnePoint = onePoint_;
    // False whenever disabled, so a disabled save only clears the enable flag or bit and keeps the
    // constants.
    p.ValuesEntered = enabled_ && (onePoint_ ? offsetEntered_ : lowerEntered_ && higherEntered_);
    p.Offset = Value(TProbeValue::Offset);
    p.LowerEtalon = Value(TProbeValue::LowerEtalon);
    p.LowerReading = Value(TProbeValue::LowerReading);
    p.HigherEtalon = Value(TProbeValue::HigherEtalon);
    p.HigherReading = Value(TProbeValue::HigherReading);
    return p;
}

void TProbeParamsState::Saved()
{
    enabledSaved_ = enabled_;
    // Clears only the current mode's entered flags, so the next save needs new values in that
    // mode.
    if (onePoint_)
        offsetEntered_ = false;
    else
        lowerEntered_ = higherEntered_ = false;
}

TLoadedProbes LoadProbes(const TProbeList &found, const TProbeReader &read)
{
    TLoadedProbes loaded;
    for (const TProbeEntry &entry : found) {
        // Skips empty entries and records that cannot be read. Probes and Records are appended
        // together, so their indexes stay aligned.
        if (entry.Empty())
            continue;
        TProbeRecord record{};
        if (!read(entry.Rom, record))
            continue;
        loaded.Probes.append(entry);
        loaded.Records.AddRecord(record);
    }
    return loaded;
}

QList<TProbeFrameSpec> ProbeFramesOf(int type, const TProbeRecord &record)
{
    using Q = TProbeQuantity;
    switch (type) {
    case ProbeType::Temperature:
        // A temperature probe gets one frame without the one-point choice, seeded with its stored
        // offset. A humidity+temperature probe gets a frame for each quantity, both seeded with
        // offset 0.
        return {{Q::Temperature, false, ProbeCalibEnabled(record, type, Q::Temperature), ProbeOffsetOf(record)}};
    case ProbeType::HumidityTemperature:
        return {{Q::Temperature, true, ProbeCalibEnabled(record, type, Q::Temperature), 0.0},
                {Q::Humidity, true, ProbeCalibEnabled(record, type, Q::Humidity), 0.0}};
    default: return {};
    }
}

QStringList ProbeGridRow(const TProbeEntry &probe, const TProbeRecord &record)
{
    switch (probe.Type) {
    case ProbeType::Temperature: return {probe.Rom, TTexts::tr("temperature"), QStringLiteral("---")};
    case ProbeType::HumidityTemperature:
        return {probe.Rom, TTexts::tr("humidity+temperature"), ProbeSerialText(record)};
    default: return {probe.Rom, TTexts::tr("unknown"), QStringLiteral("---")};
    }
}

namespace {

QString FloatText(const TProbeRecord &record, int offset)
{
    // Seven significant digits, so the audit compares the float values as text.
    return QString::number(ProbeFloat(record, offset), 'g', 7);
}

// A step of the report: what was saved, with the values the technician gave.
void NoteProbeStep(TCalibJournal &journal, const TProbeEntry &probe, TProbeQuantity quantity, const TProbeParams &p)
{
    const QString what = quantity == TProbeQuantity::Temperature ? CalibAction("temperature") : CalibAction("humidity");
    QString action = CalibAction("Probe %1 %2 calibration").arg(probe.Rom, what);
    QStringList references;
    // When no values were entered, the step is recorded as only enabled or disabled, with no
    // reference values.
    if (!p.ValuesEntered) {
        action = CalibAction(p.Enabled ? "Probe %1 %2 calibration enabled" : "Probe %1 %2 calibration disabled")
                     .arg(probe.Rom, what);
    } else if (p.OnePoint) {
        references = {CalibValue("Offset", p.Offset)};
    } else {
        references = {CalibValue("Lower reference", p.LowerEtalon), CalibValue("Lower reading", p.LowerReading),
                      CalibValue("Higher reference", p.HigherEtalon), CalibValue("Higher reading", p.HigherReading)};
    }
    journal.Note(action, references);
}

} // namespace

TAuditFields ProbeRecordChanges(const TProbeEntry &probe, const TProbeRecord &before, const TProbeRecord &after)
{
    TAuditFields fields;
    const auto add = [&](const char *name, const QString &was, const QString &is) {
        // Only fields whose text differs become audit entries, each named with the probe's ROM
        // code.
        if (was != is)
            fields.append({probe.Rom + QLatin1Char(' ') + QLatin1String(name), was, is});
    };
    const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    const auto enabled = [&](const TProbeRecord &r, TProbeQuantity q) {
        return onOff(ProbeCalibEnabled(r, probe.Type, q));
    };
    using Q = TProbeQuantity;
    // A temperature probe is compared on its enable state and offset only.
    if (probe.Type == ProbeType::Temperature) {
        add("temperature calibration", enabled(before, Q::Temperature), enabled(after, Q::Temperature));
        add("temperature offset", QString::number(ProbeOffsetOf(before)), QString::number(ProbeOffsetOf(after)));
        return fields;
    }
    add("temperature calibration", enabled(before, Q::Temperature), enabled(after, Q::Temperature));
    add("temperature K", FloatText(before, ProbeRecordAt::TemperatureK), FloatText(after, ProbeRecordAt::TemperatureK));
    add("temperature Q", FloatText(before, ProbeRecordAt::TemperatureQ), FloatText(after, ProbeRecordAt::TemperatureQ));
    add("humidity calibration", enabled(before, Q::Humidity), enabled(after, Q::Humidity));
    add("humidity K", FloatText(before, ProbeRecordAt::HumidityK), FloatText(after, ProbeRecordAt::HumidityK));
    add("humidity Q", FloatText(before, ProbeRecordAt::HumidityQ), FloatText(after, ProbeRecordAt::HumidityQ));
    return fields;
}

TProbeSaveOutcome SaveProbeParams(const TProbeEntry &probe, const TProbeRecord &read, TProbeQuantity quantity,
                                  const TProbeParams &params, const TProbeSaveTarget &target)
{
    TProbeSaveOutcome outcome;
    outcome.Record = BuildProbeRecord(read, probe.Type, quantity, params);
    // When the line cannot be computed, nothing is written, audited or journaled, and Written
    // keeps its default.
    if (!outcome.Record)
        return outcome;
    outcome.Written = target.Write(probe.Rom, *outcome.Record);
    // The differences are taken against the record read, whether or not the write succeeded.
    const TAuditFields changes = ProbeRecordChanges(probe, read, *outcome.Record);
    const TAuditResult result = outcome.Written
                                    ? TAuditResult::Success()
                                    : TAuditResult::Failure(TTexts::tr("Writing probe parameters has failed!"));
    AppendAudit(target.Serial, AuditCommand::Calibration, changes, result);
    if (target.Journal != nullptr) {
        NoteProbeStep(*target.Journal, probe, quantity, params);
        target.Journal->AddWrite(changes, result);
        // An empty note follows each probe's step in the journal.
        target.Journal->Note(QString(), {});
    }
    return outcome;
}

QString ProbeUnknownReason() { return TTexts::tr("an unknown error"); }

QString ProbeStatusReason(int status)
{
    // Statuses 1 to 8 have their own texts. Any other status gives the unknown reason.
    switch (status) {
    case 1: return TTexts::tr("a short circuit on the bus");
    case 2: return TTexts::tr("a cyclic redundancy check error");
    case 3: return TTexts::tr("a probe cannot be addressed");
    case 4: return TTexts::tr("the bus reset cannot be performed");
    case 5: return TTexts::tr("a scratchpad memory storing error");
    case 6: return TTexts::tr("an unsupported probe type");
    case 7: return TTexts::tr("system has not been initialized yet");
    case 8: return TTexts::tr("another command is being executed");
    default: return ProbeUnknownReason();
    }
}

QString ProbeFailureText(bool writing, const QString &rom, const QString &reason)
{
    const QString head = writing ? TTexts::tr("Writing probe parameters has failed!")
                                 : TTexts::tr("Reading probe parameters has failed!");
    // Pairs of CR LF separate the head, the ROM code line and the reason line.
    return head + QStringLiteral("\r\n\r\n") + TTexts::tr("ROM code: ") + rom + QStringLiteral("\r\n\r\n") +
           TTexts::tr("Reason: ") + reason;
}
