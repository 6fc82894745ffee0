#pragma once

#include "ethernetpages/uEthFrames.h"
#include "serialconfig/uProtChgWizard.h"
#include "serialconfig/uSaveChanges.h"
#include "serialconfig/uSerialPages.h"
#include "shell/uConnection.h"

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

    // What the pages built later store into the images.
    TSaveHooks Hooks;
    // Shows the protocol change wizard; its result (1: the change was done).
    // Unset, a change that needs the device's service menu is refused.
    TRunWizard RunWizard;

    // Whether the connected protocol can reach the chosen settings only
    // through the device's service menu.
    static bool NeedsServiceMenu(quint8 connectedProtocol, quint8 chosenProtocol);

private:
    // Writes the changed blocks; false when the user gave up on a
    // write-protected sensor.
    bool WriteBlocks(const TModbusSave &save);
    // The serial part by the connected protocol; chosen and baudChanged
    // come back as the pages had them. false when the user gave up.
    bool SaveModbus(const TSerialConfigPages *pages, quint8 &chosen, bool &baudChanged);
    void SaveAdam(const TSerialConfigPages *pages, quint8 chosen, bool &baudChanged);
    bool SavePoseidon(const TCommSettingsChoice &choice);
    // The protocol change wizard; its result.
    int RunServiceMenu(quint8 connected, const std::optional<TCommSettingsChoice> &choice);
    void RememberSettings(const TCommSettingsChoice &choice);
    // Before anything is written: the frames' texts the module would not
    // take, and a new IP address that another device answers at. false
    // (the control focused, nothing written) when either is found.
    bool CheckEthernet(const TEthFrameSet &frames);
    // The alarm limits of a transmitter behind the module and the frames'
    // values into the module's record, written when they changed it; the
    // module restarts when anything was written.
    void SaveRecord(const TSerialConfigPages *pages, const TEthFrameSet *frames);

    TSession &s;
    TSensorConnection &connection_;
    IConnectionUi &ui;
    // A configuration block was written in this save.
    bool blocksWritten_ = false;
};

// The configuration pages' view of a connected session.
TSerialPageContext SerialPageContextOf(const TSession &session);
