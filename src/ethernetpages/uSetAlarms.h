#pragma once

#include "ethernetpages/uFrameModel.h"
#include "ethernetpages/uSetFrames.h"

#include <array>
#include <memory>

// fSetAlarm1..5: the alarm limits, hysteresis and time delay of one channel.
class TSetAlarmModel final : public TFrameModel {
public:
    TSetAlarmModel(const bool &setupAllowed, int number);

    // The items of channel n: delay, hysteresis, high and low limit.
    static int DelayItem(int number) { return 39 + 9 * (number - 1); }
    static int HysteresisItem(int number) { return DelayItem(number) + 2; }
    static int HighItem(int number) { return DelayItem(number) + 3; }
    static int LowItem(int number) { return DelayItem(number) + 4; }

    // Whether the channel's row is offered at all (the channel count).
    void SetShown(bool shown);
    // The unit text of the channel's quantity ("°C", "%").
    void SetUnitText(const QString &unit);
    // The ranges of family-4 firmware: limits and delays grow with it.
    void SetRanges(int limitMax, int delayMax);

private:
    void AfterLayout() override;

    int number_;
    bool shown_ = false;
    TLabelView channel_;
    std::array<TLabelView, 3> units_; // high, low, hysteresis
};

// fSetAlarms: the alarm rows of the channels, with the channel mode (238:
// all five channels) and the firmware version that sets the ranges.
class TSetAlarmsModel final : public TFrameModel {
public:
    explicit TSetAlarmsModel(const bool &setupAllowed);

    void SetChannelCount(int count);
    TSetAlarmModel &Row(int number) const { return *rows_[size_t(number - 1)]; }

    int ItemSize(int item) const override;
    void SetItemSize(int item, int size) override;
    QString GetItemText(int item) const override;
    void SetItemText(int item, const QString &text) override;
    void KeepItemText(int item, const QString &text) override;
    std::vector<const TFrameModel *> SubFrames() const override;

private:
    TSetAlarmModel *RowOfItem(int item) const;
    void Layout();

    std::array<std::unique_ptr<TSetAlarmModel>, 5> rows_;
    std::array<TLabelView, 4> headings_; // high, low, hysteresis, delay
    int channelCount_ = 0;
    int modeSize_ = 0;
    int mode_ = 0;
    TVersionHolder version_;
};
