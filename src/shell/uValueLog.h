#pragma once

#include "shell/uValues.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

class TSession;

// The live values as CSV rows: a header naming each shown quantity with its
// unit, then one row a reading pass with its time in ISO 8601 with the
// offset from UTC and one cell a quantity; a value the sensor reports as an
// error, or does not have, is an empty cell. The command line prints the
// rows, the window and `values --output` append them to a file.
namespace ValueCsv {
QString Header(const TSession &session);
QString Row(const TSession &session, const TValuesPass &pass, const QDateTime &time);
// Whether a shown text is a measured number (not "---" nor an error).
bool IsNumber(const QString &text);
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
    const QString &Path() const { return path_; }

private:
    void Write(const QString &line);

    QFile file_;
    QString path_;
};
