#pragma once

#include "ethernetpages/uFrameModel.h"

#include <array>
#include <functional>
#include <memory>

// fSetChannel1..5: the probe of one channel (ROM code and sensor kind), its
// enabled state, name and quantity.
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

    // The user picked a quantity (list type, choice).
    std::function<void(int number, int type, int choice)> OnSelectQuantity;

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
    TContainerView clone_;
};

// fSetChannels: the five channels with the channel mode (238: all five
// offered) and the temperature unit of firmware without quantity choices.
class TSetChannelsModel final : public TFrameModel {
public:
    explicit TSetChannelsModel(const bool &setupAllowed);

    void SetChannelCount(int count);
    TSetChannelModel &Channel(int number) const { return *channels_[size_t(number - 1)]; }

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

private:
    TSetChannelModel *ChannelOfItem(int item) const;
    void Recount();
    void QuantityPicked(int number, int type, int choice);
    void UpdateVisible();

    std::array<std::unique_ptr<TSetChannelModel>, 5> channels_;
    int channelCount_ = 0;
    int modeSize_ = 0;
    int mode_ = 0;
    int celsiusSize_ = 0;
    bool celsius_ = true;
    TControlView find_;
    TControlView clear_;
};
