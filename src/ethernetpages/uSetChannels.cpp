#include "ethernetpages/uSetChannels.h"

#include "ethernet/uXPortConvert.h"
#include "ethernet/uXPortSens.h"
#include "ethernetpages/uFrameRows.h"
#include "shell/uErrors.h"

#include <QCoreApplication>

using namespace FrameRows;

namespace {

QString tr(const char *text) { return QCoreApplication::translate("TfSetChannel", text); }

constexpr int AllChannelsMode = 238;
const QString NoProbe = QStringLiteral("00 00 00 00 00 00 00 00");

int IntOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QString SensorText(int probeType)
{
    switch (probeType) {
    case 0: return tr("none");
    case 1: return tr("temperature");
    case 2: return tr("humidity+temperature");
    default: return tr("unknown");
    }
}

QList<TComboItem> QuantityItems(int type, bool allowFahrenheit)
{
    const QString temperature = tr("Temperature");
    QList<TComboItem> items;
    if (type == 1) {
        items << TComboItem{temperature + QStringLiteral(" [°C]"), 0};
        if (allowFahrenheit)
            items << TComboItem{temperature + QStringLiteral(" [°F]"), 1};
    } else if (type == 2) {
        items << TComboItem{tr("Relative humidity") + QStringLiteral(" [%]"), 0}
              << TComboItem{temperature + QStringLiteral(" [°C]"), 1};
        if (allowFahrenheit)
            items << TComboItem{temperature + QStringLiteral(" [°F]"), 2};
    }
    return items;
}

} // namespace

TSetChannelModel::TSetChannelModel(const bool &setupAllowed, int number)
    : TFrameModel(setupAllowed, QStringLiteral("fSetChannel%1").arg(number),
                  {Check(EnabledItem(number), "chbAllowed", tr("Channel enabled")), Text(NameItem(number), "eName")}),
      number_(number)
{
    rom_.Caption = NoProbe;
    sensor_.Caption = SensorText(0);
    romCaption_.Caption = tr("ROM code:");
    sensorCaption_.Caption = tr("Sensor:");
    quantityCaption_.Caption = tr("Quantity:");
    controls_.Add(QStringLiteral("lROMCodeValue"), &rom_);
    controls_.Add(QStringLiteral("lSensorValue"), &sensor_);
    controls_.Add(QStringLiteral("lROMCode"), &romCaption_);
    controls_.Add(QStringLiteral("lSensor"), &sensorCaption_);
    controls_.Add(QStringLiteral("lQuantity"), &quantityCaption_);
    // Cloning another channel's probe is not offered.
    controls_.Add(QStringLiteral("lCanClone"), &clone_);
    TControlHandlers pick;
    pick.Selected = [this](int index) {
        quantity_.Select(index);
        const int b = quantity_.SelectedObject(0);
        if (probeSize_ > 0 && choiceSize_ > 0)
            choice_ = b;
        else if (celsiusPresent_)
            celsius_ = b == 0;
        const auto [type, choice] = QuantityChoice();
        if (OnSelectQuantity)
            OnSelectQuantity(number_, type, choice);
        // The quantity is the channel's setting like any other.
        return Changed();
    };
    controls_.Add(QStringLiteral("cbQuantity"), &quantity_, pick);
}

int TSetChannelModel::ItemSize(int item) const
{
    if (item == ProbeItem(number_))
        return probeSize_;
    if (item == RomItem(number_))
        return romSize_;
    if (item == ChoiceItem(number_))
        return choiceSize_;
    return TFrameModel::ItemSize(item);
}

void TSetChannelModel::SetItemSize(int item, int size)
{
    if (item == ProbeItem(number_))
        probeSize_ = size;
    else if (item == RomItem(number_))
        romSize_ = size;
    else if (item == ChoiceItem(number_))
        choiceSize_ = size;
    else
        return TFrameModel::SetItemSize(item, size);
    RefreshQuantities();
    Relayout();
}

QString TSetChannelModel::GetItemText(int item) const
{
    if (item == ProbeItem(number_))
        return QString::number(probeType_);
    if (item == RomItem(number_))
        return rom_.Caption;
    if (item == ChoiceItem(number_))
        return QString::number(choice_);
    return TFrameModel::GetItemText(item);
}

void TSetChannelModel::SetItemText(int item, const QString &text)
{
    if (item == ProbeItem(number_))
        probeType_ = IntOf(text);
    else if (item == RomItem(number_))
        rom_.Caption = text;
    else if (item == ChoiceItem(number_))
        choice_ = IntOf(text);
    else
        return TFrameModel::SetItemText(item, text);
    sensor_.Caption = SensorText(probeType_);
    RefreshQuantities();
    Relayout();
}

void TSetChannelModel::SetActive(bool active)
{
    active_ = active;
    Relayout();
}

void TSetChannelModel::SetCelsius(bool present, bool celsius)
{
    celsiusPresent_ = present;
    celsius_ = celsius;
    RefreshQuantities();
    Relayout();
}

std::pair<int, int> TSetChannelModel::QuantityChoice() const
{
    const int type = probeSize_ > 0 ? probeType_ : (celsiusPresent_ ? 1 : 0);
    int choice = 0;
    if (choiceSize_ > 0)
        choice = choice_;
    else if (probeSize_ == 0)
        choice = celsiusPresent_ && !celsius_ ? 1 : 0;
    return {type, choice};
}

void TSetChannelModel::RefreshQuantities()
{
    const auto [type, choice] = QuantityChoice();
    const QList<TComboItem> items = QuantityItems(type, choiceSize_ > 0 || celsiusPresent_);
    if (items.size() != quantity_.Items.size() || (!items.isEmpty() && items[0].Text != quantity_.Items[0].Text))
        quantity_.Items = items;
    quantity_.ItemIndex = quantity_.IndexOfObject(choice);
}

bool TSetChannelModel::ClearProbe()
{
    if (romSize_ == 0 || rom_.Caption == NoProbe)
        return false;
    rom_.Caption = NoProbe;
    if (probeSize_ > 0 && probeType_ != 0) {
        probeType_ = 0;
        if (choiceSize_ > 0)
            choice_ = 0;
        sensor_.Caption = SensorText(0);
        RefreshQuantities();
    }
    Relayout();
    return true;
}

void TSetChannelModel::AfterLayout()
{
    romCaption_.Visible = rom_.Visible = active_ && romSize_ > 0;
    sensorCaption_.Visible = sensor_.Visible = active_ && probeSize_ > 0;
    quantityCaption_.Visible = quantity_.Visible = active_ && !(probeSize_ > 0 && (probeType_ == 0 || probeType_ > 2));
    bool any = romCaption_.Visible || sensorCaption_.Visible;
    for (TRowState &state : rows_) {
        state.View().Visible = state.View().Visible && active_;
        any = any || state.View().Visible;
    }
    // Nothing to choose from shows no list.
    quantityCaption_.Visible = quantity_.Visible = quantity_.Visible && !quantity_.Items.isEmpty();
    group_.Visible = any || quantity_.Visible;
}

TSetChannelsModel::TSetChannelsModel(const bool &setupAllowed)
    : TFrameModel(setupAllowed, QStringLiteral("fSetChannels"), {})
{
    for (int n = 1; n <= 5; ++n) {
        channels_[size_t(n - 1)] = std::make_unique<TSetChannelModel>(setupAllowed, n);
        channels_[size_t(n - 1)]->OnSelectQuantity = [this](int number, int type, int choice) {
            QuantityPicked(number, type, choice);
        };
    }
    // The probe search needs the module's bus commands; it is not offered.
    controls_.Add(QStringLiteral("btnFindProbes"), &find_);
    TControlHandlers clear;
    clear.Clicked = [this](bool) {
        bool changed = false;
        for (const auto &channel : channels_) {
            if (channel->ClearProbe()) {
                changed = true;
                const auto [type, choice] = channel->QuantityChoice();
                QuantityPicked(channel->Name().right(1).toInt(), type, choice);
            }
        }
        UpdateVisible();
        return changed ? Changed() : TPageResponse{};
    };
    controls_.Add(QStringLiteral("btnClearChannels"), &clear_, clear);
}

std::pair<int, int> TSetChannelsModel::QuantityOf(int type, int choice)
{
    if (type == 0)
        return {0, 0};
    if (type == 1)
        return {6, choice == 0 ? 2 : (choice == 1 ? 3 : 0)};
    if (type == 2) {
        switch (choice) {
        case 0: return {7, 4};
        case 1: return {6, 2};
        case 2: return {6, 3};
        default: return {1, 1};
        }
    }
    return {1, 1};
}

void TSetChannelsModel::QuantityPicked(int number, int type, int choice)
{
    const TSetChannelModel &picked = *channels_[size_t(number - 1)];
    const bool byUnitItem = picked.ItemSize(TSetChannelModel::ChoiceItem(number)) == 0 && celsiusSize_ > 0;
    if (byUnitItem) {
        // One unit for every channel of such firmware.
        celsius_ = choice == 0;
        for (const auto &channel : channels_)
            channel->SetCelsius(true, celsius_);
    }
    const auto [quantity, unit] = QuantityOf(type, choice);
    for (int n = 1; n <= 5; ++n) {
        if ((n == number || byUnitItem) && OnSelectQuantity)
            OnSelectQuantity(n, quantity, unit);
    }
}

TSetChannelModel *TSetChannelsModel::ChannelOfItem(int item) const
{
    if (item < 40 || item > 83)
        return nullptr;
    TSetChannelModel *channel = channels_[size_t((item - 40) / 9)].get();
    const int first = TSetChannelModel::EnabledItem((item - 40) / 9 + 1);
    const int offset = item - first;
    return offset == 0 || (offset >= 4 && offset <= 7) ? channel : nullptr;
}

void TSetChannelsModel::SetChannelCount(int count)
{
    channelCount_ = qBound(0, count, 5);
    Recount();
}

void TSetChannelsModel::Recount()
{
    const int effective = modeSize_ > 0 && mode_ == AllChannelsMode ? 5 : channelCount_;
    for (int n = 1; n <= 5; ++n)
        channels_[size_t(n - 1)]->SetActive(n <= effective);
    UpdateVisible();
}

int TSetChannelsModel::ItemSize(int item) const
{
    if (item == XItem::ChannelMode)
        return modeSize_;
    if (item == XItem::Celsius)
        return celsiusSize_;
    const TSetChannelModel *channel = ChannelOfItem(item);
    return channel != nullptr ? channel->ItemSize(item) : 0;
}

void TSetChannelsModel::SetItemSize(int item, int size)
{
    if (item == XItem::ChannelMode) {
        modeSize_ = size;
        Recount();
    } else if (item == XItem::Celsius) {
        celsiusSize_ = size;
        for (const auto &channel : channels_)
            channel->SetCelsius(size > 0, celsius_);
    } else if (TSetChannelModel *channel = ChannelOfItem(item)) {
        channel->SetItemSize(item, size);
    }
    UpdateVisible();
}

QString TSetChannelsModel::GetItemText(int item) const
{
    if (item == XItem::ChannelMode)
        return QString::number(mode_);
    if (item == XItem::Celsius)
        return celsius_ ? QStringLiteral("-1") : QStringLiteral("0");
    const TSetChannelModel *channel = ChannelOfItem(item);
    return channel != nullptr ? channel->GetItemText(item) : QString();
}

void TSetChannelsModel::SetItemText(int item, const QString &text)
{
    if (item == XItem::ChannelMode) {
        mode_ = IntOf(text);
        Recount();
    } else if (item == XItem::Celsius) {
        celsius_ = ParseBool(text).value_or(true);
        for (const auto &channel : channels_)
            channel->SetCelsius(celsiusSize_ > 0, celsius_);
    } else if (TSetChannelModel *channel = ChannelOfItem(item)) {
        channel->SetItemText(item, text);
    }
    UpdateVisible();
}

QString TSetChannelsModel::FirstNonPlainEdit() const
{
    for (const auto &channel : channels_) {
        const QString control = channel->FirstNonPlainEdit();
        if (!control.isEmpty())
            return channel->Name() + QLatin1Char('.') + control;
    }
    return {};
}

std::vector<const TFrameModel *> TSetChannelsModel::SubFrames() const
{
    std::vector<const TFrameModel *> frames;
    for (const auto &channel : channels_)
        frames.push_back(channel.get());
    return frames;
}

void TSetChannelsModel::UpdateVisible()
{
    group_.Visible = false;
    for (const auto &channel : channels_)
        group_.Visible = group_.Visible || channel->Visible();
    find_.Visible = clear_.Visible = group_.Visible;
    find_.Enabled = false;
}
