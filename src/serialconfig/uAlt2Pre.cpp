/*
 * Keeps the altitude frame's state and registers its five controls by object name, routing the
 * edit's change to pbneAltitudeChange. SetShown and SetAutomatic together decide visibility: the
 * Automatically label or the edit with its unit, never both. SetPressureOffset loads a read offset
 * as rounded metres and clears edited_, pbneAltitudeChange sets it, and Store writes only while
 * edited_ holds, the frame is shown and it is not automatic.
 */
#include "serialconfig/uAlt2Pre.h"

#include "serialconfig/uPressAlt.h"
#include "serialconfig/uRegisterMap.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr TNumRange AltitudeRangeM{-100, 3000};
constexpr double HundredthsPerHPa = 100.0;

// The unit's texts, translated under the context "TAlt2PreFrame".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TAlt2PreFrame)
};

} // namespace

TAlt2PreFrame::TAlt2PreFrame(const bool &setupAllowed) : TPageModel(setupAllowed), setupAllowed_(setupAllowed)
{
    altitude_.Caption = TTexts::tr("Altitude on the spot of the sensor installation:");
    forWhat_.Caption = TTexts::tr("(makes measuring of CO2 concentration more accurate)");
    unit_.Caption = TTexts::tr("m");
    automaticLabel_.Caption = TTexts::tr("Automatically");
    edit_.Range = AltitudeRangeM;
    edit_.Decimals = 0;
    // The handlers NumEditRule builds are kept except Changed, which is routed here so that a
    // user's edit sets edited_.
    TControlHandlers rule = NumEditRule(edit_);
    rule.Changed = [this](double value) { return pbneAltitudeChange(value); };
    controls_.Add(QStringLiteral("lAltitude"), &altitude_);
    controls_.Add(QStringLiteral("lForWhat"), &forWhat_);
    controls_.Add(QStringLiteral("pbneAltitude"), &edit_, rule);
    controls_.Add(QStringLiteral("lAltitudeU"), &unit_);
    controls_.Add(QStringLiteral("lAutomatically"), &automaticLabel_);
}

void TAlt2PreFrame::SetShown(bool shown)
{
    shown_ = shown;
    altitude_.Visible = shown;
    forWhat_.Visible = shown;
    automaticLabel_.Visible = shown && automatic_;
    edit_.Visible = shown && !automatic_;
    unit_.Visible = shown && !automatic_;
}

void TAlt2PreFrame::SetAutomatic(bool automatic)
{
    automatic_ = automatic;
    SetShown(shown_);
}

// Rounds to whole metres, e.g. 152.6 gives 153; GetPressureOffset works from this rounded
// altitude.
int TAlt2PreFrame::GetAltitude() const { return int(std::nearbyint(edit_.Value)); }

double TAlt2PreFrame::GetPressureOffset() const { return double(PressureOffsetOfAltitude(GetAltitude())); }

void TAlt2PreFrame::SetPressureOffset(double offsetHPa)
{
    edit_.Value = std::nearbyint(double(AltitudeOfPressureOffset(offsetHPa)));
    // Loading is not an edit, so Store leaves the register as read until the user changes the
    // altitude.
    edited_ = false;
}

TPageResponse TAlt2PreFrame::pbneAltitudeChange(double value)
{
    const bool first = ChangeEdit(edit_, value);
    edited_ = true;
    // A UserChange response comes only when ChangeEdit returns true, but every change marks the
    // frame edited.
    return first ? UserChange(setupAllowed_) : TPageResponse{};
}

void TAlt2PreFrame::Store(TSegmentImage &image2) const
{
    if (!shown_ || automatic_ || !edited_)
        return;
    // The offset in hPa is scaled to hundredths, e.g. 12.34 hPa is stored as 1234.
    SetImageWord(Reg::AltitudeOffset, image2, SignedRegister(GetPressureOffset() * HundredthsPerHPa));
}
