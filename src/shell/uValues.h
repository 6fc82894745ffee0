#pragma once

#include "shell/uSession.h"

#include <QList>
#include <QString>

#include <array>

// The Information page, free of widgets: which rows it shows with which
// texts, how a measured value is written, and the reading pass that
// refreshes the values while the page is active.

constexpr int ValueRowCount = 5;
constexpr int RelayCount = 2;

struct TInfoRow {
    bool visible = false;
    QString label;
    QString value;
};

struct TInformationLayout {
    TInfoRow address;
    TInfoRow nameOrProtocol;
    TInfoRow type;
    TInfoRow serialNumber;
    TInfoRow firmware;
    // Labels of the value rows; the values come with each reading pass.
    std::array<TInfoRow, ValueRowCount> quantities;
    bool protocolGroupVisible = false;
    bool modbusVisible = false;
    bool modbusSelected = false;
    bool relayRowsVisible = false;
    std::array<bool, RelayCount> farControlVisible{};
};

// The quantity of value row 0..4: temperature, humidity, computed quantity,
// pressure and CO2 for a serial sensor, the channels of an Ethernet sensor.
const TQuantity &RowQuantity(const TSession &session, int row);
TQuantity &RowQuantity(TSession &session, int row);

TInformationLayout LayoutInformationPage(const TSession &session);

// The serial number as the page shows it: the record's item for a sensor
// with channels, the memory's words otherwise.
QString SerialNumberOf(const TSession &session);
// The address the sensor answers at: the ADAM, Arion or Poseidon address of
// a sensor identified over those protocols, else its Modbus slave address.
QString DeviceAddressText(const TSession &session);
// The protocol's name; an ADAM sensor's says whether it runs with checksums.
QString ProtocolName(const TSession &session);

// The firmware as the page shows it: "02.31  from  05/2009".
QString FirmwareText(const TSession &session);

// How one value is written: the error texts a sensor's codes stand for,
// "---" for a row that is not read, else the number with its unit.
// supportsErrorValues: the Ethernet record says its channels report error
// codes below -1100.0.
QString FormatValue(const TQuantity &quantity, bool wanted, quint8 protocolType, bool supportsErrorValues = false);

// Whether a serial sensor's reading of a quantity type is one of the error
// values the page shows as an error (or not a number at all).
bool IsErrorValue(quint8 quantityType, double value);

struct TValuesPass {
    std::array<QString, ValueRowCount> values;
    std::array<QString, RelayCount> relays;
};

// A quantity the live values show, with the value row it comes from.
struct TShownQuantity {
    int row = 0;
    QString name;
    QString unit;
    // "Temperature [°C]", or the name alone for a quantity without a unit.
    QString Title() const;
};

// The quantities the rows of the session show (a row whose quantity is None
// is left out), in row order.
QList<TShownQuantity> ShownQuantities(const TSession &session);
// Whether a shown text is a measured number (not "---" nor an error).
bool IsShownNumber(const QString &text);
// The numbers of one pass for the shown quantities, in the same order; a
// value the sensor reports as an error, or a row not read, is NaN.
QList<double> ShownValues(const TSession &session, const TValuesPass &pass);

// One reading pass of the Information page over the session's transports:
// every shown value and the relay states. Raises on any failure.
TValuesPass ReadValuesPass(TSession &session, const TInformationLayout &layout);
