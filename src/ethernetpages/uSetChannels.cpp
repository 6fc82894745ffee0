/*
 * Models the channel setup page. Five channel frames hold enabled and name rows plus probe, ROM
 * code and quantity-choice items of their own, and five move frames sit beside them, under a
 * parent that routes items, holds the channel mode and the shared Celsius item, and runs the probe
 * search. Quantity picks, probe changes, swaps and clones end in QuantityPicked, which reports a
 * quantity pair through OnSelectQuantity, and in UpdateVisible, which rebuilds the clone lists,
 * the move frames' neighbours and the page's visibility. A swap or clone copies a whole
 * TChannelSetup and compares it with the old one.
 */
#include "ethernetpages/uSetChannels.h"

#include "ethernet/uXPortConvert.h"
#include "ethernet/uXPortSens.h"
#include "ethernetpages/uFrameRows.h"
#include "shell/uErrors.h"

#include <QCoreApplication>

using namespace FrameRows;

namespace {

// The unit's texts, translated under the context "TfSetChannel".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TfSetChannel)
};

constexpr int AllChannelsMode = 238;
const QString NoProbe = QStringLiteral("00 00 00 00 00 00 00 00");

int IntOf(const QString &text)
{
    bool ok = false;
    // The whole trimmed text must be an integer; otherwise EConvertError is thrown before any
    // member changes.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QString SensorText(int probeType)
{
    switch (probeType) {
    case 0: return TTexts::tr("none");
    case 1: return TTexts::tr("temperature");
    case 2: return TTexts::tr("humidity+temperature");
    default: return TTexts::tr("unknown");
    }
}

QList<TComboItem> QuantityItems(int type, bool allowFahrenheit)
{
    const QString temperature = TTexts::tr("Temperature");
    QList<TComboItem> items;
    // The objects are the choice values: type 1 lists °C as 0 and °F as 1, and type 2 lists
    // humidity as 0, °C as 1 and °F as 2. °F appears only when allowed. Any other type gives an
    // empty list, which AfterLayout hides.
    if (type == 1) {
        items << TComboItem{temperature + QStringLiteral(" [°C]"), 0};
        if (allowFahrenheit)
            items << TComboItem{temperature + QStringLiteral(" [°F]"), 1};
    } else if (type == 2) {
        items << TComboItem{TTexts::tr("Relative humidity") + QStringLiteral(" [%]"), 0}
              << TComboItem{temperature + QStringLiteral(" [°C]"), 1};
        if (allowFahrenheit)
            items << TComboItem{temperature + QStringLiteral(" [°F]"), 2};
    }
    return items;
}

} // namespace

TSetChannelModel::TSetChannelModel(const bool &setupAllowed, int number)
    : TFrameModel(
          setupAllowed, QStringLiteral("fSetChannel%1").arg(number),
          {Check(EnabledItem(number), "chbAllowed", TTexts::tr("Channel enabled")), Text(NameItem(number), "eName")}),
      number_(number)
{
    rom_.Caption = NoProbe;
    sensor_.Caption = SensorText(0);
    romCaption_.Caption = TTexts::tr("ROM code:");
    sensorCaption_.Caption = TTexts::tr("Sensor:");
    quantityCaption_.Caption = TTexts::tr("Quantity:");
    controls_.Add(QStringLiteral("lROMCodeValue"), &rom_);
    controls_.Add(QStringLiteral("lSensorValue"), &sensor_);
    controls_.Add(QStringLiteral("lROMCode"), &romCaption_);
    controls_.Add(QStringLiteral("lSensor"), &sensorCaption_);
    controls_.Add(QStringLiteral("lQuantity"), &quantityCaption_);
    // The clone list starts hidden and empty, and SetCloneable fills it.
    cloneCaption_.Visible = canClone_.Visible = clone_.Visible = false;
    controls_.Add(QStringLiteral("lCanClone"), &canClone_);
    controls_.Add(QStringLiteral("lClone"), &cloneCaption_);
    TControlHandlers cloned;
    cloned.Selected = [this](int index) {
        // Each clone entry's object is the source channel number. An index outside the list gives
        // 0, and then nothing is cloned.
        const int from = index >= 0 && index < clone_.Items.size() ? clone_.Items[index].Object : 0;
        return from > 0 && OnClone ? OnClone(number_, from) : TPageResponse{};
    };
    controls_.Add(QStringLiteral("cbClone"), &clone_, cloned);
    TControlHandlers pick;
    pick.Selected = [this](int index) {
        quantity_.Select(index);
        const int b = quantity_.SelectedObject(0);
        // With both probe and choice items the choice itself is stored. With only the Celsius
        // item, object 0 means Celsius.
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
    // A bad number throws from IntOf before the field or the captions change.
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
    // A probe item gives its type and the stored choice, or 0 without a choice item. With no probe
    // item but a Celsius item, the type is 1 and the choice is 1 for Fahrenheit, so celsius_ false
    // gives {1, 1}, the °F entry. With neither item the result is {0, 0}.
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
    // The list is replaced only when its length or first text differs, so an unchanged list is not
    // reset. The selection is then set to the entry whose object is the choice.
    if (items.size() != quantity_.Items.size() || (!items.isEmpty() && items[0].Text != quantity_.Items[0].Text))
        quantity_.Items = items;
    quantity_.ItemIndex = quantity_.IndexOfObject(choice);
}

bool TSetChannelModel::ClearProbe()
{
    // False means nothing changed: there is no ROM item, or the channel already has no probe.
    if (romSize_ == 0 || rom_.Caption == NoProbe)
        return false;
    rom_.Caption = NoProbe;
    // The type and choice are reset only where a probe item holds a nonzero type.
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

namespace {

// A probe of another type keeps the channel's temperature unit where it can:
// a humidity probe's °F temperature becomes the temperature probe's °F and
// back.
int ChoiceAfterProbeChange(int oldType, int newType, int oldChoice)
{
    // For example, °C on a temperature probe (type 1, choice 0) becoming a humidity probe gives
    // choice 1, its °C. Any other switch falls back to 0.
    if (newType == 1)
        return oldType == 2 && oldChoice == 2 ? 1 : 0;
    if (newType == 2 && oldType == 1)
        return oldChoice == 0 ? 1 : (oldChoice == 1 ? 2 : 0);
    return 0;
}

} // namespace

bool TSetChannelModel::TakeProbe(const TProbeEntry &probe, bool &typeChanged)
{
    typeChanged = false;
    // A probe with the current ROM is no change. The ROM is taken even when the type stays, and
    // typeChanged is set only with a probe item and a new type.
    if (romSize_ == 0 || rom_.Caption == probe.Rom)
        return false;
    rom_.Caption = probe.Rom;
    if (probeSize_ > 0 && probe.Type != probeType_) {
        if (choiceSize_ > 0)
            choice_ = ChoiceAfterProbeChange(probeType_, probe.Type, choice_);
        probeType_ = probe.Type;
        sensor_.Caption = SensorText(probeType_);
        typeChanged = true;
        RefreshQuantities();
    }
    Relayout();
    return true;
}

// The quantity fields are compared on their own so that ChannelChanged reports a new quantity only
// when these differ.
bool TChannelSetup::SameQuantity(const TChannelSetup &o) const
{
    return ProbeSize == o.ProbeSize && ProbeType == o.ProbeType && ChoiceSize == o.ChoiceSize && Choice == o.Choice &&
           CelsiusPresent == o.CelsiusPresent && Celsius == o.Celsius;
}

bool TChannelSetup::SameOthers(const TChannelSetup &o) const
{
    return RomSize == o.RomSize && Rom == o.Rom && EnabledSize == o.EnabledSize && Enabled == o.Enabled &&
           NameSize == o.NameSize && Name == o.Name;
}

TChannelSetup TSetChannelModel::Setup() const
{
    const TRowState &enabled = *StateOf(EnabledItem(number_));
    const TRowState &name = *StateOf(NameItem(number_));
    // The values go in TChannelSetup's order: the quantity fields, the ROM, then the enabled and
    // name rows, each size before its value.
    return {probeSize_,   probeType_,   choiceSize_,           choice_,   celsiusPresent_, celsius_, romSize_,
            rom_.Caption, enabled.Size, enabled.Check.Checked, name.Size, name.Text.Text};
}

void TSetChannelModel::TakeSetup(const TChannelSetup &setup)
{
    probeSize_ = setup.ProbeSize;
    probeType_ = setup.ProbeType;
    choiceSize_ = setup.ChoiceSize;
    choice_ = setup.Choice;
    celsiusPresent_ = setup.CelsiusPresent;
    celsius_ = setup.Celsius;
    romSize_ = setup.RomSize;
    rom_.Caption = setup.Rom;
    TRowState &enabled = *StateOf(EnabledItem(number_));
    enabled.Size = setup.EnabledSize;
    enabled.Check.Checked = setup.Enabled;
    TRowState &name = *StateOf(NameItem(number_));
    name.Size = setup.NameSize;
    name.Text.Text = setup.Name;
    sensor_.Caption = SensorText(probeType_);
    RefreshQuantities();
    Relayout();
}

void TSetChannelModel::SetCloneable(const QList<int> &numbers)
{
    QList<TComboItem> items;
    for (int n : numbers)
        items << TComboItem{QString::number(n), n};
    // An unchanged list keeps what the user is looking at.
    bool same = items.size() == clone_.Items.size();
    for (qsizetype i = 0; same && i < items.size(); ++i)
        same = items[i].Object == clone_.Items[i].Object;
    if (!same) {
        // A changed list clears the selection, so no source stays picked.
        clone_.Items = items;
        clone_.ItemIndex = -1;
    }
    Relayout();
}

void TSetChannelModel::AfterLayout()
{
    romCaption_.Visible = rom_.Visible = active_ && romSize_ > 0;
    sensorCaption_.Visible = sensor_.Visible = active_ && probeSize_ > 0;
    // With a probe item, the quantity list hides for no probe (0) or a type above 2. Without a
    // probe item it depends only on the list check below.
    quantityCaption_.Visible = quantity_.Visible = active_ && !(probeSize_ > 0 && (probeType_ == 0 || probeType_ > 2));
    bool any = romCaption_.Visible || sensorCaption_.Visible;
    for (TRowState &state : rows_) {
        // Rows hidden by the base stay hidden, and an inactive channel hides all of them.
        state.View().Visible = state.View().Visible && active_;
        any = any || state.View().Visible;
    }
    // Nothing to choose from shows no list.
    quantityCaption_.Visible = quantity_.Visible = quantity_.Visible && !quantity_.Items.isEmpty();
    canClone_.Visible = cloneCaption_.Visible = clone_.Visible = !clone_.Items.isEmpty();
    // The frame shows for any visible part, so a filled clone list alone keeps it shown.
    group_.Visible = any || quantity_.Visible || clone_.Visible;
}

TSetChannelsModel::TSetChannelsModel(const bool &setupAllowed)
    : TFrameModel(setupAllowed, QStringLiteral("fSetChannels"), {})
{
    for (int n = 1; n <= 5; ++n) {
        channels_[size_t(n - 1)] = std::make_unique<TSetChannelModel>(setupAllowed, n);
        channels_[size_t(n - 1)]->OnSelectQuantity = [this](int number, int type, int choice) {
            QuantityPicked(number, type, choice);
        };
        // Swaps and clones run in the parent, which holds all five channels.
        channels_[size_t(n - 1)]->OnClone = [this](int number, int from) { return Clone(number, from); };
        moves_[size_t(n - 1)] = std::make_unique<TMoveChannelModel>(setupAllowed, n);
        moves_[size_t(n - 1)]->OnSwap = [this](int a, int b) { return Swap(a, b); };
    }
    TControlHandlers find;
    find.Clicked = [this](bool) {
        TProbeList found;
        // A failed search has told the user why and changes nothing.
        if (!findProbes_ || !findProbes_(found))
            return TPageResponse{};
        return TakeProbes(found) ? Changed() : TPageResponse{};
    };
    controls_.Add(QStringLiteral("btnFindProbes"), &find_, find);
    TControlHandlers clear;
    clear.Clicked = [this](bool) {
        bool changed = false;
        for (const auto &channel : channels_) {
            if (channel->ClearProbe()) {
                changed = true;
                const auto [type, choice] = channel->QuantityChoice();
                // The channel number is the last character of the frame name fSetChannelN.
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
    // Maps a probe type and choice to the pair sent through OnSelectQuantity. Type 0 gives {0, 0},
    // and a type-1 choice above 1 gives 0 as the second value. Any other type, or a type-2 choice
    // above 2, gives {1, 1}.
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
    // A channel without its own choice item uses the shared Celsius item when that exists, and
    // then choice 0 means Celsius.
    const bool byUnitItem = picked.ItemSize(TSetChannelModel::ChoiceItem(number)) == 0 && celsiusSize_ > 0;
    if (byUnitItem) {
        // One unit for every channel of such firmware.
        celsius_ = choice == 0;
        for (const auto &channel : channels_)
            channel->SetCelsius(true, celsius_);
    }
    const auto [quantity, unit] = QuantityOf(type, choice);
    for (int n = 1; n <= 5; ++n) {
        // With the shared item, every channel is told the picked channel's pair; otherwise only
        // the picked channel is told.
        if ((n == number || byUnitItem) && OnSelectQuantity)
            OnSelectQuantity(n, quantity, unit);
    }
}

TSetChannelModel *TSetChannelsModel::ChannelOfItem(int item) const
{
    if (item < 40 || item > 83)
        return nullptr;
    // Channels are 9 items apart, starting at item 40; for example, item 49 gives (49-40)/9 = 1,
    // which is channel 2. Only offsets 0 and 4 to 7 from that channel's enabled item belong to it,
    // and others give null.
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

// With the mode item present and set to 238 all five channels count; otherwise the clamped channel
// count decides.
int TSetChannelsModel::EffectiveCount() const { return modeSize_ > 0 && mode_ == AllChannelsMode ? 5 : channelCount_; }

void TSetChannelsModel::SetProbeFinder(std::function<bool(TProbeList &found)> finder)
{
    findProbes_ = std::move(finder);
    // UpdateVisible refreshes find_.Enabled for the new finder.
    UpdateVisible();
}

bool TSetChannelsModel::TakeProbes(const TProbeList &found)
{
    TProbeList current;
    for (int n = 1; n <= EffectiveCount(); ++n)
        current.append(Channel(n).Probe());
    // merged has one entry per counted channel, so merged[n - 1] exists for each n below.
    const TProbeList merged = MergeProbes(found, current);
    bool changed = false;
    for (int n = 1; n <= EffectiveCount(); ++n) {
        bool typeChanged = false;
        if (!Channel(n).TakeProbe(merged[n - 1], typeChanged))
            continue;
        changed = true;
        if (typeChanged) {
            const auto [type, choice] = Channel(n).QuantityChoice();
            // Only a new probe type can change the quantity, so only then is it reported.
            QuantityPicked(n, type, choice);
        }
    }
    UpdateVisible();
    return changed;
}

TPageResponse TSetChannelsModel::ChannelChanged(int number, const TChannelSetup &old)
{
    const TChannelSetup now = Channel(number).Setup();
    if (!now.SameQuantity(old)) {
        const auto [type, choice] = Channel(number).QuantityChoice();
        QuantityPicked(number, type, choice);
    }
    // A new quantity is a setting like any other.
    return now.SameQuantity(old) && now.SameOthers(old) ? TPageResponse{} : Changed();
}

TPageResponse TSetChannelsModel::Swap(int a, int b)
{
    // Equal or out-of-range numbers return an empty response and change nothing.
    if (a == b || a < 1 || b < 1 || a > 5 || b > 5)
        return {};
    // Both setups are read before either is written. Each channel is then compared with its own
    // old setup.
    const TChannelSetup setupA = Channel(a).Setup();
    const TChannelSetup setupB = Channel(b).Setup();
    Channel(a).TakeSetup(setupB);
    Channel(b).TakeSetup(setupA);
    TPageResponse response = ChannelChanged(a, setupA);
    response.Merge(ChannelChanged(b, setupB));
    UpdateVisible();
    return response;
}

TPageResponse TSetChannelsModel::Clone(int number, int from)
{
    if (number == from || number < 1 || from < 1 || number > 5 || from > 5)
        return {};
    const TChannelSetup old = Channel(number).Setup();
    // The source channel is only read; the target takes all its fields, sizes included.
    Channel(number).TakeSetup(Channel(from).Setup());
    const TPageResponse response = ChannelChanged(number, old);
    UpdateVisible();
    return response;
}

TProbeList MergeProbes(const TProbeList &found, const TProbeList &current)
{
    const qsizetype n = found.size();
    // list holds the found probes at 0..n-1 and the channels' current probes after them; the front
    // part is removed at the end.
    TProbeList list = found + current;
    std::vector<bool> placed(size_t(n), false);
    for (qsizetype i = n; i < list.size(); ++i) {
        if (list[i].Empty())
            continue;
        qsizetype same = 0;
        // A current probe that is still found keeps its channel and marks its found entry as
        // placed. A probe that is not found is emptied.
        while (same < n && found[same].Rom != list[i].Rom)
            ++same;
        if (same < n)
            placed[size_t(same)] = true;
        else
            list[i] = {EmptyRomCode(), 0}; // the probe has gone
    }
    qsizetype position = n;
    // Unplaced found probes fill the first empty channels in order. For example, found A, C with
    // current A, B, empty: B is emptied, A stays, and C takes B's slot, giving A, C, empty.
    for (qsizetype j = 0; j < n; ++j) {
        if (placed[size_t(j)] || found[j].Empty())
            continue;
        while (position < list.size() && !list[position].Empty())
            ++position;
        if (position < list.size())
            list[position++] = found[j];
        else
            list.append(found[j]); // beyond the last channel
    }
    list.remove(0, n);
    // Probes appended beyond the last channel are cut off here, so the result always has the
    // length of current.
    list.resize(current.size());
    return list;
}

void TSetChannelsModel::Recount()
{
    const int effective = EffectiveCount();
    // The first EffectiveCount channels are active and the rest inactive.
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
        // The shared Celsius unit is kept; only whether the item exists changes.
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
    // True is written as -1 and false as 0.
    if (item == XItem::Celsius)
        return celsius_ ? QStringLiteral("-1") : QStringLiteral("0");
    const TSetChannelModel *channel = ChannelOfItem(item);
    return channel != nullptr ? channel->GetItemText(item) : QString();
}

void TSetChannelsModel::SetItemText(int item, const QString &text)
{
    if (item == XItem::ChannelMode) {
        // Unlike on the alarm page, a bad mode text throws from IntOf.
        mode_ = IntOf(text);
        Recount();
    } else if (item == XItem::Celsius) {
        // Text that ParseBool cannot read counts as Celsius.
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
    for (const auto &move : moves_)
        frames.push_back(move.get());
    return frames;
}

// The channels' clone lists, then the move frames beside the shown
// channels with their nearest shown neighbours, then the frame.
void TSetChannelsModel::UpdateVisible()
{
    for (const auto &channel : channels_) {
        QList<int> cloneable;
        // Sources are offered only to an active channel that has a probe item but no probe. Its
        // sources are every other active channel with a type 1 or 2 probe.
        if (channel->Active() && channel->HasProbeItem() && channel->ProbeType() == 0) {
            for (const auto &other : channels_) {
                if (other != channel && other->Active() && other->HasProbeItem() &&
                    (other->ProbeType() == 1 || other->ProbeType() == 2))
                    cloneable << int(&other - &channels_[0]) + 1;
            }
        }
        // Clone lists come first because a filled list can make a channel frame visible, and the
        // neighbour search below reads that visibility.
        channel->SetCloneable(cloneable);
    }
    for (int n = 1; n <= 5; ++n) {
        int previous = n - 1;
        while (previous > 0 && !Channel(previous).Visible())
            --previous;
        int next = n + 1;
        while (next <= 5 && !Channel(next).Visible())
            ++next;
        // A neighbour past either end becomes 0. With only channels 2 and 4 visible, channel 2
        // gets previous 0 and next 4.
        Move(n).SetNeighbours(Channel(n).Visible(), previous, next <= 5 ? next : 0);
    }
    group_.Visible = false;
    for (const auto &channel : channels_)
        group_.Visible = group_.Visible || channel->Visible();
    find_.Visible = clear_.Visible = group_.Visible;
    // The find button is enabled only while a finder is set.
    find_.Enabled = bool(findProbes_);
}
