#pragma once

#include "transport/uSyncRS.h"

#include <QByteArray>

// The reply of the Arion and Poseidon sensors: single bytes read for at
// most a second in all, leading zero bytes skipped, up to 256 kept, ending
// with the protocol's stop byte (kept in the reply). Raises an Exception
// "<owner>: no reply" when no stop byte came in time and "<owner>: response
// buffer overflow" when more than 256 bytes came before it.
QByteArray ReadUntilStop(TSyncRS &port, char stop, const char *owner);
