// The sensor's memory as the bus carries it: segment images read from the
// sensor, the floats and words taken from them by address, the Flash
// checksum, and the float format both ways.
#include "FuzzSupport.h"

#include "shell/uErrors.h"
#include "transport/uSensorMemory.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::TInput input(data, size);
    const quint16 address = static_cast<quint16>(input.Byte() << 8 | input.Byte());
    TSegmentImage image{};
    const QByteArray words = input.Rest();
    std::memcpy(image.data(), words.constData(), std::min<size_t>(sizeof image, words.size()));
    (void)SegmentChecksum(image);
    try {
        int segment = -1;
        const int offset = AddrToOffset(address, segment);
        if (segment < 0 || segment >= SegmentCount || offset < 0 || offset >= SegmentWords)
            qFatal("address %04x gave segment %d offset %d", address, segment, offset);
        (void)ImageWord(address, image);
        const double value = ImageFloat(address, image);
        SetImageWord(address, image, 0x1234);
        SetImageFloat(address, image, value);
    } catch (const Exception &) {
    }
    for (int i = 0; i + 1 < SegmentWords; i += 2) {
        const double value = DecodeDeviceFloat(image[i], image[i + 1]);
        if (!std::isfinite(value))
            continue;
        quint16 first = 0;
        quint16 second = 0;
        EncodeDeviceFloat(value, first, second);
        const double again = DecodeDeviceFloat(first, second);
        if (std::isfinite(again) && std::fabs(again - value) > std::fabs(value) * 1e-6 + 1e-30)
            qFatal("%g comes back as %g", value, again);
    }
    return 0;
}
