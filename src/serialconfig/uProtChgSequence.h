#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The conversation with a transmitter's service menu that changes its
// protocol: the device, started with its button held and the jumper closed,
// offers a text menu at 9600 bit/s 8N1 and is walked by single characters.
// Each entry is sent on its own and must be answered within its time-out.
struct TMenuStep {
    QByteArray Text;
    int TimeoutMs = 0;
};

// The position of a baud rate in the menu's row for the protocol (0-12),
// the position of 9600 bit/s when the row lacks the rate, -1 when the row
// has no rates at all (Poseidon). A rate of 0 counts as 9600.
int BaudIndex(quint8 protocolType, quint32 baudRate);

// The characters that set protocol type, address and baud rate: carriage
// return, "1", the protocol's menu digit, the address (two hexadecimal
// digits, or the letter for Poseidon), the baud position, the checksum
// answer for ADAM, carriage return and "9" to store.
QList<TMenuStep> MenuSequence(quint8 protocolType, quint32 baudRate, int address);

// The wizard's pages, index 0 to 9.
enum class TProtChgPage { Error, Step1, Step2, Step3, Step4, Step5, Step6, Step7, Step8, Step9 };
constexpr int ProtChgPageCount = 10;

// Which pages the wizard shows: button-only (the device reaches ModBus at
// 9600 bit/s, address 1 by its button alone) walks 3, 6, 9; powered from the
// interface 1, 4, 8, 9; with an external supply 1, 2, 4, 5, 7, 9. The error
// page and the last page are always there.
bool ProtChgPageVisible(TProtChgPage page, bool buttonOnly, bool externalSupply);
