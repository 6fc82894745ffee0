/*
 * Builds and reads the probe's ten-word constants block: four floats packed two words each, a flag
 * byte, and a CRC that Crc computes over the first nine words.
 */
#include "SimVarlo.h"

#include <cstring>

namespace SimVarlo {

namespace {

constexpr int FloatWords = 2;
constexpr int FlagWord = 8;

void Put(Block &block, int at, float value)
{
    unsigned char b[4];
    std::memcpy(b, &value, sizeof b);
    // The float's first two bytes in memory order become one word, with the first byte high, and
    // the last two become the next word; Get reverses this.
    block[at] = static_cast<quint16>(b[0] << 8 | b[1]);
    block[at + 1] = static_cast<quint16>(b[2] << 8 | b[3]);
}

float Get(const Block &block, int at)
{
    const unsigned char b[4] = {static_cast<unsigned char>(block[at] >> 8), static_cast<unsigned char>(block[at]),
                                static_cast<unsigned char>(block[at + 1] >> 8),
                                static_cast<unsigned char>(block[at + 1])};
    float value = 0;
    std::memcpy(&value, b, sizeof value);
    return value;
}

} // namespace

quint16 Crc(const quint16 *words, int count)
{
    quint16 crc = 0;
    for (int i = 0; i < count; ++i) {
        // Each word enters the CRC high byte first, then low byte, and every byte is shifted in
        // most significant bit first.
        for (int shift : {8, 0}) {
            crc ^= static_cast<quint16>(((words[i] >> shift) & 0xFF) << 8);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
        }
    }
    return crc;
}

Block Encode(const Constants &c)
{
    Block block{};
    Put(block, 0, c.tempK);
    Put(block, FloatWords, c.tempQ);
    Put(block, 2 * FloatWords, c.rhK);
    Put(block, 3 * FloatWords, c.rhQ);
    // The flag sits in the high byte and the low byte stays zero; the CRC below is taken only
    // after words 0 to 8 are all set.
    block[FlagWord] = static_cast<quint16>(c.flag << 8);
    block[BlockWords - 1] = Crc(block.data(), BlockWords - 1);
    return block;
}

Constants Decode(const Block &block)
{
    return {Get(block, 0), Get(block, FloatWords), Get(block, 2 * FloatWords), Get(block, 3 * FloatWords),
            static_cast<quint8>(block[FlagWord] >> 8)};
}

} // namespace SimVarlo
