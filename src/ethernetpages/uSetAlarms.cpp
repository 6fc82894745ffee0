/*
 * Models the alarm settings page as five per-channel frames, each with four numeric rows (delay,
 * hysteresis, high and low limit) and unit labels, under a parent that routes item numbers to
 * them. The parent holds the channel mode and the firmware version itself. The mode and the
 * channel count decide which rows are shown, and a family-4 version sets the limit and delay
 * maxima of every row. Each item change ends in Layout, which sets each row's shown flag before
 * reading its visibility for the group and the column headings.
 */
#include "ethernetpages/uSetAlarms.h"

#include "ethernet/uXPortSens.h"
#include "ethernetpages/uFrameRows.h"

#include <QCoreApplication>

using namespace FrameRows;

namespace {

// The unit's texts, translated under the context "TfSetAlarms".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TfSetAlarms)
};

constexpr int AllChannelsMode = 238;
constexpr int LimitMin = -60;
constexpr int LimitMax = 125;
constexpr int LongLimitMax = 250;
constexpr int DelayMax = 4500;
constexpr int LongDelayMax = 30000;
constexpr quint32 LongLimitsFrom = 0x04050564;
constexpr quint32 LongDelaysFrom = 0x04050764;

TFrameRow Decimal(int item, const char *control, int min, int max)
{
    // Decimals 1 marks the rows that SetRanges treats as limits or hysteresis; the delay row keeps
    // 0.
    TFrameRow row = Number(item, control, min, max, 0);
    row.Decimals = 1;
    return row;
}

std::vector<TFrameRow> AlarmRows(int n)
{
    return {
        Number(TSetAlarmModel::DelayItem(n), "pbneTimeDelay", 0, DelayMax, 0),
        Decimal(TSetAlarmModel::HysteresisItem(n), "pbneHysteresis", 0, 100),
        Decimal(TSetAlarmModel::HighItem(n), "pbneHigh", LimitMin, LimitMax),
        Decimal(TSetAlarmModel::LowItem(n), "pbneLow", LimitMin, LimitMax),
    };
}

} // namespace

TSetAlarmModel::TSetAlarmModel(const bool &setupAllowed, int number)
    : TFrameModel(setupAllowed, QStringLiteral("fSetAlarm%1").arg(number), AlarmRows(number)), number_(number)
{
    channel_.Caption = TTexts::tr("Channel %1").arg(number);
    controls_.Add(QStringLiteral("lChannel"), &channel_);
    const char *names[] = {"lHighU", "lLowU", "lHysteresisU"};
    for (size_t i = 0; i < units_.size(); ++i) {
        units_[i].Caption = QStringLiteral("°C");
        controls_.Add(QLatin1String(names[i]), &units_[i]);
    }
}

void TSetAlarmModel::SetShown(bool shown)
{
    shown_ = shown;
    Relayout();
}

void TSetAlarmModel::SetUnitText(const QString &unit)
{
    for (TLabelView &label : units_)
        label.Caption = unit;
}

void TSetAlarmModel::SetRanges(int limitMax, int delayMax)
{
    for (TRowState &state : rows_) {
        // The delay is the only row with no decimals, so a row with decimals is a limit unless it
        // is the hysteresis, whose 0..100 range stays fixed. Only the view's range maximum is
        // changed, not the row's.
        const bool limit = state.Row.Decimals > 0 && state.Row.Control != QLatin1String("pbneHysteresis");
        if (limit)
            state.Number.Range.Max = limitMax;
        else if (state.Row.Decimals == 0)
            state.Number.Range.Max = delayMax;
    }
}

void TSetAlarmModel::AfterLayout()
{
    bool any = false;
    for (TRowState &state : rows_) {
        // A row the base layout hides stays hidden; shown_ can only hide more.
        state.Number.Visible = state.Number.Visible && shown_;
        any = any || state.Number.Visible;
    }
    const TControlView *views[] = {&StateOf(HighItem(number_))->Number, &StateOf(LowItem(number_))->Number,
                                   &StateOf(HysteresisItem(number_))->Number};
    for (size_t i = 0; i < units_.size(); ++i)
        units_[i].Visible = views[i]->Visible;
    channel_.Visible = any;
    group_.Visible = any;
}

TSetAlarmsModel::TSetAlarmsModel(const bool &setupAllowed) : TFrameModel(setupAllowed, QStringLiteral("fSetAlarms"), {})
{
    for (int n = 1; n <= 5; ++n)
        rows_[size_t(n - 1)] = std::make_unique<TSetAlarmModel>(setupAllowed, n);
    const char *names[] = {"lHigh", "lLow", "lHysteresis", "lTimeDelay"};
    const char *captions[] = {
        QT_TRANSLATE_NOOP("TfSetAlarms", "High limit"), QT_TRANSLATE_NOOP("TfSetAlarms", "Low limit"),
        QT_TRANSLATE_NOOP("TfSetAlarms", "Hysteresis"), QT_TRANSLATE_NOOP("TfSetAlarms", "Time delay")};
    for (size_t i = 0; i < headings_.size(); ++i) {
        // QT_TRANSLATE_NOOP only marks the texts for extraction; tr translates them here under the
        // same context.
        headings_[i].Caption = TTexts::tr(captions[i]);
        controls_.Add(QLatin1String(names[i]), &headings_[i]);
    }
}

TSetAlarmModel *TSetAlarmsModel::RowOfItem(int item) const
{
    if (item < 39 || item > 79)
        return nullptr;
    // Rows are 9 items apart, starting at item 39. For example, item 51 gives (51-39)/9 = 1, which
    // is row 2; its delay item is 48, so 51 is its high limit. An item between rows, such as 49,
    // has no row in that frame, and the result is null.
    TSetAlarmModel *row = rows_[size_t((item - 39) / 9)].get();
    return row->RowOf(item) != nullptr ? row : nullptr;
}

void TSetAlarmsModel::SetChannelCount(int count)
{
    channelCount_ = qBound(0, count, 5);
    Layout();
}

int TSetAlarmsModel::ItemSize(int item) const
{
    if (item == XItem::ChannelMode)
        return modeSize_;
    if (item == XItem::FirmwareVersion)
        return version_.Size;
    const TSetAlarmModel *row = RowOfItem(item);
    return row != nullptr ? row->ItemSize(item) : 0;
}

void TSetAlarmsModel::SetItemSize(int item, int size)
{
    if (item == XItem::ChannelMode) {
        modeSize_ = size;
        // Resetting the mode lets GetItemText report 0 once the mode item is gone.
        if (size == 0)
            mode_ = 0;
    } else if (item == XItem::FirmwareVersion) {
        version_.Size = size;
    } else if (TSetAlarmModel *row = RowOfItem(item)) {
        row->SetItemSize(item, size);
    }
    Layout();
}

QString TSetAlarmsModel::GetItemText(int item) const
{
    if (item == XItem::ChannelMode)
        return QString::number(mode_);
    if (item == XItem::FirmwareVersion)
        return version_.Text;
    const TSetAlarmModel *row = RowOfItem(item);
    return row != nullptr ? row->GetItemText(item) : QString();
}

void TSetAlarmsModel::SetItemText(int item, const QString &text)
{
    if (item == XItem::ChannelMode) {
        // Only the low byte is kept, so " 238 " gives 238. Text that is no integer gives 0, as
        // does any text while the mode item is absent.
        mode_ = modeSize_ > 0 ? (text.trimmed().toInt() & 0xFF) : 0;
    } else if (item == XItem::FirmwareVersion) {
        // Another family keeps the ranges as they are.
        if (version_.Take(text) && version_.Family4()) {
            // Versions below LongLimitsFrom keep limits up to 125 and later ones reach 250. Delays
            // likewise stay at 4500 below LongDelaysFrom and reach 30000 from it on.
            const int limitMax = version_.Version < LongLimitsFrom ? LimitMax : LongLimitMax;
            const int delayMax = version_.Version < LongDelaysFrom ? DelayMax : LongDelayMax;
            for (const auto &row : rows_)
                row->SetRanges(limitMax, delayMax);
        }
    } else if (TSetAlarmModel *row = RowOfItem(item)) {
        row->SetItemText(item, text);
    }
    Layout();
}

void TSetAlarmsModel::KeepItemText(int item, const QString &text)
{
    // The mode and the version are not passed on here; only row items reach a row.
    if (TSetAlarmModel *row = RowOfItem(item))
        row->KeepItemText(item, text);
}

std::vector<const TFrameModel *> TSetAlarmsModel::SubFrames() const
{
    std::vector<const TFrameModel *> frames;
    for (const auto &row : rows_)
        frames.push_back(row.get());
    return frames;
}

void TSetAlarmsModel::Layout()
{
    // Mode 238 counts only while the mode item exists; otherwise the channel count decides.
    const bool all = modeSize_ > 0 && mode_ == AllChannelsMode;
    group_.Visible = false;
    for (int n = 1; n <= 5; ++n) {
        TSetAlarmModel &row = *rows_[size_t(n - 1)];
        // Each row gets its shown flag before its Visible() is read for the group.
        row.SetShown(all || n <= channelCount_);
        group_.Visible = group_.Visible || row.Visible();
    }
    const std::array<int (*)(int), 4> items = {&TSetAlarmModel::HighItem, &TSetAlarmModel::LowItem,
                                               &TSetAlarmModel::HysteresisItem, &TSetAlarmModel::DelayItem};
    for (size_t i = 0; i < headings_.size(); ++i) {
        headings_[i].Visible = false;
        for (int n = 1; n <= 5; ++n)
            headings_[i].Visible = headings_[i].Visible ||
                                   (rows_[size_t(n - 1)]->Visible() && rows_[size_t(n - 1)]->ItemSize(items[i](n)) > 0);
    }
}
