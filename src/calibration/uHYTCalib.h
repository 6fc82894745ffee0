#pragma once

#include "calibration/uCalibWriter.h"
#include "calibration/uPointCalib.h"

// The calibrations of a serial sensor with a digital HYT probe, free of any
// window. The probe delivers finished values, so the sensor corrects them
// on a line (value = K x reading + Q): temperature by a one-point correction
// kept in segment 1, humidity by two points (the probe's reading kept in
// tenths) or by the offset in the high byte of 0x2006. Values come and go in
// the calibration temperature unit; the sensor keeps °C. Every failure is
// told through the message seam; the actions give true when the sensor took
// the change.
class THYTCalib {
public:
    THYTCalib(TSession &session, TSensorConnection &connection);

    struct TTemperature {
        double Etalon = 0;
        double Current = 0;
        double K = 0;
        double Q = 0;
    };
    struct THumidityPoint {
        double Etalon = 0;
        double Current = 0; // the probe's reading, from tenths
        double Temperature = 0;
    };
    TTemperature Temperature() const;
    THumidityPoint HumidityPoint(int point) const;
    bool TemperatureOnePointInUse() const;
    bool HumidityOnePointInUse() const;
    double HumidityOffset() const;

    // Sensors leave the factory with the probe's humidity at the points kept
    // in whole %RH; they are put into tenths in the working images (written
    // with the next calibration). True when they were.
    bool RepairFactoryData();

    // The one-point correction against the etalon (probe temperature now),
    // and its revocation to K 1, Q 0 at 25 °C.
    bool SetTemperatureEtalon(double etalon);
    bool RevokeTemperature();

    // A humidity point at the etalon (probe humidity and temperature now),
    // the line through both points, the offset and its revocation.
    bool SampleHumidity(int point, double etalon);
    bool SaveHumidityConstants();
    bool SetHumidityOffset(double offset);
    bool RevokeHumidityOffset();

    TPointCalib &Point() { return point_; }
    // Keeps the calibrations' steps in journal for the report (null: none).
    void SetJournal(TCalibJournal *journal)
    {
        writer_.Journal = journal;
        point_.SetJournal(journal);
    }

private:
    TSession &s;
    TCalibWriter writer_;
    TPointCalib point_;
};

// The repair on the images (see RepairFactoryData).
bool RepairHYTFactoryData(const TSegmentImage &image1, TSegmentImage &image2);
