#pragma once

#include "serialconfig/uConfigPageModel.h"
#include "serialconfig/uPageViews.h"
#include "serialconfig/uRegisterMap.h"
#include "serialconfig/uSerialPageContext.h"

#include <array>
#include <functional>

// The Relay page of a keypad-generation transmitter: what each of its two
// relays follows, when it closes and opens, what it does on a measurement
// error, the internal acoustic indication and, behind an Ethernet module,
// the warning messages on relay events.
//
// Controls per relay n (objectNames): gbRelay n; cbRe n Quan; the error row
// pRe n Error with cbRe n Error; the measured condition row pRe n Measured
// with cbRe n Cond, pbneRe n Value, lRe n ValueU, pbneRe n Delay,
// pbneRe n Hyst, lRe n HystU; the binary condition row pRe n Binary with
// cbRe n BinCond, pbneRe n BinDelay and the input's LED iRe n Led; the far
// control text lRe n Far; chRe n Acoustic, chRe n WarnClose, chRe n WarnOpen.
// Page-wide: tabRelay, the group gbAcoustic with chEscDeactivate.
class TRelayPageModel final : public TPageModel {
public:
    static constexpr int RelayCount = 2;

    TRelayPageModel(const TSerialPageContext &context, const TConfigPageModel &config);

    // Direct register writes (far relay control); raises on failure.
    std::function<void(quint16 address, quint16 value)> WriteRegister;

    // With fill, rebuilds the lists and loads the page from the images and
    // the record; without, follows the computed quantity and the relays'
    // choices.
    void LayoutRelayPage(bool fill);

    // User actions.
    TPageResponse cbReQuanSelect(int relay, int index);

    // The quantity type the relay follows (0 when hidden or none).
    int RelayQuantity(int relay) const;

    // What Save Changes stores: each bit or value comes from a control that
    // is shown; hidden controls leave the image as read.
    void StoreUnitBits(TUnitWord &word) const;
    void StoreRelayBits(TRelayInputWord &word) const;
    void StoreRelayValues(TSegmentImage &image2) const;
    void StoreRecordItems(TXPortSens &record) const;

private:
    enum class TKind { None, Measured, Binary, Far };
    struct TRelay {
        TContainerView Group;
        TComboBoxView Quan;
        TContainerView ErrorRow;
        TComboBoxView Error;
        TContainerView MeasuredRow;
        TComboBoxView Condition;
        TNumEditView Value;
        TLabelView ValueUnit;
        TNumEditView Delay;
        TNumEditView Hysteresis;
        TLabelView HystUnit;
        TContainerView BinaryRow;
        TComboBoxView BinCondition;
        TNumEditView BinDelay;
        TLabelView Led;
        TLabelView FarText;
        TCheckBoxView Acoustic;
        TCheckBoxView WarnClose;
        TCheckBoxView WarnOpen;
        int ComputedEntry = -1; // the position of the computed entry, -1 none
    };

    void RegisterControls();
    void RegisterRelay(int n);
    TRelay &Relay(int relay);
    const TRelay &Relay(int relay) const;
    TKind KindOf(const TRelay &relay) const;

    void BuildQuantityItems(TRelay &relay) const;
    void RenameComputedEntry(TRelay &relay, quint8 computed) const;
    void LoadRelay(int n, TRelay &relay);
    void ShowQuantity(TRelay &relay, int quantity, bool fill, int n) const;
    void LayoutVisibility();
    void LayoutRelayVisibility(TRelay &relay, bool acoustic);
    bool HasAcousticIndication() const;
    bool FarControlRefused() const;
    void ShowRefusal() const;

    const TSerialPageContext &ctx_;
    const TConfigPageModel &config_;
    TContainerView tab_;
    TContainerView acousticGroup_;
    TCheckBoxView escDeactivate_;
    std::array<TRelay, RelayCount> relays_;
};
