#pragma once

#include "ethernet/uXPortSens.h"
#include "ethernetpages/uEthFrames.h"
#include "serialconfig/uProtChgWizard.h"
#include "serialconfig/uSaveChanges.h"
#include "serialconfig/uSerialPages.h"
#include "shell/uAuditTrail.h"
#include "shell/uConnection.h"
#include "transport/uMSPAdam.h"

#include <functional>
#include <memory>
#include <optional>

// Save Changes of a serial transmitter: the identity check, the page values
// turned into the two configuration blocks, the changed blocks written in
// their fixed order, the disconnection, the new communication settings
// remembered and the result told to the user. A sensor on the ADAM protocol
// takes its new address, baud rate and checksum mode as a module
// configuration, a Poseidon sensor its new address letter; a change to
// another protocol and any Arion change go through the device's own service
// menu. An Ethernet sensor has its settings frames and, for a transmitter
// behind the module, its alarm limits written into the module's record, and
// the module restarts.
class TSensorWriter {
public:
    TSensorWriter(TSession &session, TSensorConnection &connection, IConnectionUi &ui);

    // Raises on failure (ESensorChanged, ESensorWrite, ESaveRefused or the
    // transport's error): nothing more is written and the sensor stays
    // connected. pages may be null when no configuration page is shown,
    // frames when no Ethernet settings page is: the record keeps its items.
    void WriteToSensor(const TSerialConfigPages *pages, const TEthFrameSet *frames = nullptr);

    // Whether the sensor has to be powered off and on for the change to
    // take effect: RS485 lines switching to or from the Arion protocol, or
    // a ModBus sensor taking a new protocol or baud rate.
    static bool RestartNeeded(int deviceInterface, quint8 connectedProtocol, quint8 chosenProtocol, bool baudChanged);

    // What pages kept outside the settings pages store into the images (the
    // Service page's groups); the settings pages' own hooks are always used,
    // a hook set here takes the place of theirs.
    TSaveHooks Hooks;
    // Shows the protocol change wizard; its result (1: the change was done).
    // Unset, a change that needs the device's service menu is refused.
    TRunWizard RunWizard;

    // Whether the connected protocol can reach the chosen settings only
    // through the device's service menu.
    static bool NeedsServiceMenu(quint8 connectedProtocol, quint8 chosenProtocol);

    // Asked with the changes once everything is stored and before anything
    // is written; false leaves the sensor as it is, still connected. Unset:
    // written without a question.
    std::function<bool(const TAuditFields &changes)> Confirm;
    // What the last WriteToSensor changes, from the images and the record
    // before and after the pages were stored: what the preview shows and the
    // audit trail keeps.
    TAuditFields Changes;

private:
    // The serial part stored and compared before anything is written.
    struct TSerialPlan {
        std::optional<TModbusSave> modbus;
        std::optional<TAdamConfig> adam;
        quint32 adamRate = 0;
        // The protocol changes through the device's service menu.
        bool serviceMenu = false;
    };
    TSerialPlan PlanSerial(const TSerialConfigPages *pages, const std::optional<TCommSettingsChoice> &choice,
                           quint8 &chosen, bool &baudChanged);
    TModbusSave PlanModbus(const TSerialConfigPages *pages, quint8 chosen);
    TSerialPlan PlanAdam(const TSerialConfigPages *pages, quint8 chosen, bool &baudChanged);
    // The record with the alarm limits and frames stored, on a copy; none
    // without an Ethernet module.
    std::optional<TXPortSens> PlanRecord(const TSerialConfigPages *pages, const TEthFrameSet *frames);
    // Writes the planned serial part; false when the user gave up.
    bool WriteSerial(const TSerialPlan &plan, const std::optional<TCommSettingsChoice> &choice, quint8 connected,
                     quint8 chosen);
    // Writes the changed blocks; false when the user gave up on a
    // write-protected sensor.
    bool WriteBlocks(const TModbusSave &save);
    void WriteAdam(const TSerialPlan &plan, quint8 chosen);
    bool SavePoseidon(const TCommSettingsChoice &choice);
    // The protocol change wizard; its result.
    int RunServiceMenu(quint8 connected, const std::optional<TCommSettingsChoice> &choice);
    void RememberSettings(const TCommSettingsChoice &choice);
    // Before anything is written: the frames' texts the module would not
    // take, and a new IP address that another device answers at. false
    // (the control focused, nothing written) when either is found.
    bool CheckEthernet(const TEthFrameSet &frames);
    // The planned record written when the pages changed it; the module
    // restarts when anything was written.
    void SaveRecord(std::optional<TXPortSens> record);

    TSession &s;
    TSensorConnection &connection_;
    IConnectionUi &ui;
    // A configuration block was written in this save.
    bool blocksWritten_ = false;
    // What reached the sensor so far, for the audit trail of a failure.
    QStringList written_;
    // The protocol change wizard's result; 1 when it was not needed or done.
    int wizardResult_ = 1;
};

// The configuration pages' view of a connected session.
TSerialPageContext SerialPageContextOf(const TSession &session);

// The configuration pages of the connected transmitter, not yet filled,
// wired to it the one way the window and the command line both use: far
// relay control is written at once, and the altitude frame reads the live
// status register.
std::unique_ptr<TSerialConfigPages> MakeSerialPages(TSession &session);
