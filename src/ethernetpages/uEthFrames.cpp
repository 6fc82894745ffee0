/*
 * Builds and drives the Ethernet sensor's settings frames. The constructor creates each frame
 * model once, keeps typed pointers to the network, Modbus, alarms and channels frames, and lists
 * them all in order_. FillFrames copies the module's items from a TXPortSens into each frame that
 * holds them, and StoreFrames copies them back. The queries find a frame by name, tell whether a
 * page has a visible frame, find the first refused edit, and detect a web port shared with a
 * Modbus port.
 */
#include "ethernetpages/uEthFrames.h"

#include "ethernet/uXPortSens.h"
#include "ethernetpages/uSetAlarms.h"
#include "ethernetpages/uSetBinaryInputs.h"
#include "ethernetpages/uSetChannels.h"
#include "ethernetpages/uSetFrames.h"
#include "ethernetpages/uSetModbus.h"
#include "ethernetpages/uSetNetwork.h"
#include "model/uQuantity.h"
#include "shell/uErrors.h"

TEthFrameSet::TEthFrameSet(const bool &setupAllowed)
{
    auto network = std::make_unique<TSetNetworkModel>(setupAllowed);
    // Takes the raw pointers before ownership moves into frames_. They stay valid for the set's
    // lifetime because frames_ keeps the objects.
    network_ = network.get();
    auto modbus = std::make_unique<TSetModbusModel>(setupAllowed);
    modbus_ = modbus.get();
    frames_.push_back(std::move(network));
    frames_.push_back(MakeGeneralFrame(setupAllowed));
    frames_.push_back(std::move(modbus));
    frames_.push_back(MakeWebFrame(setupAllowed));
    frames_.push_back(std::make_unique<TSetWebSecureModel>(setupAllowed));
    frames_.push_back(std::make_unique<TSetSmtpModel>(setupAllowed));
    frames_.push_back(std::make_unique<TSetSoapModel>(setupAllowed));
    frames_.push_back(MakeSnmpFrame(setupAllowed));
    frames_.push_back(MakeSntpFrame(setupAllowed));
    frames_.push_back(MakeSyslogFrame(setupAllowed));
    auto alarms = std::make_unique<TSetAlarmsModel>(setupAllowed);
    alarms_ = alarms.get();
    frames_.push_back(std::move(alarms));
    auto channels = std::make_unique<TSetChannelsModel>(setupAllowed);
    channels_ = channels.get();
    // The alarm rows speak in the unit their channel's quantity has.
    channels_->OnSelectQuantity = [this](int channel, int quantityType, int unitCode) {
        TQuantity quantity;
        quantity.SetQuantityType(quint8(quantityType));
        quantity.SetUnitType(quint8(unitCode));
        alarms_->Row(channel).SetUnitText(quantity.GetUnitText());
    };
    frames_.push_back(std::move(channels));
    frames_.push_back(std::make_unique<TSetBinaryInputsModel>(setupAllowed));
    // order_ follows construction order, which is the order in which items are filled, stored and
    // searched.
    for (const auto &frame : frames_)
        order_.push_back(frame.get());
}

TEthFrameSet::~TEthFrameSet() = default;

// Searches by name and returns the first match; an unknown name throws ERangeError.
TFrameModel &TEthFrameSet::Frame(const QString &name) const
{
    for (TFrameModel *frame : order_) {
        if (frame->Name() == name)
            return *frame;
    }
    throw ERangeError(QStringLiteral("unknown frame %1").arg(name));
}

// Fills in three passes. The first gives each frame every item's size, so frames know which items
// they hold. The second sets firmware version and device type. The third sets all items.
void TEthFrameSet::FillFrames(const TXPortSens &xport, const QString &defaultIP, int channelCount)
{
    network_->SetDefaultIP(defaultIP);
    alarms_->SetChannelCount(channelCount);
    channels_->SetChannelCount(channelCount);
    QString text;
    // GetItem returns the item's size, and frames treat a size above zero as holding the item.
    for (int item = 0; item < XPortItemCount; ++item) {
        const int size = xport.GetItem(item, text);
        for (TFrameModel *frame : order_)
            frame->SetItemSize(item, size);
    }
    // The version and the model decide ranges and lists: values beyond the
    // start ranges (a binary input's delay of 10000 s) must find them in
    // place before they arrive.
    for (const int item : {int(XItem::FirmwareVersion), int(XItem::DeviceType)}) {
        const QString first = xport.ItemText(item);
        for (TFrameModel *frame : order_) {
            if (frame->ItemSize(item) > 0)
                frame->SetItemText(item, first);
        }
    }
    for (int item = 0; item < XPortItemCount; ++item) {
        // Items the module reports with size zero are left as the frames have them.
        if (xport.GetItem(item, text) == 0)
            continue;
        for (TFrameModel *frame : order_) {
            if (frame->ItemSize(item) == 0)
                continue;
            // Limits some releases keep as text can be empty: the module
            // gets back what it holds, and the connection goes on.
            try {
                frame->SetItemText(item, text);
            } catch (const EConvertError &) {
                // Keeps the module's raw text when conversion fails, so StoreFrames can send it
                // back unchanged.
                frame->KeepItemText(item, text);
            }
        }
    }
}

// When two frames hold the same item, the later frame in order_ wins, because each SetItem
// overwrites the previous one.
void TEthFrameSet::StoreFrames(TXPortSens &xport) const
{
    for (int item = 0; item < XPortItemCount; ++item) {
        for (const TFrameModel *frame : order_) {
            if (frame->ItemSize(item) > 0)
                xport.SetItem(item, frame->GetItemText(item));
        }
    }
}

// Maps each page to its frame names. A value outside the enum gives no names, so PageShown returns
// false for it.
std::vector<QString> FramesOfPage(TEthPage page)
{
    switch (page) {
    case TEthPage::Channels: return {QStringLiteral("fSetChannels")};
    case TEthPage::BinaryInputs: return {QStringLiteral("fSetBinaryInputs")};
    case TEthPage::Setup1:
        return {QStringLiteral("fSetNetwork"), QStringLiteral("fSetGeneral"), QStringLiteral("fSetModbus"),
                QStringLiteral("fSetWeb"), QStringLiteral("fSetWebSecure")};
    case TEthPage::Setup2: return {QStringLiteral("fSetSMTP"), QStringLiteral("fSetSOAP")};
    case TEthPage::Setup3:
        return {QStringLiteral("fSetSNMP"), QStringLiteral("fSetSNTP"), QStringLiteral("fSetSyslog"),
                QStringLiteral("fSetAlarms")};
    }
    return {};
}

bool TEthFrameSet::PageShown(TEthPage page) const
{
    for (const QString &name : FramesOfPage(page)) {
        for (const TFrameModel *frame : order_) {
            if (frame->Name() == name && frame->Visible())
                return true;
        }
    }
    return false;
}

// Takes the first frame in order_ that reports a control from FirstNonPlainEdit, and returns it
// together with that control's name.
std::optional<TRefusedEdit> TEthFrameSet::FirstRefusedEdit() const
{
    for (const TFrameModel *frame : order_) {
        const QString control = frame->FirstNonPlainEdit();
        if (!control.isEmpty())
            return TRefusedEdit{frame->Name(), control};
    }
    return std::nullopt;
}

// Compares the web port's text with the three Modbus port items from Modbus1Port on, skipping any
// item the Modbus frame does not hold. Because the comparison is textual, "80" and "080" count as
// different.
bool TEthFrameSet::PortClash() const
{
    const TFrameModel &web = Frame(QStringLiteral("fSetWeb"));
    if (web.ItemSize(XItem::WebPort) == 0)
        return false;
    const QString webPort = web.GetItemText(XItem::WebPort);
    for (int item = XItem::Modbus1Port; item < XItem::Modbus1Port + 3; ++item) {
        if (modbus_->ItemSize(item) > 0 && modbus_->GetItemText(item) == webPort)
            return true;
    }
    return false;
}
