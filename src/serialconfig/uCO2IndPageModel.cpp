/*
 * Models the CO2 traffic-light settings. The constructor gives both threshold edits a 1 to 10000
 * ppm range without decimals and registers the controls, the checkbox going to chEnCO2IndClick.
 * LayoutCO2Page with fill decides visibility and loads the thresholds from Image2, a zero yellow
 * threshold meaning off; every call then enables the edits from the checkbox. StoreThresholds
 * writes back only while the controls are shown.
 */
#include "serialconfig/uCO2IndPageModel.h"

#include "serialconfig/uRegisterMap.h"

#include <QCoreApplication>

namespace {

constexpr int FirstLightSignalFirmware = 250;
constexpr TNumRange ThresholdRangePpm{1, 10000};
// What the edits offer while the light signals are off.
constexpr double DefaultYellowPpm = 800;
constexpr double DefaultRedPpm = 1200;

// The unit's texts, translated under the context "TCO2IndPageModel".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TCO2IndPageModel)
};

} // namespace

TCO2IndPageModel::TCO2IndPageModel(const TSerialPageContext &context) : TPageModel(context.SetupAllowed), ctx_(context)
{
    enabled_.Caption = TTexts::tr("Enabled");
    for (TNumEditView *edit : {&yellow_, &red_}) {
        edit->Range = ThresholdRangePpm;
        edit->Decimals = 0;
    }
    controls_.Add(QStringLiteral("tabCO2Ind"), &tab_);
    controls_.Add(QStringLiteral("gbLightSignals"), &group_);
    TControlHandlers clicked;
    clicked.Clicked = [this](bool checked) { return chEnCO2IndClick(checked); };
    controls_.Add(QStringLiteral("chEnCO2Ind"), &enabled_, clicked);
    controls_.Add(QStringLiteral("pbneCO2Yellow"), &yellow_, NumEditRule(yellow_));
    controls_.Add(QStringLiteral("pbneCO2Red"), &red_, NumEditRule(red_));
}

void TCO2IndPageModel::LayoutCO2Page(bool fill)
{
    if (fill) {
        // All five controls share this visibility, which also gates StoreThresholds through
        // LightSignalsShown; e.g. firmware 249 hides them whatever the other conditions are.
        const bool shown = ctx_.SetupAllowed && ctx_.MspConnected && ctx_.Modbus() &&
                           ctx_.FirmwareNumber >= FirstLightSignalFirmware && ctx_.HasCO2();
        for (TControlView *view : {static_cast<TControlView *>(&tab_), static_cast<TControlView *>(&group_),
                                   static_cast<TControlView *>(&enabled_), static_cast<TControlView *>(&yellow_),
                                   static_cast<TControlView *>(&red_)})
            view->Visible = shown;
        const quint16 yellow = ImageWord(Reg::CO2YellowLedPpm, ctx_.Image2);
        enabled_.Checked = yellow != 0;
        // While off, the edits offer 800 and 1200 ppm instead of the stored zero, so checking the
        // box starts from those values.
        yellow_.Value = yellow != 0 ? yellow : DefaultYellowPpm;
        // The red register is read only when the yellow one says the signals are on.
        red_.Value = yellow != 0 ? ImageWord(Reg::CO2RedLedPpm, ctx_.Image2) : DefaultRedPpm;
    }
    yellow_.Enabled = enabled_.Checked;
    red_.Enabled = enabled_.Checked;
}

TPageResponse TCO2IndPageModel::chEnCO2IndClick(bool checked)
{
    enabled_.Checked = checked;
    // A relayout without fill only re-enables the edits and keeps the values the user sees.
    LayoutCO2Page(false);
    return UserChange(ctx_.SetupAllowed);
}

void TCO2IndPageModel::StoreThresholds(TSegmentImage &image2) const
{
    if (!LightSignalsShown())
        return;
    // Unchecking writes 0 to the yellow register, which is how off is recorded; the red register
    // is then left as it was.
    SetImageWord(Reg::CO2YellowLedPpm, image2, enabled_.Checked ? UnsignedRegister(yellow_.Value) : 0);
    if (enabled_.Checked)
        SetImageWord(Reg::CO2RedLedPpm, image2, UnsignedRegister(red_.Value));
}
