#pragma once

#include "ethernet/uXPortBase.h"
#include "ethernet/uXPortSens.h"
#include "model/uAlterNames.h"
#include "model/uBitRate.h"
#include "model/uProtocol.h"
#include "model/uQuantity.h"
#include "model/uSensType.h"
#include "shell/uCommSettings.h"
#include "transport/uArionSens.h"
#include "transport/uMSPAdam.h"
#include "transport/uMSPComm.h"
#include "transport/uPoseidonSens.h"
#include "transport/uSensorMemory.h"
#include "transport/uSyncMbus.h"

#include <QString>
#include <QtGlobal>

#include <array>

// Interface codes of the window (InterfaceType).
constexpr quint8 InterfaceServiceCable = 0;
constexpr quint8 InterfaceRS232 = 1;
constexpr quint8 InterfaceRS485 = 2;
constexpr quint8 InterfaceEthernet = 3;
constexpr quint8 InterfaceNone = 255;

// Modbus TCP port of an Ethernet sensor whose record does not name one.
constexpr quint16 DefaultModbusTcpPort = 501;
// The SNMP agent of an Ethernet sensor.
constexpr quint16 DefaultSnmpPort = 161;

// The parts of the connection state, so that a subsystem takes only the
// part it needs (backup the images, a page the identity, a transport its own).

// The communication the user chose.
struct TCommChoice {
    // Chosen interface: 0 service cable, 1 RS232, 2 RS485, 3 Ethernet, 255 none yet.
    quint8 InterfaceType = InterfaceNone;
    quint8 ComPort = 1;
    int BaudRate = 9600; // bit/s
    // The device address is a character (Poseidon addressing).
    bool CharAddress = false;
    quint8 DeviceAddress = 1;
    QString IPAddress;
    quint16 ModbusTcpPort = DefaultModbusTcpPort;
    // Ports of an Ethernet sensor's module that the tests move: its UDP
    // configuration port and its SNMP agent.
    quint16 XPortPort = XPortUdpPort;
    quint16 SnmpPort = DefaultSnmpPort;

    // The six fields the communication settings dialog edits.
    TCommSettings CommSettings() const
    {
        return {InterfaceType, ComPort, BaudRate, CharAddress, DeviceAddress, IPAddress};
    }
    void TakeCommSettings(const TCommSettings &c)
    {
        InterfaceType = c.InterfaceType;
        ComPort = c.ComPort;
        BaudRate = c.BaudRate;
        CharAddress = c.CharAddress;
        DeviceAddress = c.DeviceAddress;
        IPAddress = c.IPAddress;
    }
};

// Where the connection stands and what it allows.
struct TConnectionFlags {
    bool NetConnected = false;  // an Ethernet sensor's configuration was read
    bool MspConnected = false;  // a sensor answered through a serial protocol
    bool SetupAllowed = false;  // no device password, or the right one was typed
    bool ModbusEnabled = false; // always true on serial interfaces
    bool FirmwareCheck = true;  // unsupported firmware versions are refused
    bool CO2Option = false;
    bool ProductionMode = false;
    bool ShowExWrn = true; // explosive-atmosphere warning at connect; persisted

    quint32 ReadFailSince = 0; // tick count of the first failed value reading

    // A sensor is connected through either road.
    bool Connected() const { return NetConnected || MspConnected; }
};

// What the connected sensor is.
struct TDeviceIdentity {
    TSensType SensType;
    TProtocol Protocol;
    TBitRate BitRate;
    TAlterNames AlterNames;

    quint16 FirmwareVersion = 0; // shown as "%2.2x.%2.2x"
    quint16 FirmwareDate = 0;    // high byte year after 2000, low byte month, both BCD

    // The quantities of a serial sensor.
    TQuantity Temperature;
    TQuantity Humidity;
    TQuantity Pressure;
    TQuantity CO2;
    TQuantity Computed;
    // The channels 1..5 of an Ethernet sensor.
    std::array<TQuantity, 5> Channels;

    // The module firmware of an Ethernet sensor, a<<24 | b<<16 | c<<8 | dd
    // (0 for a serial sensor), and whether it counts as new firmware (the
    // module's command set instead of its telnet menu).
    quint32 ModuleVersion = 0;
    bool NewFirmware = false;
};

// Segments 1 and 2 of a serial sensor and their copies as last read from or
// written to it; kept side by side in this order (backups copy them as one
// block).
struct TSerialImages {
    TSegmentImage SegmentImage1{};
    TSegmentImage SegmentImage2{};
    TSegmentImage SavedImage1{};
    TSegmentImage SavedImage2{};
};

// The transports of the serial road.
struct TSerialTransports {
    // The sensor's memory over Modbus (RTU on a COM port, or TCP through an
    // Ethernet sensor's module).
    TMSPModbus Msp;
    // Modbus TCP to the Ethernet sensors that carry channels.
    TSyncMBus NetMbus;
    // The sensors switched to the ADAM, Arion or Poseidon protocol.
    TMSPAdam Adam;
    TArionSensor Arion;
    TPoseidonSensor Poseidon;
    // The ADAM module's configuration as read at identification; Save
    // Changes writes it back with the user's changes.
    TAdamConfig AdamConfig;
};

// The transports and records of the Ethernet road.
struct TEthernetTransports {
    // The configuration record of an Ethernet sensor.
    TXPortSens XPort;
    // The echo that tells whether an address is taken; the system's when
    // unset (tests give their own).
    IPinger *Pinger = nullptr;
};

// The connection state of the program, free of any window: the main window
// owns one, the command-line tool and the tests build their own. It also owns
// the protocol and model objects of the connected sensor, so every front end
// runs the same connection sequence (TSensorConnection) over it.
class TSession : public TCommChoice,
                 public TConnectionFlags,
                 public TDeviceIdentity,
                 public TSerialImages,
                 public TSerialTransports,
                 public TEthernetTransports {
public:
    TSession() = default;
    TSession(const TSession &) = delete;
    TSession &operator=(const TSession &) = delete;
};
