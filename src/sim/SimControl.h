#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QSocketNotifier;
class SimDevice;
class SimFrontEnd;

// The control channel of the virtual sensor: one command per line, each
// answered with one line "ok ..." or "error ...".
//   fault NAME [VALUE]       a fault of SimFaults (silence on, delay 300,
//                            badcrc on, exception 4, failafter 5, ...)
//   jumper open|closed       the write-protection jumper
//   serial HEX8              the serial number changes now
//   failafter N|off          N more answers, then silence
//   vanish                   the port disappears (link removed, line closed)
//   set QUANTITY VALUE       temperature, humidity, pressure or co2 fixed at
//                            VALUE (°C, %, hPa, ppm; "error" for the error
//                            marker, "drift" to let it drift again)
//   drift on|off             drift of all unfixed quantities
//   co2module KIND [RANGE]   a CO2 module of calibration kind 0-3 with its
//                            factory constants (range in ppm, default 2000)
//   probe hyt|varlo [badfactory] [badcustomer] [flag N]
//                            a digital humidity probe (HYT, or Varlo with
//                            its customer and factory blocks)
//   samples REF word|float V...  the next reads of REF find V... one by one
//                            ("error": the error marker); REF off ends it
//   read REF [COUNT]         words from the reference on, as hex
//   write REF WORD           a word written as with a programmer (the Flash
//                            checksum is refreshed, unless REF is the
//                            checksum word itself)
//   menu on|off|state        the service menu (on: switched on with the
//                            button held)
//   menu delay MS            the menu answers each byte MS late
//   menu silentfrom N|off    the menu stays silent from byte N on
//   button reset             the button alone: ModBus, 9600, address 1
//   statusbit N on|off       a bit of the status word 0x0007 as the sensor
//                            itself would set it (a probe's kind, a CO2
//                            module's kind); bits 3 and 4 follow the relays
//   state                    address, baud, jumper, serial, requests, faults
//   quit                     ends the sensor
class SimControl : public QObject {
    Q_OBJECT
public:
    // Commands of a front end of its own (an Ethernet module's); empty when
    // the command is none of them.
    using Extension = std::function<std::optional<QString>(const QStringList &words)>;

    SimControl(SimDevice &device, SimFrontEnd &frontEnd, QObject *parent = nullptr);

    // Asked first for every command.
    void setExtension(Extension extension) { m_extension = std::move(extension); }

    QString execute(const QString &line);
    // Reads commands from a descriptor (standard input) and answers on
    // standard output; the end of the input ends the sensor.
    void listen(int fd);

Q_SIGNALS:
    void quitRequested();

private:
    void readInput();
    QString set(const QStringList &words);
    QString menu(const QStringList &words);
    QString statusBit(const QStringList &words);
    QString read(const QStringList &words);
    QString write(const QStringList &words);
    QString fault(const QString &name, const QString &value);

    SimDevice &m_device;
    SimFrontEnd &m_frontEnd;
    Extension m_extension;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_input;
};
