/*
 * Builds the pages of one serial transmitter from a single shared context and ties them together.
 * The constructor gives the Configuration page two callbacks: one that lays out the Output
 * channels, the relay page and any added listeners again when its quantity choice changes, and one
 * that decides which altitude frames it shows. Fill lays out the Configuration page first and the
 * dependent pages after it. SaveHooks hands Save Changes closures that write the relay, input, CO2
 * threshold and altitude fields into a copy of block 2. ReadStatusRegister is set by the owner and
 * feeds both the Service page and the CO2 calibration kind lookup.
 */
#include "serialconfig/uSerialPages.h"

#include "calibration/uCO2CalibUtils.h"
#include "model/uDeviceTypeTable.h"
#include "serialconfig/uSaveChanges.h"
#include "shell/uErrors.h"
#include "shell/uMessages.h"

#include <QCoreApplication>

namespace {

// Firmware that brought the altitude settings.
constexpr int FirstCompensationFirmware = 221;
// Inclusive bound: firmware 251 never gets the CO2 altitude frame, while 252 and later may,
// depending on the calibration kind.
constexpr int LastFirmwareWithoutAltitude = 251;
constexpr double HundredthsPerHPa = 100.0;
// CO2 calibration kinds: 2 calibrates itself at the altitude it is told
// nothing about, 3 needs no altitude at all.
constexpr int AutomaticAltitudeKind = 2;
constexpr int NoAltitudeKind = 3;

// The CO2 calibration kind; a failed status read is reported and gives none.
std::optional<int> CalibKind(const TSerialPageContext &context, const std::function<quint16()> &readStatus)
{
    // The flags depend on family, keypad generation, interface and firmware number. The live
    // status is read only when those flags say the kind depends on it; otherwise status 0 goes to
    // CO2KindFromStatus.
    const TSensType &type = context.SensType;
    const TCO2FirmwareFlags flags =
        CO2FirmwareFlags(type.GetFamily() == DeviceFamily::Transmitter, type.IsKeypadGeneration(), type.GetInterface(),
                         context.FirmwareNumber);
    quint16 status = 0;
    if (CO2KindNeedsStatus(flags)) {
        try {
            // readStatus may throw. The error is shown here, so callers only see an empty result
            // and keep the frame hidden.
            status = readStatus();
        } catch (const std::exception &) {
            ShowMessageOK(QCoreApplication::translate("TCO2Calib", "Unexpected sensor read/write failure occured!"),
                          TMsgDlgType::mtError);
            return std::nullopt;
        }
    }
    return CO2KindFromStatus(flags, status);
}

} // namespace

// Members are initialized in declaration order, so context_ is copied before any page binds to it,
// and config_ exists before output_ and relay_ receive it. The copy still refers to the session's
// objects through its reference and pointer fields.
TSerialConfigPages::TSerialConfigPages(const TSerialPageContext &context)
    : context_(context),
      config_(context_),
      output_(context_, config_),
      relay_(context_, config_),
      input_(context_),
      co2Ind_(context_),
      pressAlt_(context_.SetupAllowed),
      alt2Pre_(context_.SetupAllowed),
      service_(context_)
{
    // The lambdas capture this; copying is deleted, so the captured pointer always names the live
    // object.
    config_.OnQuantityChoiceChanged = [this] { QuantityChoiceChanged(); };
    // The Service page gets a forwarder instead of a copy of the function. A ReadStatusRegister
    // assigned after construction, as MakeSerialPages does, therefore still reaches it. While it
    // is unset, calls throw.
    service_.ReadStatusRegister = [this] {
        if (!ReadStatusRegister)
            throw EInvalidOperation(QStringLiteral("no access to the live status"));
        return ReadStatusRegister();
    };
    // The altitude frames are laid out through the Configuration page, so they follow its pressure
    // unit changes.
    config_.Extensions.LayoutAltitudeFrames = [this](bool fill, quint8 pressUnit, quint8 previousPressUnit) {
        return LayoutAltitudeFrames(fill, pressUnit, previousPressUnit);
    };
}

TPageResponse TSerialConfigPages::Fill()
{
    // Only the Configuration page's response is returned. The other pages are laid out after it
    // because they show its choices.
    TPageResponse response = config_.LayoutConfigPage(true);
    for (int channel = 1; channel <= TOutputPageModel::ChannelCount; ++channel)
        output_.LayoutOutputChannel(channel, true);
    relay_.LayoutRelayPage(true);
    input_.LayoutInputPage(true);
    co2Ind_.LayoutCO2Page(true);
    return response;
}

void TSerialConfigPages::AddQuantityChoiceListener(std::function<void()> listener)
{
    listeners_.push_back(std::move(listener));
}

// Order: all Output channels, then the relay page, then the listeners, in the order they were
// added.
void TSerialConfigPages::QuantityChoiceChanged()
{
    for (int channel = 1; channel <= TOutputPageModel::ChannelCount; ++channel)
        output_.LayoutOutputChannel(channel, false);
    relay_.LayoutRelayPage(false);
    for (const auto &listener : listeners_)
        listener();
}

// "Configuration" appears three times, because the two altitude frames count as part of that tab.
std::vector<TSerialConfigPages::TSettingsPage> TSerialConfigPages::SettingsPages() const
{
    const QString configuration = QStringLiteral("Configuration");
    return {{QStringLiteral("Output"), &output_.Controls()},
            {configuration, &config_.Controls()},
            {configuration, &pressAlt_.Controls()},
            {configuration, &alt2Pre_.Controls()},
            {QStringLiteral("Relay"), &relay_.Controls()},
            {QStringLiteral("Input"), &input_.Controls()},
            {QStringLiteral("CO2 Indication"), &co2Ind_.Controls()}};
}

TSaveHooks TSerialConfigPages::SaveHooks() const
{
    TSaveHooks hooks;
    // Each hook captures this and must not be called after the pages are destroyed.
    hooks.RelayUnitBits = [this](TUnitWord &word) { relay_.StoreUnitBits(word); };
    hooks.RelayInputIndication = [this](TSegmentImage &image2) {
        // Relay and input bits share one word of block 2. It is read once, both pages set their
        // bits, and it is written back once, so neither page overwrites the other's bits.
        TRelayInputWord word(ImageWord(Reg::RelayInputWord, image2));
        relay_.StoreRelayBits(word);
        input_.StoreInputBits(word);
        SetImageWord(Reg::RelayInputWord, image2, word.Word());
        co2Ind_.StoreThresholds(image2);
    };
    hooks.RelayValues = [this](TSegmentImage &image2) { relay_.StoreRelayValues(image2); };
    hooks.AltitudeCompensation = [this](TSegmentImage &image2) {
        pressAlt_.Store(image2);
        alt2Pre_.Store(image2);
    };
    return hooks;
}

TConfigPageModel::TAltitudeFramesShown TSerialConfigPages::LayoutAltitudeFrames(bool fill, quint8 pressUnit,
                                                                                quint8 previousPressUnit)
{
    // Both frames require a configurable device that is connected over Modbus.
    const bool modbus = context_.Configurable() && context_.Modbus();
    // The pressure frame needs firmware 221 or later and a pressure quantity in its slot.
    pressAlt_.SetShown(modbus && context_.FirmwareNumber >= FirstCompensationFirmware && context_.HasPressure());
    alt2Pre_.SetShown(modbus && AltitudeFrameShown());
    // The unit is set when filling or when the pressure unit actually changed. A re-layout with
    // the same unit leaves the frame's unit alone.
    if (fill || pressUnit != previousPressUnit)
        pressAlt_.SetUnitType(pressUnit);
    if (fill) {
        // Both frames hold the register, whichever of them is shown.
        const quint16 word = ImageWord(Reg::AltitudeOffset, context_.Image2);
        pressAlt_.Fill(word);
        alt2Pre_.SetPressureOffset(SignedFromRegister(word) / HundredthsPerHPa);
    }
    return {pressAlt_.IsShown(), alt2Pre_.IsShown()};
}

bool TSerialConfigPages::AltitudeFrameShown()
{
    // The cheap checks come first, so old firmware, a missing CO2 slot or an unset reader never
    // triggers a live status read.
    if (context_.FirmwareNumber <= LastFirmwareWithoutAltitude || !context_.HasCO2() || !ReadStatusRegister)
        return false;
    // A failed read has been reported; the frame stays hidden.
    const std::optional<int> kind = CalibKind(context_, ReadStatusRegister);
    if (!kind || *kind == NoAltitudeKind)
        return false;
    // Kind 2 switches the frame to automatic. Any other kind apart from 3 shows it in manual form.
    alt2Pre_.SetAutomatic(*kind == AutomaticAltitudeKind);
    return true;
}
