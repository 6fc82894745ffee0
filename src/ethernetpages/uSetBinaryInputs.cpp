/*
 * Models the binary-input page as five per-input frames of seven items each, under a parent that
 * forwards item numbers and sends the firmware version and device type to every input. Each input
 * rebuilds its type and alarm-condition lists whenever the flood-detector state or the raw type
 * changes. The flood detector applies to input 1 only, for one model and from one firmware version
 * on. The captions of the two state-description labels follow the same rebuild, and the rows and
 * labels that depend on it follow the Enabled check.
 */
#include "ethernetpages/uSetBinaryInputs.h"

#include "ethernet/uXPortSens.h"
#include "ethernetpages/uFrameRows.h"
#include "shell/uErrors.h"

#include <QCoreApplication>

using namespace FrameRows;

namespace {

// The unit's texts, translated under the context "TfSetBinaryInput".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TfSetBinaryInput)
};

constexpr quint32 FloodDetectorFrom = 0x04050802;
constexpr quint32 LongDelaysFrom = 0x04050764;
const QString FloodModel = QStringLiteral("Q0168");
constexpr int NameLength = 14;
constexpr int StateTextLength = 8;
constexpr int DelayMax = 4500;
constexpr int LongDelayMax = 30000;

std::vector<TFrameRow> InputRows(int number)
{
    // Items of input n, counted from FirstItem: +0 alarm condition, +1 delay, +2 enabled, +3 type,
    // +4 name, +5 and +6 the high and low state texts. The table lists them in page order, not
    // item order.
    const int first = TSetBinaryInputModel::FirstItem(number);
    const int enabled = first + 2;
    return {
        Check(enabled, "chbAllowed", TTexts::tr("Enabled")),
        List(first + 3, "cbInputType", {}, 0, 1, While(enabled)),
        List(first, "cbAlarmOn", {}, 0, 1, While(enabled)),
        Number(first + 1, "pbneAlarmTimeDelay", 0, DelayMax, 0, While(enabled)),
        Text(first + 4, "eName", NameLength, While(enabled)),
        Text(first + 5, "eHighDescription", StateTextLength, While(enabled)),
        Text(first + 6, "eLowDescription", StateTextLength, While(enabled)),
    };
}

} // namespace

TSetBinaryInputModel::TSetBinaryInputModel(const bool &setupAllowed, int number)
    : TFrameModel(setupAllowed, QStringLiteral("fSetBinaryInput%1").arg(number), InputRows(number)), number_(number)
{
    controls_.Add(QStringLiteral("lHighDescription"), &high_);
    controls_.Add(QStringLiteral("lLowDescription"), &low_);
    // Forcing fills the lists at once. With version 0 and no model the input is no flood detector,
    // so the dry and voltage contact types are listed.
    Rebuild(true, 0, 0, modelName_);
}

bool TSetBinaryInputModel::Flood(quint32 version, const QString &modelName) const
{
    return number_ == 1 && version >= FloodDetectorFrom && modelName == FloodModel;
}

void TSetBinaryInputModel::Rebuild(bool force, quint32 newVersion, int newType, const QString &newModelName)
{
    // flood is computed from the proposed version and model while FloodDetector() still reads the
    // stored ones. Callers must therefore store the new values only after this call.
    const bool flood = Flood(newVersion, newModelName);
    TComboBoxView &types = StateOf(TypeItem())->List;
    TComboBoxView &alarms = StateOf(FirstItem(number_))->List;
    // The alarm condition is read before the lists change and re-selected afterwards in the new
    // list, which always holds objects 0, 1 and 2. An input alarming on state 2 therefore keeps 2
    // across a type change.
    const int alarmOn = alarms.SelectedObject(0);
    if (force || flood != FloodDetector() || newType != rawType_) {
        rawType_ = newType;
        // The flood list's single entry carries the raw type as its object, so selecting it keeps
        // rawType_ as the chosen type.
        types.Items = flood ? QList<TComboItem>{{TTexts::tr("Flood detector FW-26"), rawType_}}
                            : QList<TComboItem>{{TTexts::tr("Dry contact"), 0}, {TTexts::tr("Voltage contact"), 1}};
        SelectListValue(types, rawType_, flood ? rawType_ : 0);
        const int type = types.SelectedObject(0);
        alarms.Items = {{TTexts::tr("Disabled"), 0}};
        if (flood) {
            alarms.Items << TComboItem{TTexts::tr("Dry state"), 1} << TComboItem{TTexts::tr("Flood state"), 2};
            high_.Caption = TTexts::tr("Flood state description:");
            low_.Caption = TTexts::tr("Dry state description:");
        } else if (type == 1) {
            alarms.Items << TComboItem{TTexts::tr("Low voltage"), 1} << TComboItem{TTexts::tr("High voltage"), 2};
            high_.Caption = TTexts::tr("High voltage description:");
            low_.Caption = TTexts::tr("Low voltage description:");
        } else {
            alarms.Items << TComboItem{TTexts::tr("Open state"), 1} << TComboItem{TTexts::tr("Closed state"), 2};
            high_.Caption = TTexts::tr("Closed state description:");
            low_.Caption = TTexts::tr("Open state description:");
        }
        SelectListValue(alarms, alarmOn, 0);
    }
}

int TSetBinaryInputModel::ItemSize(int item) const
{
    if (item == XItem::FirmwareVersion)
        return version_.Size;
    if (item == XItem::DeviceType)
        return modelSize_;
    return TFrameModel::ItemSize(item);
}

void TSetBinaryInputModel::SetItemSize(int item, int size)
{
    if (item == XItem::FirmwareVersion)
        version_.Size = size;
    else if (item == XItem::DeviceType)
        modelSize_ = size;
    else
        TFrameModel::SetItemSize(item, size);
}

QString TSetBinaryInputModel::GetItemText(int item) const
{
    if (item == XItem::FirmwareVersion)
        return version_.Text;
    if (item == XItem::DeviceType)
        return modelName_;
    return TFrameModel::GetItemText(item);
}

void TSetBinaryInputModel::SetItemText(int item, const QString &text)
{
    if (item == XItem::FirmwareVersion) {
        const quint32 before = version_.Version;
        // A version that Take rejects changes nothing and skips the relayout.
        if (!version_.Take(text))
            return;
        if (version_.Family4()) {
            const int max = version_.Version < LongDelaysFrom ? DelayMax : LongDelayMax;
            TRowState &delay = *StateOf(FirstItem(number_) + 1);
            // The row's limit and its view's range both get the new maximum.
            delay.Row.Max = max;
            delay.Number.Range.Max = max;
        }
        const quint32 after = version_.Version;
        // The old version is put back for the Rebuild call so that Rebuild compares the new flood
        // state with the old one; the new version is stored afterwards.
        version_.Version = before;
        Rebuild(false, after, rawType_, modelName_);
        version_.Version = after;
    } else if (item == XItem::DeviceType) {
        if (text == modelName_)
            return;
        // Rebuild runs before modelName_ takes the new text, for the same comparison.
        Rebuild(false, version_.Version, rawType_, text);
        modelName_ = text;
    } else if (item == TypeItem()) {
        bool ok = false;
        const int type = text.trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        // quint8 keeps the low byte, so 257 becomes 1. Text that is no integer throws
        // EConvertError and changes nothing.
        Rebuild(false, version_.Version, quint8(type), modelName_);
    } else {
        TFrameModel::SetItemText(item, text);
        // The base handles every other item, and this path returns before the Relayout below.
        return;
    }
    Relayout();
}

void TSetBinaryInputModel::UserChanged(TRowState &state)
{
    // A type pick changes the alarm list and the state captions at once.
    if (state.Row.Item == TypeItem())
        Rebuild(false, version_.Version, state.List.SelectedObject(0), modelName_);
}

void TSetBinaryInputModel::AfterLayout()
{
    // Each description label shows only when its text item has a size. Both labels are enabled by
    // the same Enabled check as the rows.
    high_.Visible = StateOf(FirstItem(number_) + 5)->Size > 0;
    low_.Visible = StateOf(FirstItem(number_) + 6)->Size > 0;
    high_.Enabled = low_.Enabled = Holds(While(FirstItem(number_) + 2));
}

TSetBinaryInputsModel::TSetBinaryInputsModel(const bool &setupAllowed)
    : TFrameModel(setupAllowed, QStringLiteral("fSetBinaryInputs"), {})
{
    for (int n = 1; n <= 5; ++n)
        inputs_[size_t(n - 1)] = std::make_unique<TSetBinaryInputModel>(setupAllowed, n);
}

TSetBinaryInputModel *TSetBinaryInputsModel::InputOf(int item) const
{
    if (item < 2 || item > 36)
        return nullptr;
    // Inputs are 7 items apart, starting at item 2. For example, item 20 gives (20-2)/7 = 2, which
    // is input 3; its first item is 16, so 20 is its name.
    return inputs_[size_t((item - 2) / 7)].get();
}

int TSetBinaryInputsModel::ItemSize(int item) const
{
    if (item == XItem::FirmwareVersion || item == XItem::DeviceType)
        return inputs_[0]->ItemSize(item);
    const TSetBinaryInputModel *input = InputOf(item);
    return input != nullptr ? input->ItemSize(item) : 0;
}

void TSetBinaryInputsModel::SetItemSize(int item, int size)
{
    if (item == XItem::FirmwareVersion || item == XItem::DeviceType) {
        for (const auto &input : inputs_)
            input->SetItemSize(item, size);
    } else if (TSetBinaryInputModel *input = InputOf(item)) {
        input->SetItemSize(item, size);
    }
    UpdateVisible();
}

QString TSetBinaryInputsModel::GetItemText(int item) const
{
    if (item == XItem::FirmwareVersion || item == XItem::DeviceType)
        return inputs_[0]->GetItemText(item);
    const TSetBinaryInputModel *input = InputOf(item);
    return input != nullptr ? input->GetItemText(item) : QString();
}

void TSetBinaryInputsModel::SetItemText(int item, const QString &text)
{
    if (item == XItem::FirmwareVersion || item == XItem::DeviceType) {
        for (const auto &input : inputs_)
            input->SetItemText(item, text);
    } else if (TSetBinaryInputModel *input = InputOf(item)) {
        input->SetItemText(item, text);
    }
    UpdateVisible();
}

QString TSetBinaryInputsModel::FirstNonPlainEdit() const
{
    for (const auto &input : inputs_) {
        const QString control = input->FirstNonPlainEdit();
        if (!control.isEmpty())
            return input->Name() + QLatin1Char('.') + control;
    }
    return {};
}

std::vector<const TFrameModel *> TSetBinaryInputsModel::SubFrames() const
{
    std::vector<const TFrameModel *> frames;
    for (const auto &input : inputs_)
        frames.push_back(input.get());
    return frames;
}

void TSetBinaryInputsModel::UpdateVisible()
{
    group_.Visible = false;
    for (const auto &input : inputs_)
        group_.Visible = group_.Visible || input->Visible();
}
