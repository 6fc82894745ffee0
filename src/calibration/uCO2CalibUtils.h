#pragma once

#include "calibration/uNewCalib.h"
#include "shell/uErrors.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

// The CO2 module's calibration: which of its three generations a sensor
// carries (the calibration kind), where each keeps its constants and date,
// how the constants are encoded, and the one-point correction against an
// etalon. Free of the bus: the buffers hold the words a caller reads from or
// writes to the module.

// Constants the module cannot hold, or a line through no valid point.
PELINOR_EXCEPTION(ECO2Calib, Exception);

// The live register with the module's current reading in ppm.
constexpr quint16 CO2CurrentRegister = 85;

// The firmware flags that say whether register 7 tells the kind.
struct TCO2FirmwareFlags {
    bool A = false;
    bool B = false;
};
// interfaceCode is the device type's Interface.
TCO2FirmwareFlags CO2FirmwareFlags(bool family1, bool keypad, int interfaceCode, int firmwareNumber);
// Whether the kind needs the live register 7.
inline bool CO2KindNeedsStatus(const TCO2FirmwareFlags &f) { return f.A || f.B; }
// The kind 0-3 from the flags and register 7 (unused without flags):
// 0 means the module cannot be calibrated.
int CO2KindFromStatus(const TCO2FirmwareFlags &flags, quint16 status);

// The range type of bits 3-4 of 0x203F: 0 (2000 ppm), 1 (5000), 2 (10000).
int CO2RangeTypeOf(quint16 word203F);
int CO2RangePpm(int rangeType);
// 0x203F with the range type in bits 3-4.
quint16 WithCO2RangeType(quint16 word203F, int rangeType);

// The CRC-8 of kind 2's user block: polynomial 0x31, initial 0xFF, no final XOR.
quint8 CO2Crc8(const QByteArray &bytes);

// A block of consecutive module registers.
class TCalibBuffer {
public:
    TCalibBuffer(int count, quint16 address);
    virtual ~TCalibBuffer() = default;

    bool HasData() const { return !Words.isEmpty(); }
    // Raises EInvalidOperation when the buffer has no words.
    void CheckData() const;
    virtual bool Equals(const TCalibBuffer &other) const;
    // Same class, same address and equal words.
    bool IsEqual(const TCalibBuffer *other) const;

    quint16 Address = 0;
    QList<quint16> Words;
};

// The date of the last calibration: three words on kind 1, none otherwise.
class TCO2CalibDateBuffer : public TCalibBuffer {
public:
    explicit TCO2CalibDateBuffer(int kind);
    void SetDate(const QDate &date);
    QDate Date() const;
};

struct TCO2Consts {
    qint16 Offset = 0; // ppm
    double Gain = 1.0;
    quint16 LowPoint = 0;  // ppm
    quint16 HighPoint = 0; // ppm
    quint16 Filter = 0;
};

// The module's constants in the kind's layout.
class TCO2CalibConstsBuffer : public TCalibBuffer {
public:
    TCO2CalibConstsBuffer(int kind, bool isUser);
    // Compares as many words as the shorter buffer holds.
    bool Equals(const TCalibBuffer &other) const override;
    TCO2Consts GetConsts() const;
    // Raises ECO2Calib when a field does not fit the layout.
    void SetConsts(const TCO2Consts &consts);

    int Kind = 1;
    bool IsUser = false;
};

// The defaults restored as factory setting: offset 0, gain 1, 0 to the range, filter 4.
TCO2Consts CO2DefaultConsts(int rangeType);

// The device's buffers (as read) and the new ones (to write), defaults in the
// new ones from the start.
class TCO2Calibrator {
public:
    TCO2Calibrator(int kind, int rangeType);

    // The one-point correction of kinds 1 and 2 from the device constants:
    // the anchor away from current stays, the raw value that read current
    // reads etalon. Raises ECO2Calib for constants the module cannot take.
    void Calibrate(double current, double etalon, const QDate &today);
    // Kind 3: the offset etalon - current and the filter.
    void CalibrateOffset(double current, double etalon, int filter);

    int Kind;
    int RangeType;
    TCO2CalibDateBuffer DeviceDate;
    TCO2CalibDateBuffer NewDate;
    TCO2CalibConstsBuffer DeviceConsts;
    TCO2CalibConstsBuffer NewConsts;
};
