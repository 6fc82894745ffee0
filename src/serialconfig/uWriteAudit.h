#pragma once

#include "shell/uAuditTrail.h"
#include "shell/uErrors.h"
#include "shell/uSession.h"

// What the audit trail needs of a write to the connected sensor.

// The serial number the sensor's audit lines are kept under: the one its
// backups are named by, else the Ethernet module's MAC address.
QString AuditSerialOf(const TSession &s);

// The changes of the working images against what the sensor holds.
TAuditFields SegmentChanges(const TSession &s, const TSegmentImage &image1, const TSegmentImage &image2);

// Which of the Flash blocks reached the sensor since saved1/saved2 were its
// copies ("block 1", "block 2").
QStringList WrittenBlocks(const TSession &s, const TSegmentImage &saved1, const TSegmentImage &saved2);

// How a write that raised e ended: a write-protected sensor refused it when
// nothing had been written, anything else failed part-way.
TAuditResult AuditResultOf(const Exception &e, const QStringList &written);
