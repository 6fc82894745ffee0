#pragma once

#include "shell/uAuditTrail.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What a calibration session did to the connected sensor, for its report:
// each write with the reference values the user entered, the readings the
// sensor gave, the constants before and after and how the write ended.
struct TCalibStep {
    QDateTime time;
    QString action;         // "Temperature point 1", "CO2 calibration", ...
    QStringList references; // "Reference: 25 °C"
    QStringList readings;   // "ADC: 51234"
    TAuditFields constants; // old and new values of what was written
    TAuditResult result;
};

struct TCalibJournal {
    // The sensor's identity as the report heads it.
    QString serial;
    QString device;
    QString firmware;
    QList<TCalibStep> steps;

    // What the next writes are about (a Retry writes again); kept until the
    // next note.
    QString pendingAction;
    QStringList pendingReferences;
    QStringList pendingReadings;

    void Note(const QString &action, const QStringList &references, const QStringList &readings = {})
    {
        pendingAction = action;
        pendingReferences = references;
        pendingReadings = readings;
    }
    // Adds a step for a write with the notes in force.
    void AddWrite(const TAuditFields &constants, const TAuditResult &result);
    bool IsEmpty() const { return steps.isEmpty(); }
};

// How the report names a step ("Humidity point 1") and a value
// ("Reference: 25"), translated.
QString CalibAction(const char *text);
QString CalibValue(const char *name, double value);

// The report as lines of text (what the PDF holds, in order).
QStringList CalibReportLines(const TCalibJournal &journal, const QDateTime &date);
// Writes the report to a PDF file; the error text, empty on success.
// Needs a QGuiApplication for its fonts.
QString WriteCalibReport(const TCalibJournal &journal, const QString &path, const QDateTime &date);
