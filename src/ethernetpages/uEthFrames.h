#pragma once

#include "ethernetpages/uFrameModel.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TXPortSens;
class TSetNetworkModel;
class TSetModbusModel;
class TSetAlarmsModel;
class TSetChannelsModel;

// The Ethernet settings pages.
enum class TEthPage { Channels, BinaryInputs, Setup1, Setup2, Setup3 };

// A text edit whose text the module would not take.
struct TRefusedEdit {
    QString Frame;   // "fSetSMTP"
    QString Control; // "eSender", or in a sub-frame "fSetBinaryInput2.eName"
};

// Every settings frame of an Ethernet sensor, for one connection: filled
// from the record, stored back into it by Save Changes. A new connection
// gets a new set, so no range or list of one device outlives it.
class TEthFrameSet {
public:
    explicit TEthFrameSet(const bool &setupAllowed);
    ~TEthFrameSet();
    TEthFrameSet(const TEthFrameSet &) = delete;
    TEthFrameSet &operator=(const TEthFrameSet &) = delete;

    // The frames in the order they receive items: network, general, Modbus,
    // web, web security, SMTP, SOAP, SNMP, SNTP, syslog, alarms, channels,
    // binary inputs.
    const std::vector<TFrameModel *> &Frames() const { return order_; }
    // By name ("fSetGeneral"); ERangeError for another name.
    TFrameModel &Frame(const QString &name) const;
    TSetNetworkModel &Network() const { return *network_; }
    TSetModbusModel &Modbus() const { return *modbus_; }
    TSetAlarmsModel &Alarms() const { return *alarms_; }
    TSetChannelsModel &Channels() const { return *channels_; }

    // Sizes, then the firmware version, then every item's text. defaultIP
    // is the address the program is connected through.
    void FillFrames(const TXPortSens &xport, const QString &defaultIP, int channelCount);
    // Every owned item's text into the record; a text the record refuses
    // leaves its item as it was.
    void StoreFrames(TXPortSens &xport) const;

    // Whether any frame of the page is shown.
    bool PageShown(TEthPage page) const;
    // The first text the module would not take, checked again before Save
    // Changes writes anything.
    std::optional<TRefusedEdit> FirstRefusedEdit() const;
    // Whether a Modbus server's port equals the web server's.
    bool PortClash() const;

private:
    std::vector<std::unique_ptr<TFrameModel>> frames_;
    std::vector<TFrameModel *> order_;
    TSetNetworkModel *network_ = nullptr;
    TSetModbusModel *modbus_ = nullptr;
    TSetAlarmsModel *alarms_ = nullptr;
    TSetChannelsModel *channels_ = nullptr;
};

// The frames of a page, by name.
std::vector<QString> FramesOfPage(TEthPage page);
