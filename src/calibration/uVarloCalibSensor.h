#pragma once

#include "calibration/uCalibWriter.h"
#include "calibration/uPointCalib.h"
#include "calibration/uVarloCalibUtils.h"

#include <QList>

#include <optional>

// What the customer chose in the calibration dialog, in the unit it shows.
struct TVarloCalibAnswer {
    bool OnePoint = true;
    double EtalonLower = 0;
    double CurrentLower = 0;
    double EtalonHigher = 0;
    double CurrentHigher = 0;
};

// A Varlo probe behind a serial sensor: its blocks over the sensor's Modbus
// line, the probe's readings for the dialog and the outcome's box. The
// probe keeps its temperatures in °C; the dialog shows the calibration
// temperature unit, and the values are brought to °C before the formulas.
class TVarloCalibSensor {
public:
    TVarloCalibSensor(TSession &session, TSensorConnection &connection);

    // The calibrator's callbacks.
    void VarloReadBuffer(TVarloCalibConstsBuffer &buffer);
    void VarloWriteBlocks(const TVarloCalibConstsBlocks &blocks);
    // The line is open, or opens now.
    bool EnsureModbusOpen();
    // The probe takes its customer block; the line is closed afterwards.
    bool ApplyVarloCommand();

    TVarloCalibResult ReadState();
    // None when the line cannot be opened ("Sensor connection failed!" shown).
    std::optional<TVarloCalibResult> Calibrate(int which, const TVarloCalibAnswer &answer);
    std::optional<TVarloCalibResult> RestoreFactory(int which);
    // The box of an outcome. True when the page must read the probe again
    // (its values are then those of a new ReadState); a status 8 becomes 0.
    bool Report(int which, TVarloCalibResult &result);

    // The averaged reading of the quantity, in the dialog's unit; none after
    // a failure, which was shown.
    std::optional<double> ReadCurrent(int which);
    quint8 TemperatureUnit() const { return point_.TemperatureUnit(); }

    // The write requests sent, in order.
    QList<TVarloCalibConstsBlock> Writes;
    // The calibration report's record of this sensor (null: none kept).
    TCalibJournal *Journal = nullptr;

private:
    TVarloCalibrator MakeCalibrator();
    // One line of the audit trail for an operation that wrote to the probe.
    void Audit(const TVarloCalibResult &result) const;
    // What the next operation is about, for the report.
    void Note(const QString &action, const QStringList &references);
    std::optional<TVarloCalibResult> Run(const std::function<void(TVarloCalibrator &, TVarloCalibResult &)> &op);

    TSession &s;
    TCalibWriter writer_;
    TPointCalib point_;
};
