#pragma once

#include "ethernet/uXPortProbes.h"
#include "ethernetpages/uFrameModel.h"
#include "ethernetpages/uMoveChannel.h"

#include <array>
#include <functional>
#include <memory>

// Everything a channel's setup is: what a swap exchanges and a clone
// copies. A size of 0 is an item the device does not have.
struct TChannelSetup {
    int ProbeSize = 0;
    int ProbeType = 0;
    int ChoiceSize = 0;
    int Choice = 0;
    bool CelsiusPresent = false;
    bool Celsius = true;
    int RomSize = 0;
    QString Rom;
    int EnabledSize = 0;
    bool Enabled = false;
    int NameSize = 0;
    QString Name;

    // Probe type, quantity choice and temperature unit: what the channel's
    // quantity follows.
    bool SameQuantity(const TChannelSetup &other) const;
    // ROM code, enabled state and name.
    bool SameOthers(const TChannelSetup &other) const;
};

// fSetChannel1..5: the probe of one channel (ROM code and sensor kind), its
// enabled state, name and quantity; a channel without a probe may clone
// another channel's.
class TSetChannelModel final : public TFrameModel {
public:
    TSetChannelModel(const bool &setupAllowed, int number);

    static int EnabledItem(int number) { return 40 + 9 * (number - 1); }
    static int NameItem(int number) { return EnabledItem(number) + 4; }
    static int ProbeItem(int number) { return EnabledItem(number) + 5; }
    static int RomItem(int number) { return EnabledItem(number) + 6; }
    static int ChoiceItem(int number) { return EnabledItem(number) + 7; }

    int ItemSize(int item) const override;
    void SetItemSize(int item, int size) override;
    QString GetItemText(int item) const override;
    void SetItemText(int item, const QString &text) override;

    // The channel is one of the device's (channel count or mode 238).
    void SetActive(bool active);
    // Item 110 of the device: whether it exists and reads Celsius.
    void SetCelsius(bool present, bool celsius);
    // The list type and choice of the quantity list.
    std::pair<int, int> QuantityChoice() const;
    // Removes the probe; true when anything changed.
    bool ClearProbe();
    // The probe the channel holds (its ROM code and type).
    TProbeEntry Probe() const { return {rom_.Caption, probeType_}; }
    // The probe a search found for the channel. True when the ROM code
    // changed; typeChanged tells whether the probe type (and so the
    // quantity) changed with it.
    bool TakeProbe(const TProbeEntry &probe, bool &typeChanged);

    TChannelSetup Setup() const;
    void TakeSetup(const TChannelSetup &setup);
    bool Active() const { return active_; }
    bool HasProbeItem() const { return probeSize_ > 0; }
    int ProbeType() const { return probeType_; }
    // The channels whose probe this one may clone (empty: none).
    void SetCloneable(const QList<int> &numbers);

    // The user picked a quantity (list type, choice).
    std::function<void(int number, int type, int choice)> OnSelectQuantity;
    // The user picked the channel to clone.
    std::function<TPageResponse(int number, int from)> OnClone;

private:
    void AfterLayout() override;
    void RefreshQuantities();

    int number_;
    bool active_ = false;
    bool celsiusPresent_ = false;
    bool celsius_ = true;
    int probeSize_ = 0;
    int probeType_ = 0;
    int romSize_ = 0;
    int choiceSize_ = 0;
    int choice_ = 0;
    TLabelView rom_;
    TLabelView sensor_;
    TLabelView romCaption_;
    TLabelView sensorCaption_;
    TComboBoxView quantity_;
    TLabelView quantityCaption_;
    TControlView canClone_;
    TControlView cloneCaption_;
    TComboBoxView clone_;
};

// fSetChannels: the five channels with the channel mode (238: all five
// offered) and the temperature unit of firmware without quantity choices.
class TSetChannelsModel final : public TFrameModel {
public:
    explicit TSetChannelsModel(const bool &setupAllowed);

    void SetChannelCount(int count);
    TSetChannelModel &Channel(int number) const { return *channels_[size_t(number - 1)]; }
    TMoveChannelModel &Move(int number) const { return *moves_[size_t(number - 1)]; }

    int ItemSize(int item) const override;
    void SetItemSize(int item, int size) override;
    QString GetItemText(int item) const override;
    void SetItemText(int item, const QString &text) override;
    QString FirstNonPlainEdit() const override;
    std::vector<const TFrameModel *> SubFrames() const override;

    // A channel's quantity and unit code changed (the alarm rows follow).
    std::function<void(int channel, int quantityType, int unitCode)> OnSelectQuantity;
    // (quantity type, unit code) of a list type and choice.
    static std::pair<int, int> QuantityOf(int type, int choice);

    // The probe search: fills its list with the probes it found, false
    // (after reporting why) when it failed. Find Probes is enabled with one.
    void SetProbeFinder(std::function<bool(TProbeList &found)> finder);
    // The probes found given to the channels they belong to; true when a
    // channel changed.
    bool TakeProbes(const TProbeList &found);
    // Channels a and b exchange their whole setup (the move buttons and the
    // drag panels).
    TPageResponse Swap(int a, int b);
    // Channel number takes over channel from's probe and setup.
    TPageResponse Clone(int number, int from);

private:
    TSetChannelModel *ChannelOfItem(int item) const;
    void Recount();
    void QuantityPicked(int number, int type, int choice);
    void UpdateVisible();
    int EffectiveCount() const;

    std::function<bool(TProbeList &found)> findProbes_;
    // The response to a change of channel number from old to its setup now.
    TPageResponse ChannelChanged(int number, const TChannelSetup &old);

    std::array<std::unique_ptr<TSetChannelModel>, 5> channels_;
    std::array<std::unique_ptr<TMoveChannelModel>, 5> moves_;
    int channelCount_ = 0;
    int modeSize_ = 0;
    int mode_ = 0;
    int celsiusSize_ = 0;
    bool celsius_ = true;
    TControlView find_;
    TControlView clear_;
};

// The probes found merged with the channels' current ones (channels
// 1..current.size()): a channel keeps a probe still found, loses one no
// longer found, and a newly found probe goes to the first free channel
// after those filled before it. One entry per channel, in channel order.
TProbeList MergeProbes(const TProbeList &found, const TProbeList &current);
