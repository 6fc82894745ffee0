#pragma once

#include "transport/uSyncRS.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <array>

// A sensor on a Poseidon bus (ASCII, 8N1): three-character queries "T" +
// letter + "I" (identification: type name and firmware) or "?" (a value with
// its unit), and "T#" + letter to take a new address. Each quantity of a
// sensor answers at its own letter, found from the sensor's base letter and
// the model table. The device is seen as thirteen items fetched on demand and
// cached as texts: firmware (0), type name (1), the values of temperature,
// humidity, the computed quantity, pressure and CO2 (2..6), their unit
// characters (7..11) and the own address (12). Every error raises an
// Exception "TPoseidonSensor: ...".
class TPoseidonSensor {
public:
    static constexpr int ItemCount = 13;
    static constexpr int QuantityCount = 5;
    static constexpr int AddressItem = 12;
    static constexpr char StopByte = '\r';

    TPoseidonSensor();

    // A..S or U..Z in either case.
    void SetSlaveAddr(QChar address);
    QChar SlaveAddr() const { return address_; }
    void SetPort(int portNo) { port_.SetPort(portNo); }
    void SetBaudRate(int code) { port_.SetBaudRate(code); }
    int BaudCode() const { return port_.BaudCode(); }
    TSyncRS &Port() { return port_; }
    bool Connected() const { return connected_; }
    // The model table row found at connect (0: none).
    int ModelRow() const { return model_; }

    // Opens the port at 8N1 and asks the sensor for its identification
    // until it answers, for up to three seconds; nothing when connected.
    void Connect();
    // Clears the cache and closes the port.
    void Disconnect();
    void ReadItem(int item);
    QString GetItemValue(int item);
    // Sends the address change; true when the sensor took it ("OK").
    bool ChangeSlaveAddr(QChar address);

    // The letter quantity 0..4 answers at for a model row and base letter,
    // or "Unsupported" / "Unreachable".
    static QString QuantityAddress(int modelRow, QChar base, int quantity);
    // The model row of a type name (0: none).
    static int FindModel(const QString &typeName);
    // The reply text (without the two leading characters and the carriage
    // return; empty for replies shorter than 4 characters).
    static QString ReplyText(const QByteArray &reply);
    static QString ParseFirmware(const QString &text);
    static QString ParseTypeName(const QString &text);
    static QString ParseValue(const QString &text, bool co2);
    static QString ParseUnit(const QString &text);

private:
    // Sends a request and gives the reply text.
    QString Exchange(const QByteArray &request);
    QString Query(QChar address, char kind);
    QString Fetch(int item);

    QChar address_ = QLatin1Char('A');
    bool connected_ = false;
    int model_ = 0;
    TSyncRS port_;
    std::array<QString, ItemCount> texts_;
    std::array<bool, ItemCount> valid_{};
};
