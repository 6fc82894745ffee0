#pragma once

#include "transport/uSyncRS.h"

#include <QByteArray>
#include <QString>

#include <array>

// A sensor switched to the binary Arion protocol (8E1): frames start with
// 0xC0 + the slave address, end with the stop byte 0x80, and carry a 7-bit
// checksum before it. The device is seen as ten items fetched on demand and
// cached as texts: firmware (0), version (1), type name (2), the measured
// values of temperature, humidity, the computed quantity and pressure (3..6)
// and the fourth slot read as CO2 (7); items 8 and 9 are the groups that
// fill 0-1 and 3-7 with one request each. Every error raises an Exception
// "TArionSensor: ...".
class TArionSensor {
public:
    static constexpr int ItemCount = 10;
    static constexpr int GroupVersion = 8;
    static constexpr int GroupValues = 9;
    static constexpr quint8 StopByte = 0x80;

    TArionSensor();

    void SetSlaveAddr(int address);
    int SlaveAddr() const { return address_; }
    void SetPort(int portNo) { port_.SetPort(portNo); }
    void SetBaudRate(int code) { port_.SetBaudRate(code); }
    int BaudCode() const { return port_.BaudCode(); }
    TSyncRS &Port() { return port_; }
    bool Connected() const { return connected_; }

    // Opens the port at 8E1 and pings the sensor until it answers, for up to
    // three seconds; nothing when connected already.
    void Connect();
    // Closes the port; the cached texts stay.
    void Disconnect();
    // Fetches the item (or group) and every item its reply carries.
    void ReadItems(int item);
    // The cached text, fetched first when not valid; items 8 and 9 are groups,
    // not values.
    QString GetItemValue(int item);
    // Checks the reply to a request of row (CheckReply) and caches every
    // item it carries.
    void TakeReply(int row, const QByteArray &reply);

    // The frame of a request row (0..4) to address with its data bytes.
    static QByteArray BuildRequest(int address, int row, const QByteArray &data);
    // Raises "response frame - invalid ..." for a reply that is not one of
    // the row's.
    static void CheckReply(const QByteArray &reply, int row);
    // The checksum of the bytes before it.
    static quint8 Checksum(const QByteArray &bytes);
    // The text of value item 3..7 for a 14-bit slot value.
    static QString ValueText(int item, int slotValue);

private:
    QByteArray Transact(int row, const QByteArray &data);
    void Fill(int row, const QByteArray &reply);
    void Store(int item, const QString &text);

    int address_ = 1;
    bool connected_ = false;
    TSyncRS port_;
    std::array<QString, ItemCount> texts_;
    std::array<bool, ItemCount> valid_{};
};
