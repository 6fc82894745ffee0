#pragma once

#include <QString>

class Exception;
struct TCommSettings;

// What a failed connect found, beyond the one text of its message box: the
// port, or what answered on the line and how. The connection keeps it and
// writes it to the log; the command line prints it as a second line of its
// message and the window shows it in its details line.
struct TConnectFailure {
    enum class TKind {
        None,          // nothing has failed
        PortAbsent,    // no device behind the port's number
        NotSerial,     // the port's path is no serial device
        PortBusy,      // another program holds the port
        PortNoAccess,  // the user may not open the port; error names its group
        PortFailed,    // the port failed or went away during the exchange
        NoAnswer,      // nothing answered within the time-outs
        Exception,     // the sensor answered with a Modbus exception
        BadChecksum,   // an answer came damaged
        BadAnswer,     // what came did not fit the request
        FlashChecksum, // a Flash segment came with a wrong checksum
        Other,         // a failure of another kind; error tells it
    };

    TKind kind = TKind::None;
    // The text of the exception behind it, such as "Illegal Data Address
    // exception response"; empty for the port's own kinds.
    QString error;

    // Whether something on the line answered, however badly.
    bool Answered() const;
    // One sentence for the user, empty for None.
    QString Text() const;
};

// The failure an exception of the transports and protocols stands for.
TConnectFailure FailureOf(const Exception &e);

// The details line of a failure's message box: where the program looked
// (the port and its settings, or the IP address), what it found, and one
// hint of what to check. failure may be None when nothing more is known.
QString FailureDetails(const TCommSettings &where, const TConnectFailure &failure);
