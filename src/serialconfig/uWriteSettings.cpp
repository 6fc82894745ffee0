/*
 * TSensorWriter carries out Save Changes for the connected sensor. WriteToSensor validates first,
 * then plans the serial part according to the connected protocol (Modbus block images, the
 * service-menu wizard, the ADAM module configuration or the Poseidon address) and plans the
 * Ethernet record, collecting every change into Changes. It asks Confirm, writes, appends exactly
 * one audit line, disconnects and reports. written_ collects what reached the device, so a
 * failure's audit line can name it. wizardResult_ and blocksWritten_ carry the serial write's
 * outcome to the audit line and to the module reboot. TWriteScope puts back the busy state, the
 * status text and PatchIdentity on every exit.
 */
#include "serialconfig/uWriteSettings.h"

#include "ethernet/uXPortChanges.h"
#include "ethernet/uXPortCommandSet.h"
#include "ethernetpages/uSetNetwork.h"
#include "model/uDeviceTypeTable.h"
#include "serialconfig/uWriteAudit.h"
#include "shell/uMessages.h"
#include "shell/uValues.h"

#include <QCoreApplication>

#include <array>

namespace {

// The unit's texts, translated under the context "TSensorWriter".
struct TTexts {
    // Gives TTexts::tr with the translation context TSensorWriter.
    Q_DECLARE_TR_FUNCTIONS(TSensorWriter)
};

// Compared as text against the IP address of the record and of the frame.
const QString NoAddress = QStringLiteral("0.0.0.0");
// How long a device at the new address gets to answer.
constexpr int CollisionPingTimeoutMs = 2000;

// Puts the window back as it was before Save Changes, whatever way it ends.
class TWriteScope {
public:
    // The current status text is kept before being replaced, so the destructor can restore it.
    TWriteScope(IConnectionUi &ui, TMSPModbus &msp) : ui_(ui), msp_(msp), status_(ui.StatusText())
    {
        ui_.SetStatusText(TTexts::tr("Data writing in progress") + TTexts::tr(", please wait..."));
        ui_.SetBusy(true);
    }
    ~TWriteScope()
    {
        // PatchIdentity is reset on every exit, including exceptions thrown while WriteBlocks had
        // it switched off.
        msp_.PatchIdentity = true;
        if (busy_)
            ui_.SetBusy(false);
        // After Finished, the status is left as the disconnect set it.
        if (restoreStatus_)
            ui_.SetStatusText(status_);
    }
    TWriteScope(const TWriteScope &) = delete;
    TWriteScope &operator=(const TWriteScope &) = delete;

    void SetBusy(bool busy)
    {
        // ui.SetBusy is called only on a real change. The destructor clears busy only when it is
        // still set.
        if (busy != busy_)
            ui_.SetBusy(busy);
        busy_ = busy;
    }
    // The sequence ended by disconnecting: the Disconnected state has its
    // own status text.
    void Finished() { restoreStatus_ = false; }

private:
    IConnectionUi &ui_;
    TMSPModbus &msp_;
    QString status_;
    bool busy_ = true;
    bool restoreStatus_ = true;
};

} // namespace

TSensorWriter::TSensorWriter(TSession &session, TSensorConnection &connection, IConnectionUi &connectionUi)
    : s(session), connection_(connection), ui(connectionUi)
{
}

// Only RS485 devices need a restart: Arion on either side, or Modbus before and either a different
// protocol or a new baud rate after. Modbus to Modbus with a new rate gives true; the same rate
// gives false.
bool TSensorWriter::RestartNeeded(int deviceInterface, quint8 f, quint8 r, bool baudChanged)
{
    if (deviceInterface != DeviceInterface::RS485)
        return false;
    return f == ProtocolType::Arion || r == ProtocolType::Arion ||
           (f == ProtocolType::ModBus && (r != ProtocolType::ModBus || baudChanged));
}

void TSensorWriter::WriteToSensor(const TSerialConfigPages *pages, const TEthFrameSet *frames)
{
    // Created first, so every return and throw below restores the window.
    TWriteScope scope(ui, s.Msp);
    const quint8 connected = s.Protocol.GetProtocolType();
    // Without pages there is no choice, and chosen stays the connected protocol unless the Modbus
    // plan changes it.
    const std::optional<TCommSettingsChoice> choice =
        pages != nullptr ? std::optional(ChosenCommSettings(*pages)) : std::nullopt;
    quint8 chosen = choice ? choice->ProtocolType : connected;
    bool baudChanged = false;
    if (s.MspConnected && pages != nullptr)
        CheckBeforeSave(*pages);
    // Nothing is written, the serial blocks neither, while a frame holds a
    // value the module would refuse or the new address is taken.
    if (s.NetConnected && frames != nullptr && !CheckEthernet(*frames))
        return;
    // Per-save state is reset here. wizardResult_ 1 means no wizard refused.
    Changes.clear();
    written_.clear();
    wizardResult_ = 1;
    // PlanSerial may replace chosen and set baudChanged through its reference parameters.
    const TSerialPlan plan = s.MspConnected ? PlanSerial(pages, choice, chosen, baudChanged) : TSerialPlan{};
    std::optional<TXPortSens> record = PlanRecord(pages, frames);
    // If Confirm declines, the save ends before anything is written or audited.
    if (Confirm && !Confirm(Changes))
        return;
    // Taken once before writing, so every audit line below files under the same key.
    const QString serial = AuditSerialOf(s);
    bool written = true;
    try {
        if (s.MspConnected)
            written = WriteSerial(plan, choice, connected, chosen);
        // A write-protected sensor the user gave up on stays connected.
        if (!written && connected == ProtocolType::ModBus) {
            AppendAudit(serial, AuditCommand::SaveChanges, Changes,
                        TAuditResult::Refusal(ConnectionTexts::WriteProtected()));
            return;
        }
        SaveRecord(std::move(record));
    } catch (const Exception &e) {
        // The failure line uses written_ to tell a refusal from a partial write; the exception
        // then propagates.
        AppendAudit(serial, AuditCommand::SaveChanges, Changes, AuditResultOf(e, written_));
        throw;
    }
    // Exactly one of three audit lines: Poseidon address unchanged, wizard not completed, or
    // success.
    if (!written)
        AppendAudit(serial, AuditCommand::SaveChanges, Changes,
                    TAuditResult::Refusal(TTexts::tr("The address was not changed.")));
    else if (wizardResult_ != 1)
        AppendAudit(serial, AuditCommand::SaveChanges, Changes,
                    TAuditResult::Refusal(TTexts::tr("The protocol was not changed.")));
    else
        AppendAudit(serial, AuditCommand::SaveChanges, Changes, TAuditResult::Success());
    scope.SetBusy(false);
    // Disconnects after every completed sequence, refusals included, so the next Connect meets the
    // device's new settings.
    connection_.Disconnect();
    scope.Finished();
    // A Poseidon address change or a protocol change the user gave up on:
    // nothing is remembered, nothing reported.
    if (!written || wizardResult_ != 1)
        return;
    // The remembered line settings are used by the next Connect.
    if (choice)
        RememberSettings(*choice);
    // The next Connect reaches a sensor that took a new address.
    if (frames != nullptr && frames->Network().ItemSize(XItem::IPAddress) > 0)
        s.IPAddress = frames->Network().ShownIP();
    // Uses the protocol before and after: an RS485 sensor kept on Modbus but given a new baud rate
    // gets the restart warning.
    if (RestartNeeded(s.SensType.GetInterface(), connected, chosen, baudChanged))
        ShowMessageOK(
            TTexts::tr("It is needed to restart the sensor to apply this change! Please disconnect power supply "
                       "and then connect it again."),
            TMsgDlgType::mtWarning);
    ShowMessageOK(TTexts::tr("New settings were successfully written into your sensor."), TMsgDlgType::mtInformation);
}

TSensorWriter::TSerialPlan TSensorWriter::PlanSerial(const TSerialConfigPages *pages,
                                                     const std::optional<TCommSettingsChoice> &choice, quint8 &chosen,
                                                     bool &baudChanged)
{
    const quint8 connected = s.Protocol.GetProtocolType();
    TSerialPlan plan;
    if (connected == ProtocolType::ModBus) {
        plan.modbus = PlanModbus(pages, chosen);
        // The Modbus plan reports the protocol and baud rate carried by its images, which replace
        // the caller's values.
        chosen = plan.modbus->ChosenProtocolType;
        baudChanged = plan.modbus->BaudChanged;
        Changes += SegmentChanges(s, plan.modbus->Image1, plan.modbus->Image2);
    } else if (NeedsServiceMenu(connected, chosen)) {
        plan.serviceMenu = true;
        TProtocol protocol = s.Protocol;
        protocol.SetProtocolType(chosen);
        Changes.append({TTexts::tr("Protocol"), s.Protocol.GetName(), protocol.GetName()});
        // The service menu also sets the line's rate and address chosen.
        if (choice) {
            // BaudRate 0 means the current rate is kept.
            const quint32 rate = choice->BaudRate > 0 ? choice->BaudRate : s.BitRate.GetValue();
            const TLineSettingsText now{s.Protocol.GetName(), QString::number(s.BitRate.GetValue()),
                                        DeviceAddressText(s)};
            const TLineSettingsText next = LineSettingsTextOf(chosen, rate, choice->Address, choice->CharAddress);
            // The texts are compared, so rows are added only for differences the user can see.
            if (next.BaudRate != now.BaudRate)
                Changes.append({TTexts::tr("Baud rate"), now.BaudRate, next.BaudRate});
            if (next.Address != now.Address)
                Changes.append({TTexts::tr("Address"), now.Address, next.Address});
        }
    } else if (IsAdamProtocol(connected)) {
        // Here both sides are ADAM, with or without CRC.
        plan = PlanAdam(pages, chosen, baudChanged);
    } else if (connected == ProtocolType::Poseidon && chosen == ProtocolType::Poseidon) {
        const QChar old = s.Poseidon.SlaveAddr();
        // A Poseidon address row appears only for a character address that differs from the
        // current letter.
        if (choice && choice->CharAddress && QChar(static_cast<char16_t>(choice->Address)) != old)
            Changes.append(
                {TTexts::tr("Address"), QString(old), QString(QChar(static_cast<char16_t>(choice->Address)))});
    } else {
        // A protocol the program does not know.
        throw ESensorWrite(ConnectionTexts::UnexpectedFailure());
    }
    return plan;
}

namespace {

// The pages' own hooks (relay, input, CO2 indication, altitude), and those
// the caller adds for pages kept elsewhere (the Service page's); a hook the
// caller sets takes the place of the pages' one.
TSaveHooks WithPageHooks(const TSerialConfigPages &pages, const TSaveHooks &added)
{
    TSaveHooks hooks = pages.SaveHooks();
    // The caller's hook replaces the pages' hook only when it is set.
    const auto take = [](auto &hook, const auto &other) {
        if (other)
            hook = other;
    };
    take(hooks.RelayUnitBits, added.RelayUnitBits);
    take(hooks.RelayInputIndication, added.RelayInputIndication);
    take(hooks.RelayValues, added.RelayValues);
    take(hooks.AltitudeCompensation, added.AltitudeCompensation);
    take(hooks.ServicePage, added.ServicePage);
    take(hooks.HumidityCoefficients, added.HumidityCoefficients);
    return hooks;
}

} // namespace

TModbusSave TSensorWriter::PlanModbus(const TSerialConfigPages *pages, quint8 chosen)
{
    connection_.CheckSensorIdentity();
    if (pages != nullptr)
        return PrepareModbusSave(*pages, WithPageHooks(*pages, Hooks));
    // Without pages, the images are the session's working images, changed only by the Service page
    // hook if one is set.
    TModbusSave save;
    save.Image1 = s.SegmentImage1;
    save.Image2 = s.SegmentImage2;
    save.ChosenProtocolType = chosen;
    if (Hooks.ServicePage)
        Hooks.ServicePage(save.Image2);
    return save;
}

bool TSensorWriter::NeedsServiceMenu(quint8 f, quint8 r)
{
    // Arion to Arion still gives true; Poseidon to Poseidon gives false.
    return (IsAdamProtocol(f) && !IsAdamProtocol(r)) || f == ProtocolType::Arion ||
           (f == ProtocolType::Poseidon && r != ProtocolType::Poseidon);
}

int TSensorWriter::RunServiceMenu(quint8 connected, const std::optional<TCommSettingsChoice> &choice)
{
    // The wizard needs both a runner and a chosen setting; without either, the save fails.
    if (!RunWizard || !choice)
        throw ESensorWrite(ConnectionTexts::UnexpectedFailure());
    return ChangeProtocol(s, connected, *choice, RunWizard);
}

TSensorWriter::TSerialPlan TSensorWriter::PlanAdam(const TSerialConfigPages *pages, quint8 chosen, bool &baudChanged)
{
    TSerialPlan plan;
    TAdamConfig config = s.AdamConfig;
    // The checksum is on exactly when the chosen protocol is ADAM with CRC.
    config.Checksum = chosen == ProtocolType::AdamWithCrc;
    if (config.Checksum != s.AdamConfig.Checksum) {
        TProtocol protocol = s.Protocol;
        protocol.SetProtocolType(chosen);
        Changes.append({TTexts::tr("Protocol"), s.Protocol.GetName(), protocol.GetName()});
    }
    if (pages != nullptr) {
        const TConfigPageModel &page = pages->Config();
        const quint32 rate = page.SelectedBaudRate();
        // The rate counts only when its control is shown and the value differs. The baud code
        // comes from a temporary TBitRate set to the new rate.
        if (page.BaudRateShown() && rate != s.BitRate.GetValue()) {
            baudChanged = true;
            plan.adamRate = rate;
            TBitRate bitRate = s.BitRate;
            bitRate.SetValue(rate);
            config.BaudCode = bitRate.GetBaudType();
            Changes.append({TTexts::tr("Baud rate"), QString::number(s.BitRate.GetValue()), QString::number(rate)});
        }
        const int address = ChosenCommSettings(*pages).Address;
        // The address counts only when the numeric address is shown; it is narrowed to quint8.
        if (page.NumericAddressShown() && address != config.Address) {
            Changes.append({TTexts::tr("Address"), QString::number(config.Address), QString::number(address)});
            config.Address = static_cast<quint8>(address);
        }
    }
    plan.adam = config;
    return plan;
}

bool TSensorWriter::WriteSerial(const TSerialPlan &plan, const std::optional<TCommSettingsChoice> &choice,
                                quint8 connected, quint8 chosen)
{
    if (plan.modbus) {
        // Set when either image differs from the sensor's copy; SaveRecord then reboots the
        // Ethernet module for it.
        blocksWritten_ = plan.modbus->Image1 != s.SavedImage1 || plan.modbus->Image2 != s.SavedImage2;
        return WriteBlocks(*plan.modbus);
    }
    if (plan.serviceMenu) {
        wizardResult_ = RunServiceMenu(connected, choice);
        // Only result 1 adds the protocol to what reached the sensor.
        if (wizardResult_ == 1)
            written_.append(QStringLiteral("protocol"));
        return true;
    }
    if (plan.adam) {
        WriteAdam(plan, chosen);
        return true;
    }
    // Without a choice, Poseidon is given its current rate and current letter.
    return SavePoseidon(
        choice.value_or(TCommSettingsChoice{connected, s.BitRate.GetValue(), s.Poseidon.SlaveAddr().unicode(), true}));
}

void TSensorWriter::WriteAdam(const TSerialPlan &plan, quint8 chosen)
{
    s.Protocol.SetProtocolType(chosen);
    if (plan.adamRate > 0)
        s.BitRate.SetValue(plan.adamRate);
    // A module that refuses the configuration leaves the user a text to read.
    if (!s.Adam.WriteConfiguration(*plan.adam))
        throw ESensorWrite(ConnectionTexts::UnexpectedFailure());
    // The session's configuration follows only once the module has accepted it.
    s.AdamConfig = *plan.adam;
    written_.append(QStringLiteral("module configuration"));
}

bool TSensorWriter::SavePoseidon(const TCommSettingsChoice &choice)
{
    if (choice.BaudRate > 0)
        s.BitRate.SetValue(choice.BaudRate);
    // The letter comes from the choice only for a character address; otherwise the current letter
    // is sent again.
    const QChar letter = choice.CharAddress ? QChar(static_cast<char16_t>(choice.Address)) : s.Poseidon.SlaveAddr();
    // Repeats until the address changes or the user picks anything but Retry. A throwing change
    // counts as not changed.
    for (;;) {
        // The sensor takes a new address only just after switch-on: it is
        // asked afresh each time.
        s.Poseidon.Disconnect();
        s.Poseidon.Connect();
        bool changed = false;
        try {
            changed = s.Poseidon.ChangeSlaveAddr(letter);
        } catch (const Exception &) {
            changed = false;
        }
        if (changed)
            return true;
        const int answer = ShowMessageBox(
            TTexts::tr("Slave address can be changed during 10 second from device switch-on only!") +
                QLatin1Char('\n') +
                TTexts::tr("Disconnect the power supply, connect it again and then press 'Retry' button."),
            TMsgDlgType::mtWarning, mbAbort | mbRetry, mrRetry);
        // False reaches WriteToSensor, which audits "The address was not changed."
        if (answer != mrRetry)
            return false;
    }
}

bool TSensorWriter::WriteBlocks(const TModbusSave &save)
{
    // Segment 1 as the sensor held it before this save: when segment 2 is
    // then refused or unanswered, the sensor gets it back, so that it never
    // keeps half a save without the user learning so.
    const TSegmentImage held1 = s.SavedImage1;
    const auto putBack = [this, &held1] {
        // Nothing is written back when block 1 was not written in this save.
        if (s.SavedImage1 == held1)
            return;
        try {
            s.Msp.WriteSegment(1, held1);
            // Once block 1 is back, it is dropped from written_, so the audit line no longer
            // claims it.
            s.SavedImage1 = s.SegmentImage1 = held1;
            written_.removeAll(QStringLiteral("block 1"));
        } catch (const Exception &) {
            // When the write-back also fails, the error says the sensor holds only part of the
            // save.
            s.Msp.PatchIdentity = true;
            throw ESensorWrite(TTexts::tr("The settings were written into the sensor only in part! Please save them "
                                          "once more."));
        }
    };
    for (;;) {
        try {
            // The images carry the line settings the user chose: they must
            // reach the device as they are.
            s.Msp.PatchIdentity = false;
            // Each block is written only when it differs from the sensor's copy, so a Retry after
            // write protection skips a block 1 that already went through.
            if (save.Image1 != s.SavedImage1) {
                s.Msp.WriteSegment(1, save.Image1);
                s.SavedImage1 = s.SegmentImage1 = save.Image1;
                written_.append(QStringLiteral("block 1"));
            }
            if (save.Image2 != s.SavedImage2) {
                s.Msp.WriteSegment(2, save.Image2);
                s.SavedImage2 = s.SegmentImage2 = save.Image2;
                written_.append(QStringLiteral("block 2"));
            }
            s.Msp.PatchIdentity = true;
            return true;
        } catch (const Exception &e) {
            // Any error other than write protection restores block 1 and is rethrown.
            if (e.Message() != WriteProtectedText()) {
                putBack();
                s.Msp.PatchIdentity = true;
                throw;
            }
            // PatchIdentity is switched on again while the dialog is open.
            s.Msp.PatchIdentity = true;
            const int answer = ShowWriteProtected(ConnectionTexts::WriteProtected(), TMsgDlgType::mtError, mrRetry,
                                                  mbAbort | mbRetry | mbHelp, WriteProtectDeviceOf(s.SensType));
            // On Abort or Help, block 1 is restored with PatchIdentity off, as in the writes
            // above, and the save reports false.
            if (answer != mrRetry) {
                s.Msp.PatchIdentity = false;
                putBack();
                s.Msp.PatchIdentity = true;
                return false;
            }
        }
    }
}

bool TSensorWriter::CheckEthernet(const TEthFrameSet &frames)
{
    // The first refused edit is focused, and nothing at all is written.
    if (const std::optional<TRefusedEdit> refused = frames.FirstRefusedEdit()) {
        ui.FocusFrameControl(refused->Frame, refused->Control);
        return false;
    }
    s.XPort.SetDecimals(static_cast<quint8>(s.Pressure.GetDecimals()));
    const TSetNetworkModel &network = frames.Network();
    // Without an IP item, there is no collision check.
    if (network.ItemSize(XItem::IPAddress) == 0)
        return true;
    const QString wanted = network.GetItemText(XItem::IPAddress);
    QString current = s.XPort.ItemText(XItem::IPAddress);
    if (current == NoAddress)
        current = s.IPAddress;
    // There is no ping when no address is wanted or the address is unchanged.
    if (wanted == NoAddress || wanted == current)
        return true;
    TSystemPinger systemPinger;
    // The session's pinger is used when set; otherwise a local system pinger is.
    IPinger &pinger = s.Pinger != nullptr ? *s.Pinger : systemPinger;
    // No answer within 2000 ms means the address is free.
    if (!pinger.Ping(wanted, CollisionPingTimeoutMs))
        return true;
    ui.FocusFrameControl(network.Name(), QStringLiteral("eDeviceIP"));
    ShowMessageOK(TTexts::tr("IP address collision detected!"), TMsgDlgType::mtError);
    return false;
}

std::optional<TXPortSens> TSensorWriter::PlanRecord(const TSerialConfigPages *pages, const TEthFrameSet *frames)
{
    if (!s.NetConnected)
        return std::nullopt;
    // The plan works on a copy; s.XPort changes only in SaveRecord.
    TXPortSens record = s.XPort;
    // The alarm limits of a transmitter behind the module hold only values
    // within their ranges: a refusal means the record and the page disagree
    // about the release.
    if (pages != nullptr && pages->Config().AlarmsShown() && !pages->Config().Alarms().Store(record))
        throw ESensorWrite(ConnectionTexts::UnexpectedFailure());
    if (frames != nullptr)
        frames->StoreFrames(record);
    // The relay and binary-input texts and delays the module keeps for a
    // transmitter behind it.
    if (pages != nullptr) {
        pages->Relay().StoreRecordItems(record);
        pages->Input().StoreRecordItems(record);
    }
    // The record's differences join Changes, for Confirm and for the audit line.
    Changes += RecordChanges(s.XPort, record);
    return record;
}

void TSensorWriter::SaveRecord(std::optional<TXPortSens> record)
{
    if (!record)
        return;
    s.XPort = std::move(*record);
    // The Modified flags are captured before the write, so a failure can be compared with them
    // afterwards.
    const bool recordWritten = s.XPort.Modified();
    std::array<bool, XPortRecordCount> toWrite{};
    for (int i = 0; i < XPortRecordCount; ++i)
        toWrite[size_t(i)] = s.XPort.Records[size_t(i)].Modified;
    if (recordWritten && !s.XPort.WriteToDevice()) {
        // Records go one datagram each: those before the failure are the
        // module's now, and the user must know that it holds half a save.
        for (int i = 0; i < XPortRecordCount; ++i) {
            // A record flagged before the write but clear afterwards reached the module, so the
            // save is reported as partial.
            if (toWrite[size_t(i)] && !s.XPort.Records[size_t(i)].Modified) {
                written_.append(QStringLiteral("part of the record"));
                throw ESensorWrite(
                    TTexts::tr("The settings were written into the sensor only in part! Please save them "
                               "once more."));
            }
        }
        throw ESensorWrite(ConnectionTexts::UnexpectedFailure());
    }
    if (recordWritten)
        written_.append(QStringLiteral("record"));
    // The module takes its new settings, and the transmitter's, when it
    // restarts.
    if ((recordWritten || blocksWritten_) && !RebootDevice(nullptr, s.XPort.Host, s.XPort.Port))
        throw ESensorWrite(ConnectionTexts::UnexpectedFailure());
}

void TSensorWriter::RememberSettings(const TCommSettingsChoice &choice)
{
    if (choice.BaudRate > 0)
        s.BaudRate = static_cast<int>(choice.BaudRate);
    s.CharAddress = choice.CharAddress;
    s.DeviceAddress = static_cast<quint8>(choice.Address);
}

TSerialPageContext SerialPageContextOf(const TSession &s)
{
    // The context refers into the session and must not outlive s.
    TSerialPageContext c{s.SensType, s.Protocol, s.BitRate, s.SegmentImage1, s.SegmentImage2};
    c.Temperature = &s.Temperature;
    c.Humidity = &s.Humidity;
    c.Pressure = &s.Pressure;
    c.CO2 = &s.CO2;
    c.Computed = &s.Computed;
    c.FirmwareNumber = FirmwareNumber(s.FirmwareVersion);
    c.FirmwareVersion = s.FirmwareVersion;
    c.SetupAllowed = s.SetupAllowed;
    c.MspConnected = s.MspConnected;
    c.NetConnected = s.NetConnected;
    if (s.NetConnected)
        c.XPort = &s.XPort;
    // The ADAM, Arion and Poseidon identifications answer at the address
    // they were reached with; Modbus devices keep theirs in 0x2001.
    c.ProtocolAddress = s.DeviceAddress;
    // ADAM connections take the address from the module configuration instead of the remembered
    // one.
    if (s.MspConnected && IsAdamProtocol(s.Protocol.GetProtocolType()))
        c.ProtocolAddress = s.Adam.Address;
    c.CO2Option = s.CO2Option;
    if (s.NetConnected)
        c.Record = &s.XPort;
    return c;
}

std::unique_ptr<TSerialConfigPages> MakeSerialPages(TSession &s)
{
    auto pages = std::make_unique<TSerialConfigPages>(SerialPageContextOf(s));
    // Relay writes go straight to the live Modbus register. The lambdas capture s by reference, so
    // the session must outlive the pages.
    pages->Relay().WriteRegister = [&s](quint16 address, quint16 value) { s.Msp.WriteRegister(address, value); };
    pages->ReadStatusRegister = [&s] { return s.Msp.ReadRegister(Reg::Status); };
    return pages;
}
