/*
 * Turns transport and protocol exceptions into a failure kind, and builds the details line the
 * user sees from it. KindOf tests the exception's dynamic type against known classes. Text turns a
 * kind into one translated sentence and uses the exception text where the kind needs it.
 * FailureDetails joins three parts with spaces: where the program looked, that sentence, and one
 * hint. All texts are translated under the TConnectFailure context.
 */
#include "shell/uConnectFailure.h"

#include "shell/uCommSettings.h"
#include "shell/uErrors.h"
#include "transport/BusProtocolExceptions.h"
#include "transport/uMSPComm.h"

#include <QCoreApplication>

namespace {

// The unit's texts, translated under the context "TConnectFailure".
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(TConnectFailure)
};

template <typename E>
bool Is(const Exception &e)
{
    return dynamic_cast<const E *>(&e) != nullptr;
}

// Checks run in this order and the first match wins, so a class deriving from two listed classes
// takes the earlier kind; any unlisted exception becomes Other.
TConnectFailure::TKind KindOf(const Exception &e)
{
    using K = TConnectFailure::TKind;
    if (Is<EMbusResponseException>(e))
        return K::Exception;
    if (Is<EChecksumException>(e))
        return K::BadChecksum;
    if (Is<EInvalidReplyException>(e) || Is<EInvalidFrameException>(e))
        return K::BadAnswer;
    if (Is<EReplyTimeoutException>(e))
        return K::NoAnswer;
    if (Is<EFlashChecksum>(e))
        return K::FlashChecksum;
    if (Is<EOpenErr>(e) || Is<EPortNoAccess>(e) || Is<EPortAlreadyOpen>(e))
        return K::PortAbsent;
    if (Is<EInOutError>(e))
        return K::PortFailed;
    return K::Other;
}

} // namespace

bool TConnectFailure::Answered() const
{
    // Only kinds that imply bytes came back from the line count as answered; None, NoAnswer, Other
    // and the port kinds do not.
    return kind == TKind::Exception || kind == TKind::BadChecksum || kind == TKind::BadAnswer ||
           kind == TKind::FlashChecksum;
}

QString TConnectFailure::Text() const
{
    switch (kind) {
    case TKind::None: return {};
    case TKind::PortAbsent: return TTexts::tr("The port does not exist.");
    case TKind::NotSerial: return TTexts::tr("The port is not a serial device.");
    case TKind::PortBusy: return TTexts::tr("Another program holds the port.");
    case TKind::PortNoAccess:
        // For this kind error carries the owning group's name; when it is empty the sentence falls
        // back to dialout.
        return TTexts::tr("You have no permission to open the port: your user must join the group \"%1\" that owns it.")
            .arg(error.isEmpty() ? QStringLiteral("dialout") : error);
    case TKind::PortFailed: return TTexts::tr("The port failed (%1).").arg(error);
    case TKind::NoAnswer: return TTexts::tr("No answer from the sensor.");
    case TKind::Exception: return TTexts::tr("The sensor answered: %1.").arg(error);
    case TKind::BadChecksum: return TTexts::tr("The sensor answered with a damaged frame (%1).").arg(error);
    case TKind::BadAnswer: return TTexts::tr("What came back did not fit the request (%1).").arg(error);
    case TKind::FlashChecksum: return TTexts::tr("The sensor answered with a segment whose checksum is wrong.");
    case TKind::Other: break;
    }
    // Other, and any value outside the listed cases, shows the exception's own text unchanged.
    return error;
}

// The exception's message is kept whatever the kind, so Text can quote it for the kinds that need
// it.
TConnectFailure FailureOf(const Exception &e) { return TConnectFailure{KindOf(e), e.Message()}; }

namespace {

QString PlaceOf(const TCommSettings &w)
{
    if (w.InterfaceType == icEthernet)
        return w.IPAddress;
    const QString port = QStringLiteral("COM%1").arg(w.ComPort);
    const QString interfaceNames[] = {TTexts::tr("service cable"), QStringLiteral("RS232"), QStringLiteral("RS485")};
    // Only interface types up to icRS485 index the three names; a larger type leaves line empty,
    // and the place is then the port alone.
    const QString line = w.InterfaceType <= icRS485 ? interfaceNames[w.InterfaceType] : QString();
    // For example, COM3 on RS485 at 19200 with numeric address 5 gives "COM3, RS485, 19200 bit/s,
    // address 5".
    QString place = line.isEmpty() ? port : QStringLiteral("%1, %2").arg(port, line);
    if (w.BaudRate > 0)
        place += TTexts::tr(", %1 bit/s").arg(w.BaudRate);
    if (w.InterfaceType == icRS232 || w.InterfaceType == icRS485)
        place += w.CharAddress ? TTexts::tr(", address %1").arg(QChar(w.DeviceAddress))
                               : TTexts::tr(", address %1").arg(w.DeviceAddress);
    return place;
}

// Port kinds get a cable or port hint. Kinds where something answered point at the settings, and
// the Ethernet variant leaves out address and baud rate. None, NoAnswer and Other fall through to
// the cabling hint.
QString HintOf(const TCommSettings &w, TConnectFailure::TKind kind)
{
    using K = TConnectFailure::TKind;
    const bool ethernet = w.InterfaceType == icEthernet;
    switch (kind) {
    case K::PortAbsent:
    case K::NotSerial:
    case K::PortFailed: return TTexts::tr("Check that the adapter is plugged in and the COM port chosen.");
    case K::PortBusy: return TTexts::tr("Close the other program or choose another COM port.");
    case K::PortNoAccess: return TTexts::tr("After joining the group, log in again.");
    case K::Exception:
    case K::BadChecksum:
    case K::BadAnswer:
    case K::FlashChecksum:
        return ethernet ? TTexts::tr("Check the interface chosen.")
                        : TTexts::tr("Check the address, the baud rate and the interface chosen.");
    case K::None:
    case K::NoAnswer:
    case K::Other: break;
    }
    return ethernet ? TTexts::tr("Check the network cable, the power and the IP address.")
                    : TTexts::tr("Check the cable and the power, then the address and the baud rate.");
}

} // namespace

QString FailureDetails(const TCommSettings &where, const TConnectFailure &failure)
{
    QStringList parts{PlaceOf(where) + QLatin1Char(':')};
    const QString what = failure.Text();
    // A None failure has an empty Text, so the line still says that no answer came, for example
    // "COM3: No answer from the sensor. Check the cable and the power, then the address and the
    // baud rate."
    parts.append(what.isEmpty() ? TTexts::tr("No answer from the sensor.") : what);
    parts.append(HintOf(where, failure.kind));
    return parts.join(QLatin1Char(' '));
}
