#pragma once

#include "serialconfig/uSerialPages.h"
#include "support/SensorImages.h"

#include <memory>
#include <optional>

// A transmitter as the connection sequence leaves it: its type selected by
// name, its images, and the protocol, baud rate and quantity slots taken from
// them the way the identification over ModBus takes them. Adjust the images
// (or the connection state) first, then Connect() fills the pages.
class TTransmitter {
public:
    TTransmitter(const char *typeName, int firmware);
    TTransmitter(const TTransmitter &) = delete;
    TTransmitter &operator=(const TTransmitter &) = delete;

    TSerialConfigPages &Connect();
    TConfigPageModel &Config() { return pages->Config(); }
    TOutputPageModel &Output() { return pages->Output(); }
    TRelayPageModel &Relay() { return pages->Relay(); }

    TSensType type;
    int firmware;
    TSensorImages images;
    bool setupAllowed = true;
    bool mspConnected = true;
    bool netConnected = false;
    const TXPortSens *xport = nullptr; // the module's record, with netConnected
    // Identified over another protocol, with the address it reported.
    std::optional<quint8> connectedProtocol;
    int protocolAddress = 1;
    bool co2Option = false; // started with "/CO2"
    // The Ethernet module's record, when the sensor has one.
    const TXPortSens *record = nullptr;
    // Live register 0x0007 as the pages read it; unset, the read fails.
    std::optional<quint16> status = 0;
    // Direct register writes the pages make, address and value.
    QList<QPair<quint16, quint16>> writes;

    TProtocol protocol;
    TBitRate bitRate;
    TQuantity temperature;
    TQuantity humidity;
    TQuantity pressure;
    TQuantity co2;
    TQuantity computed;
    std::unique_ptr<TSerialConfigPages> pages;

private:
    void Identify();
};
