#pragma once

#include "calibration/uCalibJournal.h"
#include "ethernet/uXPortProbes.h"
#include "shell/uAuditTrail.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

// The calibration parameters each 1-Wire probe of an Ethernet sensor keeps:
// a 30-byte record exactly as the sensor sends and takes it (multi-byte
// values in the platform's order, floats in single precision). A
// temperature probe (type 1) keeps an enable byte and an offset in tenths of
// °C; a humidity and temperature probe (type 2) keeps enable flags and a
// line K x reading + Q per quantity. Bytes the program does not know pass
// through as read.

constexpr int ProbeRecordBytes = 30;
using TProbeRecord = std::array<quint8, ProbeRecordBytes>;

namespace ProbeType {
constexpr int Temperature = 1;
constexpr int HumidityTemperature = 2;
} // namespace ProbeType

class TProbeDataList {
public:
    int Count() const { return static_cast<int>(records_.size()); }
    const TProbeRecord &GetRecord(int index) const { return records_[index]; }
    void SetRecord(int index, const TProbeRecord &record) { records_[index] = record; }
    int AddRecord(const TProbeRecord &record);
    void Clear() { records_.clear(); }

private:
    QList<TProbeRecord> records_;
};

enum class TProbeQuantity { Temperature, Humidity };
// Which value of a parameter frame.
enum class TProbeValue { Offset, LowerEtalon, LowerReading, HigherEtalon, HigherReading };

struct TProbeLimit {
    double Min = 0;
    double Max = 0;
    double Default = 0;
};
TProbeLimit ProbeLimitOf(TProbeQuantity quantity, TProbeValue value);
// A typed or sampled value held to its limits.
double ClipProbeValue(TProbeQuantity quantity, TProbeValue value, double v);

// The offset in tenths as a signed byte, rounded half away from zero as the
// value is shown (-0.35 gives -4), held to the byte.
qint8 ProbeOffsetTenths(double offset);

// What a parameter frame holds when it is saved.
struct TProbeParams {
    bool Enabled = false;
    bool OnePoint = false;
    // The constants were entered (a point pair or the offset); saving with
    // only the enabled state changed touches the flag alone.
    bool ValuesEntered = false;
    double Offset = 0;
    double LowerEtalon = 0;
    double LowerReading = 0;
    double HigherEtalon = 0;
    double HigherReading = 0;
};

// The record to write for a probe of type from the record read: none when
// the points do not determine a line (equal readings or equal etalons).
std::optional<TProbeRecord> BuildProbeRecord(const TProbeRecord &read, int type, TProbeQuantity quantity,
                                             const TProbeParams &params);

// What the record says of a quantity: its calibration is enabled, and the
// offset of a temperature probe.
bool ProbeCalibEnabled(const TProbeRecord &record, int type, TProbeQuantity quantity);
double ProbeOffsetOf(const TProbeRecord &record);
// A humidity probe's element serial number as 8 hex digits.
QString ProbeSerialText(const TProbeRecord &record);
float ProbeFloat(const TProbeRecord &record, int offset);

// Record offsets of a humidity and temperature probe's lines.
namespace ProbeRecordAt {
constexpr int Enabled = 0;
constexpr int Flags = 1; // type 2; type 1: the offset in tenths
constexpr int Serial = 4;
constexpr int HumidityK = 10;
constexpr int HumidityQ = 14;
constexpr int TemperatureK = 20;
constexpr int TemperatureQ = 24;
} // namespace ProbeRecordAt

// The state of one probe's parameter frame for one quantity: calibration
// enabled, one point (an offset) or two points, the five values (held to
// their limits) and which of them were entered since the last load or save.
class TProbeParamsState {
public:
    TProbeParamsState(TProbeQuantity quantity, bool onePointOffered);

    // The frame as the record shows it: the enabled state and the offset
    // (a temperature probe's); the points start at their defaults.
    void Load(bool enabled, double offset);
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    void SetOnePoint(bool onePoint) { onePoint_ = onePoint; }
    // A value typed or sampled: clipped, and its point counts as entered.
    void SetValue(TProbeValue which, double value);

    TProbeQuantity Quantity() const { return quantity_; }
    bool OnePointOffered() const { return onePointOffered_; }
    bool OnePoint() const { return onePoint_; }
    bool Enabled() const { return enabled_; }
    double Value(TProbeValue which) const { return values_[static_cast<size_t>(which)]; }
    bool OffsetEntered() const { return offsetEntered_; }
    bool PointEntered(bool higher) const { return higher ? higherEntered_ : lowerEntered_; }

    bool SaveEnabled() const;
    TProbeParams Params() const;
    // After a successful write.
    void Saved();

private:
    TProbeQuantity quantity_;
    bool onePointOffered_;
    bool onePoint_;
    bool enabled_ = false;
    bool enabledSaved_ = false;
    std::array<double, 5> values_{};
    bool offsetEntered_ = false;
    bool lowerEntered_ = false;
    bool higherEntered_ = false;
};

// The probes a search found, with their records: the empty slots are left
// out (never read), and a probe whose parameters cannot be read drops out
// (the next one takes its place).
struct TLoadedProbes {
    TProbeList Probes;
    TProbeDataList Records;
};
using TProbeReader = std::function<bool(const QString &rom, TProbeRecord &record)>;
TLoadedProbes LoadProbes(const TProbeList &found, const TProbeReader &read);

// A parameter frame a probe gets: a temperature probe one for its offset
// alone, a humidity and temperature probe one per quantity with two points
// or an offset; a probe of another kind none.
struct TProbeFrameSpec {
    TProbeQuantity Quantity = TProbeQuantity::Temperature;
    bool OnePointOffered = false;
    bool Enabled = false;
    double Offset = 0;
    bool operator==(const TProbeFrameSpec &) const = default;
};
QList<TProbeFrameSpec> ProbeFramesOf(int type, const TProbeRecord &record);

// A probe's row in the list: ROM code, kind, and the humidity element's
// serial number ("---" for other kinds).
QStringList ProbeGridRow(const TProbeEntry &probe, const TProbeRecord &record);

// What a probe's new record changes, as the audit trail and the
// calibration report name it ("28 10 ... 01 temperature K").
TAuditFields ProbeRecordChanges(const TProbeEntry &probe, const TProbeRecord &before, const TProbeRecord &after);

// Saving a parameter frame, for the window and the command line alike: the
// record built from the one read is written with write, and the write
// leaves its line in the sensor's audit trail (serial) and its step in the
// calibration report (journal, when kept). No record when the points do not
// determine a line (nothing written); Written tells whether write succeeded.
using TProbeWriter = std::function<bool(const QString &rom, const TProbeRecord &record)>;
struct TProbeSaveTarget {
    QString Serial;
    TCalibJournal *Journal = nullptr;
    TProbeWriter Write;
};
struct TProbeSaveOutcome {
    std::optional<TProbeRecord> Record;
    bool Written = false;
};
TProbeSaveOutcome SaveProbeParams(const TProbeEntry &probe, const TProbeRecord &read, TProbeQuantity quantity,
                                  const TProbeParams &params, const TProbeSaveTarget &target);

// Why the sensor could not read or write a probe (its status byte).
QString ProbeStatusReason(int status);
QString ProbeUnknownReason();
// "Reading probe parameters has failed!" (or writing) with the ROM code and
// the reason.
QString ProbeFailureText(bool writing, const QString &rom, const QString &reason);
