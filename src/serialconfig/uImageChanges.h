#pragma once

#include "shell/uAuditTrail.h"
#include "transport/uSensorMemory.h"

// What a write of new configuration images changes on a serial transmitter,
// as one entry a setting: its name as the pages call it, the old and the new
// value with the unit. The list is the difference of the images themselves,
// so it names exactly what the write changes; a differing register no page
// names is listed by its address. The block checksums are not settings and
// are left out.
struct TImagePair {
    const TSegmentImage &before1;
    const TSegmentImage &after1;
    const TSegmentImage &before2;
    const TSegmentImage &after2;
};
// hasCO2: registers 0x2023/0x2024 and the ends in block 2 are CO2 values
// (ppm) rather than pressure values (hPa).
TAuditFields ImageChanges(const TImagePair &images, bool hasCO2);
