#pragma once

#include "serialconfig/uPageViews.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// One settings frame of an Ethernet sensor without a window: the controls
// bound to the record's items, a row per item (control, caption, kind,
// range, length rule, enabling), the item's size deciding what is shown and
// the controls holding the values as the record's item texts read them.
//
// The frame protocol: ItemSize, SetItemSize, GetItemText and SetItemText
// (silent: only the user's own changes enable saving). Caption labels are the
// form's: a label whose buddy is a row's control follows it.

enum class TFrameKind : quint8 {
    Check,  // Boolean, "-1" or "0"
    Text,   // a text edit
    Number, // a whole-number spin
    IP,     // an IP address edit
    List,   // a drop-down list of values
};

// A condition of enabling: it holds while the item is absent or its Boolean
// reads Want.
struct TEnableRule {
    int Item = -1;
    bool Want = true;
};
using TEnableRules = std::array<TEnableRule, 2>;

// Text length rules besides a fixed length.
constexpr int LengthSizeLessOne = -1; // one byte of the field is its zero
constexpr int LengthWholeSize = -2;   // a field without a zero

struct TFrameRow {
    int Item = -1;
    QString Control;
    TFrameKind Kind = TFrameKind::Check;
    int MaxLength = LengthSizeLessOne; // Text
    int Min = 0;                       // Number
    int Max = 0;
    int Default = 0;           // Number, List: the value held at start
    int Decimals = 0;          // Number: places of the value's text
    QList<TComboItem> Entries; // List
    int Unit = 1;              // List: the item holds the entry's value / Unit
    TEnableRules EnabledBy{};
    QString Caption; // Check: the box's own caption
};

// A button of the frame: shown with the frame, enabled by its rules.
struct TFrameButton {
    QString Control;
    TEnableRules EnabledBy{};
    bool Allowed = true;
};

class TFrameModel : public TPageModel {
public:
    TFrameModel(const bool &setupAllowed, QString name, std::vector<TFrameRow> rows,
                std::vector<TFrameButton> buttons = {});
    virtual ~TFrameModel() = default;

    // "fSetGeneral", "fSetNetwork" ...
    const QString &Name() const { return name_; }

    // The frame protocol. A text that is not a number or Boolean where the
    // item needs one raises EConvertError.
    virtual int ItemSize(int item) const;
    virtual void SetItemSize(int item, int size);
    virtual QString GetItemText(int item) const;
    virtual void SetItemText(int item, const QString &text);

    // A record's text the item's control cannot read (a limit kept as text
    // that is empty): the control keeps its start value, and the text goes
    // back to the record unchanged until the user changes the value.
    virtual void KeepItemText(int item, const QString &text);

    bool Visible() const { return group_.Visible; }
    // The first shown and enabled text edit whose text the module would not
    // take (IsPlainText); empty when there is none.
    virtual QString FirstNonPlainEdit() const;
    // The item's row, null when the frame does not own it.
    const TFrameRow *RowOf(int item) const;
    // The sub-frames a frame is made of (each with its own form), in order.
    virtual std::vector<const TFrameModel *> SubFrames() const { return {}; }

    // A button the program cannot serve for this device stays disabled.
    void AllowButton(const QString &control, bool allowed);

    // Fired when a numeric edit is left (the window checks the port clash
    // and the SOAP source port there).
    std::function<void(const QString &control)> OnEditExit;

protected:
    struct TRowState {
        TFrameRow Row;
        int Size = 0;
        TCheckBoxView Check;
        TTextEditView Text;
        TNumEditView Number;
        TComboBoxView List;
        // The record's text that the control could not read, written back
        // as it came until the user changes the value.
        std::optional<QString> Unread;
        TControlView &View();
    };

    TRowState *StateOf(int item);
    const TRowState *StateOf(int item) const;
    TRowState *StateOfControl(const QString &control);
    // Whether a rule's item is absent or reads as wanted.
    bool Holds(const TEnableRules &rules) const;
    bool Present(int item) const { return ItemSize(item) > 0; }
    // The held value of a check box item (false when absent).
    bool Checked(int item) const;

    // Visibility, lengths and enabling of every row, then the frame's own.
    void Relayout();
    virtual void AfterLayout() {}
    // A user change of a row's control; saving is enabled.
    virtual void UserChanged(TRowState &) {}
    TPageResponse Changed() const;

    static QString ItemTextOf(const TRowState &state);
    static void TakeItemText(TRowState &state, const QString &text);
    static void SelectListValue(TComboBoxView &list, int value, int fallback);

    TContainerView group_;
    std::vector<TRowState> rows_;
    std::vector<std::pair<TFrameButton, TControlView>> buttons_;
    const bool &setupAllowed_;

private:
    void RegisterRow(TRowState &state);
    QString name_;
};
