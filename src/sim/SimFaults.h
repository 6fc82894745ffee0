#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The sensor's named misbehaviours, each switched by name:
//   silence            no answer to anything
//   delay=MS           every answer leaves MS milliseconds late
//   badcrc             answers carry a wrong checksum (RTU)
//   badlength          UDP replies carry one byte too many
//   badheader          UDP replies carry a wrong operation code
//   foreign            UDP replies leave from another port than the module's
//   exception=CODE     every request is answered with this exception
//   failafter=N        N more requests are answered, then silence
//   vanishafter=N      N more requests are answered, then the port vanishes
//                      (0: at once)
//   failwrite=N        the N-th write request from now (1: the next) is
//                      refused with exception 4 (server device failure);
//                      the requests before and after it are carried out
//   newserial=HEX8     the serial number changes to HEX8 once the program
//                      has read it (as if another sensor had been plugged in)
//   corrupt            ADAM, Arion and Poseidon answers carry a wrong field
//                      (address, frame type, reply text)
//   noise              random bytes on the line, all the time
//   adaminit           the ADAM module's INIT state: it answers at address 00,
//                      9600 bit/s, without checksum, whatever it is set to
//   addresswindow=S    a Poseidon sensor takes a new address only during the
//                      first S seconds after switch-on (default 10)
//   tftperror[=BLOCK]  an Ethernet module's TFTP loader answers the write
//                      request (no value) or data block BLOCK with an ERROR
//                      packet
//   lostack=BLOCK      the loader's ACK of data block BLOCK (0: of the write
//                      request) goes missing once per transfer
// With exception=CODE an ADAM module refuses every command ("?AA").
// "off" (or 0 for the numbers that allow it) switches a fault off.
struct SimFaults {
    bool silence = false;
    int delayMs = 0;
    bool badCrc = false;
    bool corrupt = false;
    bool noise = false;
    bool adamInit = false;
    bool badLength = false;
    bool badHeader = false;
    bool foreign = false;
    quint8 exception = 0;
    // Requests still answered; unset when the fault is off.
    std::optional<int> failAfter;
    std::optional<int> vanishAfter;
    // Write requests until the one refused (1: the next).
    std::optional<int> failWrite;
    std::optional<quint32> newSerial;
    // TFTP: the block answered with ERROR (0: the request), the block whose
    // ACK is lost once.
    std::optional<int> tftpError;
    std::optional<int> lostAck;
    static constexpr int DefaultAddressWindowS = 10;
    int addressWindowS = DefaultAddressWindowS;

    // Sets a fault; an empty value means "on". Returns an error text, empty
    // on success.
    QString set(const QString &name, const QString &value);
    // Counts a write request; true for the one failwrite refuses.
    bool takeFailedWrite();
    // "silence delay=300 ..." or "none".
    QString describe() const;
};
