#pragma once

#include "SimLineProtocol.h"

#include <QChar>

// The sensor on a Poseidon bus: each of its quantities (temperature,
// humidity, the computed quantity, pressure, CO2, those it has) answers at a
// bus letter of its own, the first at the sensor's letter (the low byte of
// 0x2001, "A" when that is no letter), the next ones on the following
// letters, T excepted (the bus's command letter). Queries are three
// characters: "T" + letter + "I" gives the type name and firmware ("Q0030
// 0291"), "T" + letter + "?" the quantity's value and unit character ("21.4
// C", "47.0 %", "10.1 D" dew point / "H" absolute humidity, "101.32 P" kPa,
// "4.50 p" hundreds of ppm, "ERR" for a failed measurement). "T#" + letter
// gives the sensor a new letter, taken only during the first ten seconds
// after switch-on ("ok"; later "ERR"; the addresswindow fault changes the
// ten seconds). Replies repeat the query's first two
// characters and end with a carriage return.
class SimPoseidon : public SimLineProtocol {
public:
    using SimLineProtocol::SimLineProtocol;

    QString name() const override { return QStringLiteral("poseidon"); }
    QList<QByteArray> feed(const QByteArray &bytes) override;

    QChar letter() const;
    // The quantity (0 temperature .. 4 CO2) answering at a letter, -1 when
    // none of this sensor does.
    int quantityAt(QChar letter) const;

private:
    QByteArray answer(const QByteArray &query);
    QByteArray value(int quantity);

    QByteArray m_pending;
};
