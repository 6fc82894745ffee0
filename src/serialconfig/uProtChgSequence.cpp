/*
 * Builds the characters that walk the transmitter's service menu and decides which wizard pages
 * appear. BaudIndex and MenuSequence share the menu-digit lookup: the protocol type picks a baud
 * row, and the rate's position in that row becomes one hexadecimal character of the sequence.
 */
#include "serialconfig/uProtChgSequence.h"

#include "model/uProtocol.h"

#include <array>

namespace {

constexpr int BaudPositions = 13;
using TBaudRow = std::array<quint32, BaudPositions>;
// The device menu's baud rows by menu digit; 0 is an empty position.
constexpr std::array<TBaudRow, 4> BaudRows = {{
    {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200},
    {0, 0, 0, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 0, 0},
    {9600, 19200, 38400, 57600, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {},
}};
// The menu digit of each protocol type 0-5.
constexpr std::array<int, 6> MenuDigits = {0, 0, 1, 1, 2, 3};
constexpr quint32 DefaultBaud = 9600;

constexpr int FirstAnswerTimeoutMs = 3000;
constexpr int AnswerTimeoutMs = 1000;

// Protocol types past the table fall back to menu digit 0.
int MenuDigit(quint8 protocolType) { return protocolType < MenuDigits.size() ? MenuDigits[protocolType] : 0; }

// Upper-case hexadecimal, zero-padded on the left: 10 with two digits gives "0A", and 12 with one
// digit gives "C".
QByteArray Hex(int value, int digits) { return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0'); }

} // namespace

int BaudIndex(quint8 protocolType, quint32 baudRate)
{
    const quint32 rate = baudRate == 0 ? DefaultBaud : baudRate;
    const TBaudRow &row = BaudRows[MenuDigit(protocolType)];
    int fallback = -1;
    // Example: protocol 2 uses row 1, where 19200 is found at position 7; 14400 is missing there,
    // so the 9600 position 6 is returned. The all-empty row matches nothing and gives -1.
    for (int i = 0; i < BaudPositions; ++i) {
        if (row[i] == DefaultBaud && fallback < 0)
            fallback = i;
        if (row[i] == rate)
            return i;
    }
    return fallback;
}

QList<TMenuStep> MenuSequence(quint8 protocolType, quint32 baudRate, int address)
{
    QList<TMenuStep> steps;
    // Only the first carriage return waits 3000 ms; every later step gets 1000 ms.
    steps.append({"\r", FirstAnswerTimeoutMs});
    steps.append({"1", AnswerTimeoutMs});
    steps.append({QByteArray::number(MenuDigit(protocolType)), AnswerTimeoutMs});
    const QByteArray addressText =
        protocolType == ProtocolType::Poseidon ? QByteArray(1, char(address & 0xFF)) : Hex(address & 0xFF, 2);
    steps.append({addressText, AnswerTimeoutMs});
    const int baud = BaudIndex(protocolType, baudRate);
    // No baud step is sent when the row has no rates.
    if (baud >= 0)
        steps.append({Hex(baud, 1), AnswerTimeoutMs});
    if (protocolType == ProtocolType::AdamWithoutCrc)
        steps.append({"N", AnswerTimeoutMs});
    else if (protocolType == ProtocolType::AdamWithCrc)
        steps.append({"Y", AnswerTimeoutMs});
    steps.append({"\r", AnswerTimeoutMs});
    steps.append({"9", AnswerTimeoutMs});
    return steps;
}

bool ProtChgPageVisible(TProtChgPage page, bool buttonOnly, bool externalSupply)
{
    switch (page) {
    case TProtChgPage::Error:
    case TProtChgPage::Step9: return true;
    case TProtChgPage::Step3:
    case TProtChgPage::Step6: return buttonOnly;
    case TProtChgPage::Step1:
    case TProtChgPage::Step4: return !buttonOnly;
    case TProtChgPage::Step2:
    case TProtChgPage::Step5:
    case TProtChgPage::Step7: return !buttonOnly && externalSupply;
    case TProtChgPage::Step8: return !buttonOnly && !externalSupply;
    }
    // Reached only for a value outside the enumerators.
    return false;
}
