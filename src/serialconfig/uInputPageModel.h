#pragma once

#include "serialconfig/uPageViews.h"
#include "serialconfig/uRegisterMap.h"
#include "serialconfig/uSerialPageContext.h"

#include <array>

// The Input page: the three binary inputs of a keypad transmitter, their
// indicator LEDs and, behind an Ethernet module, their names, warning
// messages and delays.
//
// Controls per input n (objectNames): gbInput n; the LED row pIn n Led with
// cbIn n Led; eIn n Name, chIn n WarnClose, chIn n WarnOpen, pbneIn n Delay.
// Page-wide: tabInput.
class TInputPageModel final : public TPageModel {
public:
    static constexpr int InputCount = 3;

    explicit TInputPageModel(const TSerialPageContext &context);

    void LayoutInputPage(bool fill);

    // What Save Changes stores: the LED bits of 0x2007 from the rows shown.
    void StoreInputBits(TRelayInputWord &word) const;
    void StoreRecordItems(TXPortSens &record) const;

private:
    struct TInput {
        TContainerView Group;
        TContainerView LedRow;
        TComboBoxView Led;
        TTextEditView Name;
        TCheckBoxView WarnClose;
        TCheckBoxView WarnOpen;
        TNumEditView Delay;
    };

    void RegisterControls();
    TInput &Input(int input) { return inputs_[input - 1]; }
    const TInput &Input(int input) const { return inputs_[input - 1]; }
    void FillInput(int n, TInput &input);

    const TSerialPageContext &ctx_;
    TContainerView tab_;
    std::array<TInput, InputCount> inputs_;
};
