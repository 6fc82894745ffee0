#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class SimDevice;

// The sensor's service menu. Switched on with the jumper closed and its
// button held, the sensor talks text at 9600 bit/s instead of its protocol:
//   CR       shows the main menu
//   "1"      communication settings: a protocol digit (0 ModBus, 1 ADAM,
//            2 Arion, 3 Poseidon), the address (two hex digits, one letter
//            for Poseidon), the baud position in the protocol's row (one hex
//            digit; none for Poseidon), Y/N for the ADAM checksum, CR accepts
//   "9"      stores the accepted settings and restarts in the protocol
// Every byte is answered (echo and the next prompt) after delayMs, and
// recorded; from byte silentFrom on (1: the first) the menu answers nothing,
// as a sensor that was not brought into its menu.
// Held for six seconds alone (firmware above 231) the button resets the line
// to ModBus, 9600 bit/s, address 1.
class SimServiceMenu {
public:
    explicit SimServiceMenu(SimDevice &device) : m_device(device) {}

    void enter();
    void leave() { m_active = false; }
    bool active() const { return m_active; }
    void setDelayMs(int ms) { m_delayMs = ms; }
    int delayMs() const { return m_delayMs; }
    // 0: the menu answers every byte.
    void setSilentFrom(int byteNumber) { m_silentFrom = byteNumber; }
    // Bytes from the line; the answers to them, in order.
    QList<QByteArray> feed(const QByteArray &bytes);
    // Every byte received since the menu was entered.
    QByteArray received() const { return m_received; }
    void buttonReset();
    QString describe() const;

private:
    enum class Field { Main, Protocol, Address, Baud, Checksum, Accept };
    struct Settings {
        int digit = 0;
        int address = 1;
        int baud = 9600;
        bool checksum = false;
    };

    QByteArray answer(char c);
    QByteArray takeProtocol(char c);
    QByteArray takeAddress(char c);
    QByteArray takeBaud(char c);
    void store(const Settings &settings);

    SimDevice &m_device;
    bool m_active = false;
    int m_delayMs = 0;
    int m_silentFrom = 0;
    QByteArray m_received;
    Field m_field = Field::Main;
    QByteArray m_addressDigits;
    Settings m_pending;
    Settings m_accepted;
    bool m_haveAccepted = false;
};
