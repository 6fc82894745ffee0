#pragma once

#include "transport/uSyncRS.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The module configuration an ADAM-speaking sensor reports and takes: its
// address, type code, data format, baud rate (a TSyncRS baud code) and
// whether its frames carry a checksum.
struct TAdamConfig {
    quint8 Address = 0;
    quint8 TypeCode = 0;
    quint8 DataFormat = 0;
    quint8 BaudCode = br9600;
    bool Checksum = false;
};

// The requests of the ADAM protocol, each with its own reply forms.
enum class TAdamRequest { Configuration, WriteConfiguration, Value, FourthValue, Firmware, Name };

// A sensor switched to the ADAM ASCII protocol: printable commands starting
// with "$", "#" or "%", two hexadecimal address digits, an optional
// two-digit checksum and a carriage return. Initialize finds out whether the
// module wants checksums; after it the configuration, the four analog
// channels, the firmware text and the module name can be read, and a new
// configuration written. Every protocol error raises an Exception with a
// Czech text; port errors come from TSyncRS.
class TMSPAdam : public TSyncRS {
public:
    TMSPAdam() = default;

    // Reads the configuration at address, opening the port first when it
    // is closed, and takes the module's state from it. A module at a
    // non-zero address that does not answer is asked once more with the
    // checksum mode inverted. A module at address 0 is in its default state:
    // it answers at 9600 bit/s without checksum whatever it is set to.
    void Initialize(quint8 address);
    // The module's configuration; the state the exchanges run with stays
    // (a module in its default state reports a checksum mode it does not
    // use until it leaves that state).
    void ReadConfiguration(TAdamConfig &config);
    // True when the module acknowledged the new configuration ("!AA");
    // false when it refused it ("?AA").
    bool WriteConfiguration(const TAdamConfig &config);
    // Channel 0..3; plus infinity over range, minus infinity under range,
    // NaN for a text that is not a number.
    double ReadValue(int channel);
    // which 1: the firmware text (up to 10 characters), else the module name
    // (up to 8).
    void ReadModuleInfo(int which, QString &text);

    // The module's state as the last configuration read or write left it.
    quint8 Address = 0;
    quint8 ModuleType = 0;
    quint8 DataFormat = 0;
    quint8 ModuleBaud = br9600;
    bool UseChecksum = false;
    bool Initialized = false;
    QByteArray Command;
    QByteArray Reply;
    bool ConfigWrite = false;
    QByteArray NewAddress;
    // RS485 line; on RS232 the module needs a second after the port opens.
    bool IsRS485 = false;

    // The type code whose channels are read without a channel digit.
    static constexpr quint8 SingleReadType = 0x2B;

    // The checksum of a frame: the sum of its characters modulo 256, as two
    // upper-case hexadecimal digits.
    static QByteArray Checksum(const QByteArray &frame);
    // The pause before a reply is read at a baud code, in ms.
    static int ReplyWaitMs(int baudCode);

    // The reply as it came off the line, checked against the forms of its
    // request (length, checksum, first and last character, address); it
    // becomes Reply, also when a check fails.
    void TakeReply(const QByteArray &reply, const std::vector<QByteArray> &forms);
    static std::vector<QByteArray> ReplyForms(TAdamRequest request);
    // What a checked Reply says: the configuration (raises the baud code
    // error for an unknown code), the value of a channel, the firmware or
    // module name text.
    TAdamConfig ConfigurationOfReply() const;
    double ValueOfReply() const;
    QString InfoOfReply() const;

private:
    struct TReplyLengths {
        int min;
        int max;
    };
    TReplyLengths ReplyLengths(const std::vector<QByteArray> &forms) const;
    // Sends Command (with AA, TT and the checksum filled in) and reads a
    // reply of one of the forms into Reply.
    void Transact(const std::vector<QByteArray> &forms);
    QByteArray BuildCommand() const;
    // Reads the reply's first character (skipping anything else) and the
    // rest of it.
    QByteArray ReceiveReply(const std::vector<QByteArray> &forms, int maxLength);
    void CheckReply(const std::vector<QByteArray> &forms) const;
    QByteArray ExpectedAddress() const;
};

// Texts of the ADAM protocol errors.
namespace AdamTexts {
QString NotInitialized();
QString NoReply();
QString BadLength();
QString BadChecksum();
QString BadReply();
QString BadBaudCode();
QString BadParameter();
QString InitFailed();
} // namespace AdamTexts
