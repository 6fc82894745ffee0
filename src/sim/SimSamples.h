#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class SimMemory;

// Scripted readings of live registers: each read request that covers a
// scripted register finds the next value of its list there, as a word or a
// float in the sensor's format (the error marker for "error"). Once a list
// is used up the register shows the live value again.
class SimSamples {
public:
    // "REF word|float V1 V2 ..." or "REF off"; an error text, empty on success.
    QString script(const QStringList &arguments);
    // Before a read of count registers from the 0-based address.
    void beforeRead(quint16 address, int count, SimMemory &memory);

private:
    struct Script {
        bool isFloat = false;
        QList<double> values;
    };
    QMap<quint16, Script> m_scripts;
};
