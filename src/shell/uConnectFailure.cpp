#include "shell/uConnectFailure.h"

#include "shell/uErrors.h"
#include "transport/BusProtocolExceptions.h"
#include "transport/uMSPComm.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TConnectFailure", text);
}

template <typename E>
bool Is(const Exception &e)
{
    return dynamic_cast<const E *>(&e) != nullptr;
}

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
    return kind == TKind::Exception || kind == TKind::BadChecksum || kind == TKind::BadAnswer ||
           kind == TKind::FlashChecksum;
}

QString TConnectFailure::Text() const
{
    switch (kind) {
    case TKind::None: return {};
    case TKind::PortAbsent: return tr("The port does not exist.");
    case TKind::NotSerial: return tr("The port is not a serial device.");
    case TKind::PortBusy: return tr("Another program holds the port.");
    case TKind::PortFailed: return tr("The port failed (%1).").arg(error);
    case TKind::NoAnswer: return tr("No answer from the sensor.");
    case TKind::Exception: return tr("The sensor answered: %1.").arg(error);
    case TKind::BadChecksum: return tr("The sensor answered with a damaged frame (%1).").arg(error);
    case TKind::BadAnswer: return tr("What came back did not fit the request (%1).").arg(error);
    case TKind::FlashChecksum: return tr("The sensor answered with a segment whose checksum is wrong.");
    case TKind::Other: break;
    }
    return error;
}

TConnectFailure FailureOf(const Exception &e)
{
    return TConnectFailure{KindOf(e), e.Message()};
}
