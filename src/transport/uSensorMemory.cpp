/*
 * Addresses a sensor memory split into segments, each mirrored as an image of SegmentWords words.
 * AddrToOffset picks a segment from an address and turns the address into an offset, raising the
 * boundary error when it falls outside that segment; every word and float accessor goes through
 * it. Floats use a two-word device format converted to and from a single-precision float at half
 * scale.
 */
#include "transport/uSensorMemory.h"

#include "shell/uErrors.h"

#include <bit>
#include <cstring>

const char *const SegmentBoundaryError = "Chyba v adresaci paměti snímače - překročení hranice segmentu";

namespace {

[[noreturn]] void RaiseBoundary() { throw Exception(QString::fromUtf8(SegmentBoundaryError)); }

int SegmentOfAddress(quint16 address)
{
    // The top four bits choose the segment; among 0x4xxx addresses those below 0x4041 are segment
    // 4 and the rest segment 5, and any other top nibble gives segment 0.
    switch (address >> 12) {
    case 0x1: return 1;
    case 0x2: return 2;
    case 0x3: return 3;
    case 0x4: return address < 0x4041 ? 4 : 5;
    case 0x5: return 6;
    default: return 0;
    }
}

// The offset of a float's first word, both words inside the image.
int FloatOffset(quint16 address)
{
    int segment = 0;
    const int offset = AddrToOffset(address, segment);
    // Both words must lie in the image, so the last word of a segment cannot start a float.
    if (offset + 1 >= SegmentWords)
        RaiseBoundary();
    return offset;
}

} // namespace

int AddrToOffset(quint16 address, int &segment)
{
    segment = SegmentOfAddress(address);
    const quint16 base = Segments[segment].base;
    // The address must lie in [base, base + SegmentWords) of its segment, else the boundary error
    // is raised.
    if (address < base || address >= base + SegmentWords)
        RaiseBoundary();
    return address - base;
}

quint16 SegmentChecksum(const TSegmentImage &image)
{
    quint16 sum = 0;
    // Sums every word but the last, wrapping modulo 65536.
    for (int i = 0; i < SegmentWords - 1; ++i)
        sum = static_cast<quint16>(sum + image[i]);
    return sum;
}

double DecodeDeviceFloat(quint16 first, quint16 second)
{
    const quint8 b0 = first >> 8;
    const quint8 b1 = first & 0xFF;
    // A first byte below 0x20 decodes as zero and 0xFF as the error value, before any bit
    // assembly.
    if (b0 < 0x20)
        return 0.0;
    if (b0 == 0xFF)
        return DeviceFloatErrorValue;
    // The first word's high byte is the exponent, its low byte's top bit the sign and its other 7
    // bits the top of the mantissa; the second word is the low mantissa. 0x7F00, 0x0000 assembles
    // 0x3F800000, which is 1.0f and decodes as 0.5.
    const quint32 bits = (static_cast<quint32>(b1 & 0x80) << 24) | (static_cast<quint32>(b0) << 23) |
                         (static_cast<quint32>(b1 & 0x7F) << 16) | second;
    return static_cast<double>(std::bit_cast<float>(bits)) / 2.0;
}

void EncodeDeviceFloat(double value, quint16 &first, quint16 &second)
{
    // The inverse: 0.5 doubles to 1.0f, bits 0x3F800000, giving first 0x7F00 and second 0x0000;
    // small values are not forced to zero here.
    const quint32 bits = std::bit_cast<quint32>(static_cast<float>(value * 2.0));
    const quint8 b0 = (bits >> 23) & 0xFF;
    const quint8 b1 = static_cast<quint8>(((bits >> 24) & 0x80) | ((bits >> 16) & 0x7F));
    first = static_cast<quint16>((b0 << 8) | b1);
    second = bits & 0xFFFF;
}

quint16 ImageWord(quint16 address, const TSegmentImage &image)
{
    int segment = 0;
    return image[AddrToOffset(address, segment)];
}

double ImageFloat(quint16 address, const TSegmentImage &image)
{
    const int offset = FloatOffset(address);
    // The float's two words are the one at the offset and the one after it.
    return DecodeDeviceFloat(image[offset], image[offset + 1]);
}

void SetImageWord(quint16 address, TSegmentImage &image, quint16 value)
{
    int segment = 0;
    image[AddrToOffset(address, segment)] = value;
}

void SetImageFloat(quint16 address, TSegmentImage &image, double value)
{
    const int offset = FloatOffset(address);
    EncodeDeviceFloat(value, image[offset], image[offset + 1]);
}
