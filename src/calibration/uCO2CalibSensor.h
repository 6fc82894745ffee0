#pragma once

#include "calibration/uCO2CalibUtils.h"
#include "calibration/uCalibJournal.h"
#include "shell/uSession.h"

#include <QDate>
#include <QList>

#include <utility>

#include <optional>

// The CO2 module's calibration over the bus: the kind of the connected
// sensor, the module's buffers read, written and verified, the customer
// calibration and the factory restore. Every failure is told through the
// message seam ("Unexpected sensor read/write failure occured!"); the
// actions give true when the module verified what was written.
class TCO2CalibSensor {
public:
    explicit TCO2CalibSensor(TSession &session);

    // The calibration kind 0-3; none after a failed read of register 7
    // (shown). Kind 0: the module cannot be calibrated.
    std::optional<int> CalibKind();
    int RangeType() const;
    int RangePpm() const;

    // The module's reading now (ppm), and kind 3's filter coefficient.
    std::optional<double> ReadCurrent();
    std::optional<int> ReadFilter();

    // Kinds 1 and 2: the one-point correction that makes current read etalon.
    bool Calibrate(int kind, double current, double etalon, const QDate &today);
    // Kind 3: offset and filter.
    bool CalibrateKind3(double current, double etalon, int filter);
    // The default constants (and the date 1 January 2000 on kind 1), without
    // a question; nothing at all on kind 0.
    bool RestoreFactory();

    // The register writes of the last calibration or restore, in order
    // (register, word), a write back after a failure included.
    QList<std::pair<quint16, quint16>> Writes;
    // The report's record of this sensor's calibrations; none: not kept.
    TCalibJournal *Journal = nullptr;

private:
    // The reading and the reference of a calibration, for the report.
    void Note(double current, double etalon);
    // The write and its check; how it ended.
    TAuditResult WriteAndCompare(TCO2Calibrator &calibrator, bool verifyInBlocks);
    void ReadBuffers(TCalibBuffer &date, TCalibBuffer &consts, bool block);
    void WriteBuffers(const TCalibBuffer &date, const TCalibBuffer &consts, bool block);
    // Writes the new buffers, then reads the device buffers back and
    // compares. Kind 1 (single writes) writes the constants read before back
    // when a write fails, so the module never keeps a mix.
    bool WriteAndVerify(TCO2Calibrator &calibrator, bool verifyInBlocks);

    TSession &s;
};
