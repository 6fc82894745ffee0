#pragma once

#include "serialconfig/uAlt2Pre.h"
#include "serialconfig/uCO2IndPageModel.h"
#include "serialconfig/uConfigPageModel.h"
#include "serialconfig/uInputPageModel.h"
#include "serialconfig/uOutputPageModel.h"
#include "serialconfig/uPressAlt.h"
#include "serialconfig/uRelayPageModel.h"
#include "serialconfig/uSerialPageContext.h"
#include "serialconfig/uServicePageModel.h"

#include <QString>

#include <functional>
#include <vector>

struct TSaveHooks;

// The configuration pages of one connected serial transmitter, kept from its
// identification to its disconnection. The pages follow one another: a new
// computed quantity or unit on the Configuration page re-lays out the Output
// channels (and the pages that join later) before the Configuration page
// takes the new choice over.
class TSerialConfigPages {
public:
    explicit TSerialConfigPages(const TSerialPageContext &context);
    TSerialConfigPages(const TSerialConfigPages &) = delete;
    TSerialConfigPages &operator=(const TSerialConfigPages &) = delete;

    const TSerialPageContext &Context() const { return context_; }
    TConfigPageModel &Config() { return config_; }
    const TConfigPageModel &Config() const { return config_; }
    TOutputPageModel &Output() { return output_; }
    const TOutputPageModel &Output() const { return output_; }
    TRelayPageModel &Relay() { return relay_; }
    const TRelayPageModel &Relay() const { return relay_; }
    TInputPageModel &Input() { return input_; }
    const TInputPageModel &Input() const { return input_; }
    TCO2IndPageModel &CO2Ind() { return co2Ind_; }
    // The altitude frames of the Configuration page.
    TPressAltFrame &PressAlt() { return pressAlt_; }
    TAlt2PreFrame &Alt2Pre() { return alt2Pre_; }
    // The Service page's groups; the window lays it out with its own state.
    TServicePageModel &Service() { return service_; }

    // Reads live register 0x0007 (the CO2 calibration kind decides the
    // altitude frame); raises on failure. Unset, the frame stays hidden.
    std::function<quint16()> ReadStatusRegister;

    // Loads the pages from the device: the Configuration page first, since
    // the Output channels and the relays show its choices.
    TPageResponse Fill();

    // A page the user sets the sensor up on, named as its tab; the altitude
    // frames count to the Configuration page.
    struct TSettingsPage {
        QString Name;
        const TControlRegistry *Controls;
    };
    // The settings pages in the window's order (the Service page is not one).
    std::vector<TSettingsPage> SettingsPages() const;

    // What Save Changes stores from the pages beyond the Configuration and
    // Output pages.
    TSaveHooks SaveHooks() const;

    // The relay page joins here: it is laid out again, after the Output
    // channels, whenever the computed quantity or a unit changes.
    void AddQuantityChoiceListener(std::function<void()> listener);

private:
    void QuantityChoiceChanged();
    TConfigPageModel::TAltitudeFramesShown LayoutAltitudeFrames(bool fill, quint8 pressUnit, quint8 previousPressUnit);
    bool AltitudeFrameShown();

    const TSerialPageContext context_;
    TConfigPageModel config_;
    TOutputPageModel output_;
    TRelayPageModel relay_;
    TInputPageModel input_;
    TCO2IndPageModel co2Ind_;
    TPressAltFrame pressAlt_;
    TAlt2PreFrame alt2Pre_;
    TServicePageModel service_;
    std::vector<std::function<void()>> listeners_;
};
