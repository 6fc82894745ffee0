#pragma once

#include "model/uSensType.h"

#include <QtGlobal>

#include <functional>
#include <optional>

// How a CO2 transmitter is calibrated, from its firmware and the bits 12 and
// 13 of its live status: 0 not at all, 1 the first way (dated constants),
// 2 the second (block buffers), 3 the third (the sensor calibrates itself,
// the altitude is its own business).
enum class TCO2CalibKind { None = 0, Kind1 = 1, Kind2 = 2, Kind3 = 3 };

// readStatus reads live register 0x0007 and raises on failure; it is called
// only when the firmware can have a kind other than 1. A failed read shows
// "Unexpected sensor read/write failure occured!" and gives no kind.
std::optional<TCO2CalibKind> CO2CalibKind(const TSensType &type, int firmwareNumber,
                                          const std::function<quint16()> &readStatus);
