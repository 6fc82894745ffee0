#pragma once

#include <QtGlobal>

#include <array>

// A Varlo probe's constants block as the probe keeps it: temperature gain
// and offset, humidity gain and offset (each a float whose little-endian
// bytes b0 b1 b2 b3 sit in two words as b0 b1 | b2 b3), a word whose high
// byte is the format flag, and a CRC-16 (polynomial 0x1021, start 0) over
// the nine words, high byte first.
namespace SimVarlo {

constexpr int BlockWords = 10;
using Block = std::array<quint16, BlockWords>;

struct Constants {
    float tempK = 1.0F;
    float tempQ = 0.0F;
    float rhK = 1.0F;
    float rhQ = 0.0F;
    quint8 flag = 1;
};

quint16 Crc(const quint16 *words, int count);
Block Encode(const Constants &constants);
Constants Decode(const Block &block);

} // namespace SimVarlo
