#pragma once

#include "transport/uMbusWire.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <memory>

// The wire trace for field support: one logging category per transport
// ("pelinor.wire.modbus", ...), off by default. When enabled (QT_LOGGING_RULES
// or pelinor-cli --trace) every frame is printed in hex with its direction and
// the time, so a technician's log shows what crossed the line.
Q_DECLARE_LOGGING_CATEGORY(lcWireModbus)

// One trace line: "HH:mm:ss.zzz -> 01 03 00 00 00 02" ("<-" for what came in).
void TraceFrame(const QLoggingCategory &category, bool outgoing, const QByteArray &frame);

// The Modbus requests and answers of a wire, as protocol data units with the
// slave address in front (what the RTU, ASCII and TCP framings share; the
// checksum and the TCP header are the framing's own).
std::unique_ptr<IMbusWire> TraceWire(std::unique_ptr<IMbusWire> wire);
