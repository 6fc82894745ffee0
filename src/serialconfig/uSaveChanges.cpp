/*
 * Turns the page models' values into register values on copies of the two memory images read from
 * a transmitter, for a ModBus Save Changes. PrepareModbusSave runs CheckBeforeSave first, so
 * ESaveRefused is thrown before any image is copied. TModbusSaveRun's constructor copies the
 * images, protocol, bit rate and chosen communication settings, and Run calls its Store steps and
 * the optional page hooks in a fixed order. Several steps return early when their controls are
 * hidden or nothing changed, so those registers keep their values as read.
 */
#include "serialconfig/uSaveChanges.h"

#include <QCoreApplication>

namespace {

constexpr quint16 AdamOptionWithoutCrc = 0x3030; // data format "00"
constexpr quint16 AdamOptionWithCrc = 0x3430;    // data format "40"
// The unit word's fields, cleared before a quantity's bits go in.
constexpr quint16 TemperatureUnitBits = 0x0001;
constexpr quint16 PressureUnitBits = 0x001C;
constexpr quint16 CO2ValueBits = 0x0004;
// Firmware whose humidity calibration coefficients follow the calibration points.
constexpr int FirstRecomputedHumidityFirmware = 271;
// The range is inclusive: StoreCalibrationState accepts firmware numbers 271 through 289.
constexpr int LastRecomputedHumidityFirmware = 289;

// The unit's texts, translated under the context "TSaveChanges".
struct TTexts {
    // Gives TTexts a static tr without needing a QObject; CheckBeforeSave uses it for its refusal
    // text.
    Q_DECLARE_TR_FUNCTIONS(TSaveChanges)
};

// The unit word with a quantity's unit or interpretation, the way the
// quantity model encodes it; the other bits of the word stay.
quint16 WithQuantityUnit(quint16 word, quint8 quantityType, quint16 field, quint8 unit)
{
    // The quantity starts from the current word, so setting the unit changes only that quantity's
    // unit. Clearing field in the old word before the OR lets bits that the new unit turns off
    // reach zero, since an OR alone can only set bits.
    TQuantity quantity;
    quantity.SetQuantityType(quantityType);
    quantity.SetUnitWord(word);
    quantity.SetUnitType(unit);
    return quint16((word & ~field) | quantity.UnitWord());
}

// Works like WithQuantityUnit, but sets the CO2 interpretation and clears CO2ValueBits instead of
// a unit field.
quint16 WithCO2Interpretation(quint16 word, quint8 interpretation)
{
    TQuantity quantity;
    quantity.SetQuantityType(QuantityType::CO2);
    quantity.SetUnitWord(word);
    quantity.SetInterpretation(interpretation);
    return quint16((word & ~CO2ValueBits) | quantity.UnitWord());
}

// The value is what the register already holds, in the device's precision.
bool FloatAsStored(quint16 address, double value, const TSegmentImage &image1, const TSegmentImage &image2)
{
    // The register's top hex digit picks the image: 0x2039 >> 12 is 2, so it is looked up in
    // image2, while 0x1031 goes to image1.
    const TSegmentImage &image = (address >> 12) == 2 ? image2 : image1;
    // Writes the value into a throwaway copy. If the copy still equals the image, the value rounds
    // to exactly what the device already stores.
    TSegmentImage probe = image;
    SetImageFloat(address, probe, value);
    return probe == image;
}

// Replaces only the quantity type within the quantity word; other fields stay as TQuantity decodes
// them from word.
quint16 WithComputedQuantity(quint16 word, quint8 computed)
{
    TQuantity quantity;
    quantity.SetQuantityWord(word);
    quantity.SetQuantityType(computed);
    return quantity.QuantityWord();
}

// One run of the image update, in the order the registers depend on each
// other: the unit word before the relay bits, the limits after the units.
class TModbusSaveRun {
public:
    TModbusSaveRun(const TSerialConfigPages &pages, const TSaveHooks &hooks);
    TModbusSave Run();

private:
    void StoreProtocol();
    void StoreBaudRate();
    void StoreAddress();
    void StoreComputedQuantity();
    void StoreUnitWord();
    void StoreDisplay();
    void StoreComputedPressure();
    void StoreOutputLimits();
    void StoreLimitPair(TLimitKind kind, const TOutputRangeRegisters &registers, quint8 shownUnit, quint8 storedUnit);
    void StoreOutputChannels();
    void StoreCalibrationState();

    const TSerialPageContext &ctx_;
    const TConfigPageModel &config_;
    const TOutputPageModel &output_;
    const TSaveHooks &hooks_;
    TModbusSave save_;
};

// Every change goes into save_, so the context's images stay as read until the caller writes them.
TModbusSaveRun::TModbusSaveRun(const TSerialConfigPages &pages, const TSaveHooks &hooks)
    : ctx_(pages.Context()), config_(pages.Config()), output_(pages.Output()), hooks_(hooks)
{
    save_.Image1 = ctx_.Image1;
    save_.Image2 = ctx_.Image2;
    // Short-lived copies: nobody listens to them.
    save_.Protocol = ctx_.Protocol;
    save_.Protocol.OnChange = nullptr;
    save_.BitRate = ctx_.BitRate;
    save_.BitRate.OnChange = nullptr;
    // Only the protocol type and address are taken from the choice; StoreBaudRate reads the baud
    // rate from the page again.
    const TCommSettingsChoice choice = ChosenCommSettings(pages);
    save_.ChosenProtocolType = choice.ProtocolType;
    save_.Address = choice.Address;
    save_.CharAddress = choice.CharAddress;
}

TModbusSave TModbusSaveRun::Run()
{
    StoreProtocol();
    StoreBaudRate();
    StoreAddress();
    // StoreComputedQuantity and StoreDisplay both edit ConfigWord in save_.Image1, each reading
    // the other's result, so both edits survive. The relay hooks run after StoreUnitWord so they
    // see the new unit bits.
    StoreComputedQuantity();
    StoreUnitWord();
    if (hooks_.RelayInputIndication)
        hooks_.RelayInputIndication(save_.Image2);
    StoreDisplay();
    if (hooks_.RelayValues)
        hooks_.RelayValues(save_.Image2);
    StoreComputedPressure();
    if (hooks_.AltitudeCompensation)
        hooks_.AltitudeCompensation(save_.Image2);
    if (hooks_.ServicePage)
        hooks_.ServicePage(save_.Image2);
    // The limits come after the unit word and hooks because they are converted using the units
    // selected on the page.
    StoreOutputLimits();
    StoreOutputChannels();
    StoreCalibrationState();
    return save_;
}

// Choosing ModBus or Unknown leaves the protocol registers as read. The Adam variants also write
// their option word, and any other protocol writes only the code.
void TModbusSaveRun::StoreProtocol()
{
    const quint8 chosen = save_.ChosenProtocolType;
    if (chosen == ProtocolType::ModBus || chosen == ProtocolType::Unknown)
        return;
    save_.Protocol.SetProtocolType(chosen);
    if (IsAdamProtocol(chosen)) {
        // AdamWithCrc stores AdamOptionWithCrc (0x3430); every other Adam type stores 0x3030.
        save_.Protocol.SetOption(chosen == ProtocolType::AdamWithCrc ? AdamOptionWithCrc : AdamOptionWithoutCrc);
        SetImageWord(Reg::ProtocolOption, save_.Image2, save_.Protocol.GetOption());
    }
    SetImageWord(Reg::ProtocolCode, save_.Image2, save_.Protocol.GetCode());
}

// A rate equal to the connected one writes nothing. BaudChanged tells the caller that the link's
// rate must follow after the write.
void TModbusSaveRun::StoreBaudRate()
{
    const quint32 rate = config_.SelectedBaudRate();
    if (!config_.BaudRateShown() || rate == ctx_.BitRate.GetValue())
        return;
    save_.BaudChanged = true;
    save_.BitRate.SetValue(rate);
    SetImageWord(Reg::BaudDivisor, save_.Image2, save_.BitRate.GetCode());
}

void TModbusSaveRun::StoreAddress()
{
    // An address the page does not show cannot have been changed.
    if (!config_.CharAddressShown() && !config_.NumericAddressShown())
        return;
    const int address = save_.Address;
    // Adam addresses are always rewritten in their encoded form. A numeric address is written only
    // when it differs from the image.
    if (IsAdamProtocol(save_.ChosenProtocolType))
        SetImageWord(Reg::DeviceAddress, save_.Image2, EncodeAdamAddress(address));
    else if (ImageWord(Reg::DeviceAddress, save_.Image2) != address)
        SetImageWord(Reg::DeviceAddress, save_.Image2, quint16(address));
}

void TModbusSaveRun::StoreComputedQuantity()
{
    if (!config_.ComputedQuantityShown())
        return;
    const quint16 word = ImageWord(Reg::ConfigWord, save_.Image1);
    SetImageWord(Reg::ConfigWord, save_.Image1, WithComputedQuantity(word, config_.SelectedComputedQuantity()));
}

// Starts from the image's unit word. Each quantity that is both shown and present replaces its own
// field, and the relay hook edits the rest through TUnitWord. The word is always written back, but
// untouched bits keep their read values.
void TModbusSaveRun::StoreUnitWord()
{
    quint16 word = ImageWord(Reg::UnitWord, save_.Image2);
    if (config_.TempUnitShown() && ctx_.HasTemperature())
        word = WithQuantityUnit(word, QuantityType::Temperature, TemperatureUnitBits, config_.SelectedTempUnit());
    if (config_.PressUnitShown() && ctx_.HasPressure())
        word = WithQuantityUnit(word, QuantityType::Pressure, PressureUnitBits, config_.SelectedPressUnit());
    if (config_.CO2ValueShown() && ctx_.HasCO2())
        word = WithCO2Interpretation(word, config_.SelectedCO2Interpretation());
    TUnitWord unitWord(word);
    if (hooks_.RelayUnitBits)
        hooks_.RelayUnitBits(unitWord);
    SetImageWord(Reg::UnitWord, save_.Image2, unitWord.Word());
}

void TModbusSaveRun::StoreDisplay()
{
    TConfigWord word(ImageWord(Reg::ConfigWord, save_.Image1));
    config_.StoreDisplayBits(word);
    SetImageWord(Reg::ConfigWord, save_.Image1, word.Word());
}

void TModbusSaveRun::StoreComputedPressure()
{
    if (!config_.ComputedPressureShown())
        return;
    // The page shows the pressure in the selected unit; the register takes hPa, rounded by
    // UnsignedRegister.
    const double hPa = ConvertUnit(config_.SelectedPressUnit(), UnitType::HPa, config_.ComputedPressure());
    SetImageWord(Reg::ComputedPressureHPa, save_.Image1, UnsignedRegister(hPa));
}

void TModbusSaveRun::StoreOutputLimits()
{
    // Limits are stored only when at least one output channel is shown.
    if (!output_.ChannelShown(1) && !output_.ChannelShown(2))
        return;
    const quint8 tempUnit = config_.SelectedTempUnit();
    const quint8 pressUnit = config_.SelectedPressUnit();
    const quint8 storedTempUnit = StoredTemperatureUnit(ctx_, tempUnit);
    if (ctx_.HasTemperature())
        StoreLimitPair(TLimitKind::Temperature, TemperatureRange, tempUnit, storedTempUnit);
    if (ctx_.HasPressure())
        StoreLimitPair(TLimitKind::Pressure, PressureOrCO2Range, pressUnit, StoredPressureUnit(ctx_, pressUnit));
    if (ctx_.HasCO2())
        StoreLimitPair(TLimitKind::CO2, PressureOrCO2Range, UnitType::None, UnitType::None);
    if (ctx_.HasHumidity())
        StoreLimitPair(TLimitKind::Humidity, HumidityRange, UnitType::None, UnitType::None);
    // A dew point is a temperature, so its limits convert between temperature units. Every other
    // computed quantity passes through unconverted.
    if (ctx_.HasComputed()) {
        if (config_.SelectedComputedQuantity() == QuantityType::DewPoint)
            StoreLimitPair(TLimitKind::Computed, ComputedRange, tempUnit, storedTempUnit);
        else
            StoreLimitPair(TLimitKind::Computed, ComputedRange, UnitType::None, UnitType::None);
    }
}

// Both ends are converted into the unit the device stores before being compared with the images.
void TModbusSaveRun::StoreLimitPair(TLimitKind kind, const TOutputRangeRegisters &registers, quint8 shownUnit,
                                    quint8 storedUnit)
{
    const double lower = ConvertUnit(shownUnit, storedUnit, output_.Limit(kind, TLimitEnd::Lo));
    const double upper = ConvertUnit(shownUnit, storedUnit, output_.Limit(kind, TLimitEnd::Hi));
    // Clamps computed from the ends read back in single precision differ in
    // the last bits from those the typed ends gave: unchanged ends keep them.
    if (FloatAsStored(registers.lowerEnd, lower, save_.Image1, save_.Image2) &&
        FloatAsStored(registers.upperEnd, upper, save_.Image1, save_.Image2))
        return;
    // If either end changed, StoreOutputRange rewrites the whole pair.
    StoreOutputRange(registers, lower, upper, save_.Image1, save_.Image2);
}

void TModbusSaveRun::StoreOutputChannels()
{
    // Channels are numbered from 1 to ChannelCount, and hidden channels are skipped entirely.
    for (int channel = 1; channel <= TOutputPageModel::ChannelCount; ++channel) {
        if (!output_.ChannelShown(channel))
            continue;
        if (ctx_.SensType.GetInterface() == DeviceInterface::VoltageOutput)
            ScaleVoltageOutput(channel, output_.UpperVoltage(channel), save_.Image1, save_.Image2);
        // Only quantities with an output range have an assignment.
        ApplyChannelAssignment(channel, output_.SelectedChannelQuantity(channel), save_.Image1);
    }
}

// Applies only to transmitters that are not of the keypad generation. GetNoExtCalib resets the
// calibration state to 0. The humidity hook runs only when there is no digital probe bit, the
// firmware is in the inclusive range, humidity is present and the hook is set.
void TModbusSaveRun::StoreCalibrationState()
{
    const TSensType &type = ctx_.SensType;
    if (type.GetFamily() != DeviceFamily::Transmitter || type.IsKeypadGeneration())
        return;
    if (type.GetNoExtCalib())
        SetImageWord(Reg::CalibrationState, save_.Image2, 0);
    const TRelayInputWord relayInput(ImageWord(Reg::RelayInputWord, save_.Image2));
    const bool recomputed =
        ctx_.FirmwareNumber >= FirstRecomputedHumidityFirmware && ctx_.FirmwareNumber <= LastRecomputedHumidityFirmware;
    if (!relayInput.Test(TRelayInputBit::DigitalProbe) && recomputed && ctx_.HasHumidity() &&
        hooks_.HumidityCoefficients)
        hooks_.HumidityCoefficients(save_.Image1, save_.Image2);
}

} // namespace

// A letter address uses the code of its first character, or 0 when the text is empty, passed
// through AddressCharacter. A numeric address is rounded as a register value. When neither is
// shown, Address stays 1 and CharAddress stays false.
TCommSettingsChoice ChosenCommSettings(const TSerialConfigPages &pages)
{
    const TConfigPageModel &config = pages.Config();
    TCommSettingsChoice choice;
    choice.ProtocolType = config.ChosenProtocolType();
    choice.BaudRate = config.SelectedBaudRate();
    if (config.CharAddressShown()) {
        const QString text = config.CharAddressText();
        const int code = text.isEmpty() ? 0 : text.at(0).unicode();
        choice.Address = AddressCharacter(code).unicode();
        choice.CharAddress = true;
    } else if (config.NumericAddressShown()) {
        choice.Address = int(RoundToRegister(config.NumericAddress()));
    }
    return choice;
}

void CheckBeforeSave(const TSerialConfigPages &pages)
{
    const TConfigPageModel &config = pages.Config();
    if (config.CharAddressShown() && config.CharAddressText().isEmpty())
        throw ESaveRefused(TTexts::tr("Device address is required!"));
}

// Throws from CheckBeforeSave before any copy is made, so a refusal changes nothing.
TModbusSave PrepareModbusSave(const TSerialConfigPages &pages, const TSaveHooks &hooks)
{
    CheckBeforeSave(pages);
    return TModbusSaveRun(pages, hooks).Run();
}

// Forwards to the second form with the hooks that the pages themselves supply.
TModbusSave PrepareModbusSave(const TSerialConfigPages &pages) { return PrepareModbusSave(pages, pages.SaveHooks()); }
