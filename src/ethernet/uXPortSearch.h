#pragma once

#include "ethernet/uDeviceComm.h"
#include "transport/uNetLink.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// One module found by the discovery broadcast: one row of the search list.
struct TXportPar {
    QString IPAddress;                          // who answered the broadcast
    QString MacAddress = QStringLiteral("N/A"); // identity reply bytes 24-29, "00-20-4A-.."
    QString Firmware = QStringLiteral("N/A");   // record 4's version, "a-b-c.dd"
    QString Description;                        // the device's name
    QString DeviceType = QStringLiteral("N/A");
    QString Variant;                         // one character, family 6 only
    quint16 ExtraWord = 0;                   // families 6 and 8 only
    QString Adapter = QStringLiteral("N/A"); // the local address the answer came in on
    quint32 SerialNumber = 0;                // family 11 only
};

// The names of the device types a module reports, each with the key of the
// INI file's [GlobalTypes] section that renames it.
class TXPortTypeNames {
public:
    static constexpr int Count = 94;

    TXPortTypeNames();
    // The key of name n ("Lan", "QR201", "Sensor10A", ...).
    static QString Key(int n);
    QString Name(int n) const { return names_.value(n); }
    void SetName(int n, const QString &name);
    // The type name of a family byte and a type code; "N/A" when the pair
    // names no type.
    QString TypeName(quint8 family, quint8 typeCode) const;

private:
    QStringList names_;
};

// Whether a module of this version keeps its name in record 4 (true) or in
// record 6 (false). A text that is not four numbers counts as new.
bool IsNewLayout(const QString &version);

// The local IPv4 address of every network adapter that is up and has one
// (the first address of each; loopback skipped).
QList<QHostAddress> LocalAdapterAddresses();

// Where discovery and the IP change send from and to: every local adapter
// and 255.255.255.255 on the module port, unless the INI file's
// [Connection] section names others ("Adapters" a comma-separated list of
// local addresses, "Broadcast", "UdpPort"), for unusual networks and tests.
struct TDiscoveryNetwork {
    QList<QHostAddress> Adapters; // none: every local adapter
    QHostAddress Broadcast{QHostAddress::Broadcast};
    quint16 Port = XPortUdpPort;

    // The adapters to use: the given ones, else every local adapter.
    QList<QHostAddress> AdaptersInUse() const;
    // Overrides from an INI file; keys that are absent or invalid keep the
    // values as they are.
    void ReadIni(const QString &fileName);
};

// Finds the modules on the local networks: from each adapter it broadcasts
// the identity query, collects the answers until none has come for
// ReadTimeout, then reads record 4 (and record 6 of older modules) of each
// new module. Runs on the caller's thread and blocks it.
class TXportSearch {
public:
    static constexpr int DefaultReadTimeoutMs = 1000;
    static constexpr int MinReadTimeoutMs = 50;
    static constexpr int MaxReadTimeoutMs = 30000;
    using TLinkFactory = std::function<std::unique_ptr<IDatagramLink>()>;

    TXportSearch();

    // The rows found so far; a search appends.
    QList<TXportPar> Devices;
    int ReadTimeout = DefaultReadTimeoutMs;

    // Reads the type names of [GlobalTypes], [Connection] ReadTimeout and
    // the network's keys when the file exists. A time-out out of range is
    // brought into range.
    void SetConfigFile(const QString &fileName);
    const TXPortTypeNames &TypeNames() const { return names_; }

    // Where the broadcast goes (255.255.255.255 unless given) and on which
    // port the modules listen (30718).
    void SetBroadcast(const QHostAddress &address) { network_.Broadcast = address; }
    void SetPort(quint16 port) { network_.Port = port; }
    // The adapters to search from; none given: every local adapter.
    void SetAdapters(const QList<QHostAddress> &adapters) { network_.Adapters = adapters; }
    void SetNetwork(const TDiscoveryNetwork &network) { network_ = network; }
    const TDiscoveryNetwork &Network() const { return network_; }
    // The links come from here (the system's UDP sockets unless given).
    void SetLinkFactory(TLinkFactory factory) { makeLink_ = std::move(factory); }

    // Searches from every adapter. False when no adapter could send the
    // broadcast.
    bool Search();
    // One adapter; false when the broadcast could not be sent from it.
    bool SearchAdapter(const QHostAddress &adapter);

private:
    void Collect(IDatagramLink &link, const QHostAddress &adapter);
    bool IsKnown(const TXportPar &row) const;
    void ReadDetails(IDatagramLink &link, TXportPar &row) const;
    // The reply of one module to a record read, skipping datagrams of other
    // senders; nothing when no valid record came within the budget.
    std::optional<QByteArray> ReadRecord(IDatagramLink &link, const QHostAddress &host, int record) const;

    TXPortTypeNames names_;
    TDiscoveryNetwork network_;
    TLinkFactory makeLink_;
};

// Row rules of the search list.
namespace XPortSearchRows {
// Modules whose firmware's first number is 1, 4, 7 or 9 can be configured
// by the program; other rows are drawn grey.
bool IsSelectable(const QString &firmware);
// Family-6 modules take no new address from here.
bool CanChangeIP(const QString &firmware);
// Which buttons of the search dialog can be pressed.
struct TButtons {
    bool Search = false;
    bool Help = false;
    bool ChangeIP = false;
    bool Select = false;
};
// While a search runs none; Select needs rows; Change IP is closed to a
// selected family-6 row (selectedFirmware empty: no row selected).
TButtons Buttons(bool searching, int rowCount, const QString &selectedFirmware);
// The list's columns in order.
enum TColumn { ColIP, ColMac, ColFirmware, ColType, ColDescription, ColAdapter, ColumnCount };
// The text of a column of a row.
QString Text(const TXportPar &row, int column);
// Orders two texts of a column: negative, 0 or positive. Addresses compare
// number by number, firmware part by part, the rest as text without regard
// to case; the adapter column keeps its order (0).
int Compare(int column, const QString &a, const QString &b);
} // namespace XPortSearchRows
