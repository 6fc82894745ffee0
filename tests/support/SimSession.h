#pragma once

// The program's side of a serial virtual sensor, as the window holds it: the
// session, a connection sequence over it, and the scripted message boxes.
//
//   TSimSession<> s;
//   QVERIFY(s.Connect(InterfaceRS485, 13, 19200));

#include "shell/uConnection.h"
#include "shell/uSession.h"
#include "support/ScriptedMessages.h"

template <typename Ui = TQuietConnectionUi>
struct TSimSession {
    TSession session;
    Ui ui;
    TScriptedMessages messages;
    TSensorConnection connection{session, ui};

    // Chooses the sensor as the communication settings would.
    void Choose(quint8 interfaceType, int com, int baud, int address = 1, bool charAddress = false)
    {
        session.CharAddress = charAddress;
        session.InterfaceType = interfaceType;
        session.ComPort = com;
        session.BaudRate = baud;
        session.DeviceAddress = static_cast<quint8>(address);
    }
    // Chooses and connects; true when the sensor was accepted.
    bool Connect(quint8 interfaceType, int com, int baud, int address = 1, bool charAddress = false)
    {
        Choose(interfaceType, com, baud, address, charAddress);
        return connection.Connect() == TConnectOutcome::Accepted;
    }
};
