#pragma once

#include "shell/uValues.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

class TSession;

// The live values as CSV rows: a header naming each shown quantity with its
// unit, then one row a reading pass with its time in ISO 8601 with the
// offset from UTC and one cell a quantity; a value the sensor reports as an
// error, or does not have, is an empty cell. The command line prints the
// rows, the window and `values --output` append them to a file.
namespace ValueCsv {
QString Header(const TSession &session);
QString Row(const TSession &session, const TValuesPass &pass, const QDateTime &time);
// A row of the values of the shown quantities (NaN: an empty cell).
QString Row(const QList<double> &values, const QDateTime &time);
} // namespace ValueCsv

// Appends the rows of reading passes to a CSV file, each flushed to the
// system as it is written, so that a program that dies loses at most the row
// it was writing. A new or empty file gets the header first; a file that
// holds rows already is continued.
class TValueLog {
public:
    // Raises Exception with the file's error when it cannot be opened.
    void Open(const QString &path, const TSession &session);
    void Close();
    bool IsOpen() const { return file_.isOpen(); }
    // Raises Exception when the row cannot be written.
    void Append(const TSession &session, const TValuesPass &pass, const QDateTime &time);
    void Append(const QList<double> &values, const QDateTime &time);
    const QString &Path() const { return path_; }

private:
    void Write(const QString &line);

    QFile file_;
    QString path_;
};

// How often and how long reading passes run: every intervalMs for durationMs,
// or count passes when durationMs is 0.
struct TPassPace {
    qint64 intervalMs = 0;
    qint64 durationMs = 0;
    int count = 1;
};

// Runs pass at a steady pace on the program's clock: the n-th pass is due n
// intervals after the first, however long each took, and a run of a duration
// ends before the pass that would start at or after its end (600 s at 1 s:
// 600 passes), or once its time is up when the passes fall behind. Stops
// early when pass returns false. Returns the passes run.
int RunPaced(const TPassPace &pace, const std::function<bool()> &pass);
