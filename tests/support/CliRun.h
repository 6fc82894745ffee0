#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One run of pelinor-cli ($PELINOR_CLI, which ctest sets) as a script would
// run it.
struct TCliRun {
    int exitCode = -1; // -1 when it crashed or did not end in time
    QByteArray out;
    QByteArray err;
};

// Runs the tool with the arguments and waits for its end; outputFile, when
// given, takes its standard output instead.
TCliRun RunCli(const QStringList &arguments, const QString &outputFile = {});
