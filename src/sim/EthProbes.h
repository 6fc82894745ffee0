#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The 1-Wire bus behind a module of the probe families: the probes a scan
// finds, each with its 8-byte ROM code, its kind (1 temperature, 2 humidity
// and temperature, others unknown to the firmware), the status the bus gives
// when its parameters are read or written (0 fine, 1..8 the bus errors) and
// its 30-byte parameter record.
//
// The three bus commands of the command set:
//   scan (66)        count N (at most 5), then N entries of type + ROM code,
//                    zeros up to the reply's length
//   read (68, ROM)   status, then the probe's 30 bytes (zeros on a failure)
//   write (70, ROM + 30 bytes)
//                    status; the record is kept when the status is 0
// A ROM code that no probe on the bus has answers status 3 (the probe
// cannot be addressed).
class EthProbes {
public:
    static constexpr int RomBytes = 8;
    static constexpr int RecordBytes = 30;
    static constexpr int MaxReported = 5;
    static constexpr quint8 NotAddressed = 3;

    struct Probe {
        int type = 1;
        QByteArray rom;
        quint8 status = 0;
        QByteArray record;
    };

    // {"type": 2, "rom": "26 11 21 31 41 51 61 02", "status": 0,
    //  "record": "30 bytes in hex"}; a record not given is the factory one.
    static std::optional<Probe> Parse(const QJsonObject &o, QString *error);
    // TYPE:ROM[:STATUS], the ROM code as 16 hex digits, pairs may be joined
    // by "-" ("2:26-11-21-31-41-51-61-02:2").
    static std::optional<Probe> ParseSpec(const QString &text, QString *error);
    static std::optional<QByteArray> ParseRom(const QString &text);
    // "28 10 20 30 40 50 60 01".
    static QString RomText(const QByteArray &rom);
    // A new probe's record: calibration off, gains 1 and offsets 0; a
    // humidity probe carries its element's serial number (from the ROM code).
    static QByteArray FactoryRecord(int type, const QByteArray &rom);

    const QList<Probe> &probes() const { return m_probes; }
    // Puts a probe on the bus, in place of one with the same ROM code.
    void add(const Probe &probe);
    bool remove(const QByteArray &rom);
    void clear() { m_probes.clear(); }
    Probe *find(const QByteArray &rom);

    // The reply bytes of the three commands (status first for read and
    // write). A scripted status other than 0 is the bus's answer instead
    // of the probe's own.
    QByteArray scanData(int replyBytes) const;
    QByteArray readData(const QByteArray &parameters, quint8 scripted, QString *detail);
    QByteArray writeData(const QByteArray &parameters, quint8 scripted, QString *detail);

private:
    QList<Probe> m_probes;
};
