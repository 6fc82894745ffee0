#pragma once

#include "transport/uSyncRS.h"

#include <QByteArray>

// The reply of the Arion and Poseidon sensors: single bytes read for at
// most a second in all, leading zero bytes skipped, up to 256 kept, ending
// with the protocol's stop byte (kept in the reply). Raises an Exception
// "<owner>: no reply" when no stop byte came in time and "<owner>: response
// buffer overflow" when more than 256 bytes came before it.
QByteArray ReadUntilStop(TSyncRS &port, char stop, const char *owner);

// Before a request of the Arion and Poseidon sensors: waits until the line
// has been silent for 3.5 characters and drops what came meanwhile, so that
// a stray or late answer is never read as the reply to the new request. A
// line that never falls silent raises "<owner>: no reply".
void AwaitQuietLine(TSyncRS &port, const char *owner);
