/*
 * Builds, at compile time, one descriptor table per firmware release. For each item, a descriptor
 * gives whether it is present, its record, offset and length, its storage type and its
 * presentation. ItemRows lists each item's descriptors, each with an inclusive run of tables it
 * applies to, and BuildTables spreads them into XPortItemTables. Static asserts check the row
 * order and bounds and that no table gets two descriptors for one item, so a bad row stops the
 * build. Releases gives the starting firmware version of each table, and XPortReleaseOf picks the
 * table index for a packed version.
 */
#include "ethernet/uXPortItemTables.h"

namespace {

// Packs four version bytes with the first one highest, so numeric order is version order:
// V(1,5,1,20) is 0x01050114, which sorts below V(1,5,2,3) = 0x01050203.
constexpr quint32 V(quint32 a, quint32 b, quint32 c, quint32 d) { return (a << 24) | (b << 16) | (c << 8) | d; }

// One descriptor and the run of releases (first to last, inclusive) whose
// tables carry it. present false: the table lists the location but the item
// is absent until a model adjustment adds it.
struct TItemRow {
    // Index into a table; must be below XPortItemCount. Several rows share an item number when the
    // item sits at different places in different releases.
    quint8 item;
    // Record number; must be below XPortRecordCount.
    quint8 record;
    // Byte offset within the record; RowsWellFormed requires it to be below XPortRecordSizeOf of
    // the record.
    quint8 offset;
    // Byte count; never 0, and at most 2 for types 1 to 16.
    quint8 length;
    // Becomes the descriptor's StorageType. RowsWellFormed rejects 24 and any value above 28.
    quint8 type;
    // From 1 to 6; types 1 to 16 require 1.
    quint8 presentation;
    // Table position where the run starts. BuildTables uses it as an array index, and it must not
    // be above last.
    TXPortRelease first;
    // Table position where the run ends, inclusive.
    TXPortRelease last;
    // Becomes Present 1 or 0. The location fields are copied either way, unlike an item with no
    // row, whose descriptor stays all zero.
    bool present;
};

// Rows must be grouped by ascending item number, but within one item they may come in any release
// order. Item 44, for instance, lists r4_4_0_00, then r4_4_2_02 to r4_5_1_16, then r4_4_2_00
// alone. Different items may share a location: items 37, 40, 49, 58 and 67 all point at record 5
// offset 125 from r4_5_1_01 to r4_5_1_16, item 37 with type 17 and the others with types 1 to 4.
constexpr TItemRow ItemRows[] = {
    {0, 0, 10, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},     // xiRestartInterval
    {0, 0, 10, 2, 18, 3, r4_5_5_01, r9_5_0_00, true},     // xiRestartInterval
    {1, 2, 99, 1, 17, 2, r4_5_6_00, r4_5_8_00, true},     // xiInputEnableBits
    {2, 2, 89, 1, 17, 2, r4_5_6_00, r4_5_8_00, true},     // xiInput1AlarmOn
    {3, 2, 75, 2, 18, 3, r4_5_6_00, r4_5_8_00, true},     // xiInput1AlarmDelay
    {4, 2, 99, 1, 1, 1, r4_5_6_00, r4_5_8_00, true},      // xiInput1Enabled
    {5, 2, 94, 1, 17, 2, r4_5_6_00, r4_5_8_00, true},     // xiInput1Type
    {6, 2, 0, 15, 22, 6, r4_5_6_00, r4_5_8_00, true},     // xiInput1Name
    {7, 7, 33, 9, 22, 6, r4_5_6_00, r4_5_8_00, true},     // xiInput1HighText
    {8, 7, 78, 9, 22, 6, r4_5_6_00, r4_5_8_00, true},     // xiInput1LowText
    {9, 2, 90, 1, 17, 2, r4_5_6_00, r4_5_8_00, true},     // xiInput2AlarmOn
    {10, 2, 77, 2, 18, 3, r4_5_6_00, r4_5_8_00, true},    // xiInput2AlarmDelay
    {11, 2, 99, 1, 2, 1, r4_5_6_00, r4_5_8_00, true},     // xiInput2Enabled
    {12, 2, 95, 1, 17, 2, r4_5_6_00, r4_5_8_00, true},    // xiInput2Type
    {13, 2, 15, 15, 22, 6, r4_5_6_00, r4_5_8_00, true},   // xiInput2Name
    {14, 7, 42, 9, 22, 6, r4_5_6_00, r4_5_8_00, true},    // xiInput2HighText
    {15, 7, 87, 9, 22, 6, r4_5_6_00, r4_5_8_00, true},    // xiInput2LowText
    {16, 2, 91, 1, 17, 2, r4_5_6_00, r4_5_8_00, true},    // xiInput3AlarmOn
    {17, 2, 79, 2, 18, 3, r4_5_6_00, r4_5_8_00, true},    // xiInput3AlarmDelay
    {18, 2, 99, 1, 3, 1, r4_5_6_00, r4_5_8_00, true},     // xiInput3Enabled
    {19, 2, 96, 1, 17, 2, r4_5_6_00, r4_5_8_00, true},    // xiInput3Type
    {20, 2, 30, 15, 22, 6, r4_5_6_00, r4_5_8_00, true},   // xiInput3Name
    {21, 7, 51, 9, 22, 6, r4_5_6_00, r4_5_8_00, true},    // xiInput3HighText
    {22, 7, 96, 9, 22, 6, r4_5_6_00, r4_5_8_00, true},    // xiInput3LowText
    {23, 2, 92, 1, 17, 2, r4_5_6_00, r4_5_8_00, true},    // xiInput4AlarmOn
    {24, 2, 81, 2, 18, 3, r4_5_6_00, r4_5_8_00, true},    // xiInput4AlarmDelay
    {25, 2, 99, 1, 4, 1, r4_5_6_00, r4_5_8_00, true},     // xiInput4Enabled
    {26, 2, 97, 1, 17, 2, r4_5_6_00, r4_5_8_00, true},    // xiInput4Type
    {27, 2, 45, 15, 22, 6, r4_5_6_00, r4_5_8_00, true},   // xiInput4Name
    {28, 7, 60, 9, 22, 6, r4_5_6_00, r4_5_8_00, true},    // xiInput4HighText
    {29, 7, 105, 9, 22, 6, r4_5_6_00, r4_5_8_00, true},   // xiInput4LowText
    {30, 2, 93, 1, 17, 2, r4_5_6_00, r4_5_8_00, true},    // xiInput5AlarmOn
    {31, 2, 83, 2, 18, 3, r4_5_6_00, r4_5_8_00, true},    // xiInput5AlarmDelay
    {32, 2, 99, 1, 5, 1, r4_5_6_00, r4_5_8_00, true},     // xiInput5Enabled
    {33, 2, 98, 1, 17, 2, r4_5_6_00, r4_5_8_00, true},    // xiInput5Type
    {34, 2, 60, 15, 22, 6, r4_5_6_00, r4_5_8_00, true},   // xiInput5Name
    {35, 7, 69, 9, 22, 6, r4_5_6_00, r4_5_8_00, true},    // xiInput5HighText
    {36, 7, 114, 9, 22, 6, r4_5_6_00, r4_5_8_00, true},   // xiInput5LowText
    {37, 5, 125, 1, 17, 2, r4_5_1_01, r4_5_1_16, true},   // xiChannelEnableBits
    {37, 1, 5, 1, 17, 2, r4_5_5_01, r4_5_8_00, true},     // xiChannelEnableBits
    {38, 4, 77, 1, 17, 2, r4_5_5_01, r4_5_8_00, true},    // xiChannelMode
    {39, 4, 72, 2, 18, 3, r4_4_0_00, r4_4_0_00, true},    // xiChannel1AlarmDelay
    {39, 4, 90, 2, 18, 3, r4_4_2_00, r4_5_1_16, true},    // xiChannel1AlarmDelay
    {39, 4, 114, 2, 18, 3, r4_5_5_01, r4_5_8_00, true},   // xiChannel1AlarmDelay
    {40, 5, 125, 1, 1, 1, r4_5_1_01, r4_5_1_16, true},    // xiChannel1Enabled
    {40, 1, 5, 1, 1, 1, r4_5_5_01, r4_5_8_00, true},      // xiChannel1Enabled
    {41, 4, 48, 7, 22, 5, r4_4_0_00, r4_4_0_00, true},    // xiChannel1Hysteresis
    {41, 4, 88, 2, 20, 5, r4_4_2_00, r4_5_1_16, true},    // xiChannel1Hysteresis
    {41, 4, 104, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},   // xiChannel1Hysteresis
    {42, 4, 0, 7, 22, 5, r4_4_0_00, r4_4_0_00, true},     // xiChannel1HighLimit
    {42, 4, 84, 2, 20, 5, r4_4_2_00, r4_5_8_00, true},    // xiChannel1HighLimit
    {43, 4, 8, 7, 22, 5, r4_4_0_00, r4_4_0_00, true},     // xiChannel1LowLimit
    {43, 4, 86, 2, 20, 5, r4_4_2_00, r4_5_1_16, true},    // xiChannel1LowLimit
    {43, 4, 94, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},    // xiChannel1LowLimit
    {44, 2, 14, 17, 22, 6, r4_4_0_00, r4_4_0_00, true},   // xiChannel1Name
    {44, 2, 14, 17, 22, 6, r4_4_2_02, r4_5_1_16, true},   // xiChannel1Name
    {44, 2, 24, 17, 22, 6, r4_4_2_00, r4_4_2_00, true},   // xiChannel1Name
    {44, 1, 6, 15, 22, 6, r4_5_5_01, r4_5_8_00, true},    // xiChannel1Name
    {45, 1, 81, 1, 17, 2, r4_5_5_01, r4_5_8_00, true},    // xiChannel1ProbeType
    {46, 7, 47, 8, 26, 6, r4_4_0_00, r4_4_0_00, true},    // xiChannel1RomCode
    {46, 5, 0, 8, 26, 6, r4_4_2_00, r4_5_1_16, true},     // xiChannel1RomCode
    {46, 1, 86, 8, 26, 6, r4_5_5_01, r4_5_8_00, true},    // xiChannel1RomCode
    {47, 1, 0, 1, 17, 2, r4_5_5_01, r4_5_8_00, true},     // xiChannel1Quantity
    {48, 4, 74, 2, 18, 3, r4_4_0_00, r4_4_0_00, false},   // xiChannel2AlarmDelay
    {48, 4, 98, 2, 18, 3, r4_4_2_00, r4_5_1_16, false},   // xiChannel2AlarmDelay
    {48, 4, 116, 2, 18, 3, r4_5_5_01, r4_5_8_00, true},   // xiChannel2AlarmDelay
    {49, 5, 125, 1, 2, 1, r4_5_1_01, r4_5_1_16, false},   // xiChannel2Enabled
    {49, 1, 5, 1, 2, 1, r4_5_5_01, r4_5_8_00, true},      // xiChannel2Enabled
    {50, 4, 56, 7, 22, 5, r4_4_0_00, r4_4_0_00, false},   // xiChannel2Hysteresis
    {50, 4, 96, 2, 20, 5, r4_4_2_00, r4_5_1_16, false},   // xiChannel2Hysteresis
    {50, 4, 106, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},   // xiChannel2Hysteresis
    {51, 4, 16, 7, 22, 5, r4_4_0_00, r4_4_0_00, false},   // xiChannel2HighLimit
    {51, 4, 92, 2, 20, 5, r4_4_2_00, r4_5_1_16, false},   // xiChannel2HighLimit
    {51, 4, 86, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},    // xiChannel2HighLimit
    {52, 4, 24, 7, 22, 5, r4_4_0_00, r4_4_0_00, false},   // xiChannel2LowLimit
    {52, 4, 94, 2, 20, 5, r4_4_2_00, r4_5_1_16, false},   // xiChannel2LowLimit
    {52, 4, 96, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},    // xiChannel2LowLimit
    {53, 2, 31, 17, 22, 6, r4_4_0_00, r4_4_0_00, false},  // xiChannel2Name
    {53, 2, 31, 17, 22, 6, r4_4_2_02, r4_5_1_16, false},  // xiChannel2Name
    {53, 2, 41, 17, 22, 6, r4_4_2_00, r4_4_2_00, false},  // xiChannel2Name
    {53, 1, 21, 15, 22, 6, r4_5_5_01, r4_5_8_00, true},   // xiChannel2Name
    {54, 1, 82, 1, 17, 2, r4_5_5_01, r4_5_8_00, true},    // xiChannel2ProbeType
    {55, 7, 55, 8, 26, 6, r4_4_0_00, r4_4_0_00, false},   // xiChannel2RomCode
    {55, 5, 8, 8, 26, 6, r4_4_2_00, r4_5_1_16, false},    // xiChannel2RomCode
    {55, 1, 94, 8, 26, 6, r4_5_5_01, r4_5_8_00, true},    // xiChannel2RomCode
    {56, 1, 1, 1, 17, 2, r4_5_5_01, r4_5_8_00, true},     // xiChannel2Quantity
    {57, 4, 76, 2, 18, 3, r4_4_0_00, r4_4_0_00, false},   // xiChannel3AlarmDelay
    {57, 4, 106, 2, 18, 3, r4_4_2_00, r4_5_1_16, false},  // xiChannel3AlarmDelay
    {57, 4, 118, 2, 18, 3, r4_5_5_01, r4_5_8_00, true},   // xiChannel3AlarmDelay
    {58, 5, 125, 1, 3, 1, r4_5_1_01, r4_5_1_16, false},   // xiChannel3Enabled
    {58, 1, 5, 1, 3, 1, r4_5_5_01, r4_5_8_00, true},      // xiChannel3Enabled
    {59, 4, 64, 7, 22, 5, r4_4_0_00, r4_4_0_00, false},   // xiChannel3Hysteresis
    {59, 4, 104, 2, 20, 5, r4_4_2_00, r4_5_1_16, false},  // xiChannel3Hysteresis
    {59, 4, 108, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},   // xiChannel3Hysteresis
    {60, 4, 32, 7, 22, 5, r4_4_0_00, r4_4_0_00, false},   // xiChannel3HighLimit
    {60, 4, 100, 2, 20, 5, r4_4_2_00, r4_5_1_16, false},  // xiChannel3HighLimit
    {60, 4, 88, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},    // xiChannel3HighLimit
    {61, 4, 40, 7, 22, 5, r4_4_0_00, r4_4_0_00, false},   // xiChannel3LowLimit
    {61, 4, 102, 2, 20, 5, r4_4_2_00, r4_5_1_16, false},  // xiChannel3LowLimit
    {61, 4, 98, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},    // xiChannel3LowLimit
    {62, 2, 49, 17, 22, 6, r4_4_0_00, r4_4_0_00, false},  // xiChannel3Name
    {62, 2, 49, 17, 22, 6, r4_4_2_02, r4_5_1_16, false},  // xiChannel3Name
    {62, 2, 59, 17, 22, 6, r4_4_2_00, r4_4_2_00, false},  // xiChannel3Name
    {62, 1, 36, 15, 22, 6, r4_5_5_01, r4_5_8_00, true},   // xiChannel3Name
    {63, 1, 83, 1, 17, 2, r4_5_5_01, r4_5_8_00, true},    // xiChannel3ProbeType
    {64, 7, 63, 8, 26, 6, r4_4_0_00, r4_4_0_00, false},   // xiChannel3RomCode
    {64, 5, 16, 8, 26, 6, r4_4_2_00, r4_5_1_16, false},   // xiChannel3RomCode
    {64, 1, 102, 8, 26, 6, r4_5_5_01, r4_5_8_00, true},   // xiChannel3RomCode
    {65, 1, 2, 1, 17, 2, r4_5_5_01, r4_5_8_00, true},     // xiChannel3Quantity
    {66, 7, 21, 2, 18, 3, r4_4_0_00, r4_4_0_00, false},   // xiChannel4AlarmDelay
    {66, 4, 114, 2, 18, 3, r4_4_2_00, r4_5_1_16, false},  // xiChannel4AlarmDelay
    {66, 4, 120, 2, 18, 3, r4_5_5_01, r4_5_8_00, true},   // xiChannel4AlarmDelay
    {67, 5, 125, 1, 4, 1, r4_5_1_01, r4_5_1_16, false},   // xiChannel4Enabled
    {67, 1, 5, 1, 4, 1, r4_5_5_01, r4_5_8_00, true},      // xiChannel4Enabled
    {68, 7, 31, 7, 22, 5, r4_4_0_00, r4_4_0_00, false},   // xiChannel4Hysteresis
    {68, 4, 112, 2, 20, 5, r4_4_2_00, r4_5_1_16, false},  // xiChannel4Hysteresis
    {68, 4, 110, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},   // xiChannel4Hysteresis
    {69, 7, 39, 7, 22, 5, r4_4_0_00, r4_4_0_00, false},   // xiChannel4HighLimit
    {69, 4, 108, 2, 20, 5, r4_4_2_00, r4_5_1_16, false},  // xiChannel4HighLimit
    {69, 4, 90, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},    // xiChannel4HighLimit
    {70, 7, 23, 7, 22, 5, r4_4_0_00, r4_4_0_00, false},   // xiChannel4LowLimit
    {70, 4, 110, 2, 20, 5, r4_4_2_00, r4_5_1_16, false},  // xiChannel4LowLimit
    {70, 4, 100, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},   // xiChannel4LowLimit
    {71, 2, 67, 17, 22, 6, r4_4_0_00, r4_4_0_00, false},  // xiChannel4Name
    {71, 2, 67, 17, 22, 6, r4_4_2_02, r4_5_1_16, false},  // xiChannel4Name
    {71, 2, 77, 17, 22, 6, r4_4_2_00, r4_4_2_00, false},  // xiChannel4Name
    {71, 1, 51, 15, 22, 6, r4_5_5_01, r4_5_8_00, true},   // xiChannel4Name
    {72, 1, 84, 1, 17, 2, r4_5_5_01, r4_5_8_00, true},    // xiChannel4ProbeType
    {73, 7, 71, 8, 26, 6, r4_4_0_00, r4_4_0_00, false},   // xiChannel4RomCode
    {73, 5, 24, 8, 26, 6, r4_4_2_00, r4_5_1_16, false},   // xiChannel4RomCode
    {73, 1, 110, 8, 26, 6, r4_5_5_01, r4_5_8_00, true},   // xiChannel4RomCode
    {74, 1, 3, 1, 17, 2, r4_5_5_01, r4_5_8_00, true},     // xiChannel4Quantity
    {75, 4, 122, 2, 18, 3, r4_5_5_01, r4_5_8_00, true},   // xiChannel5AlarmDelay
    {76, 1, 5, 1, 5, 1, r4_5_5_01, r4_5_8_00, true},      // xiChannel5Enabled
    {77, 4, 112, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},   // xiChannel5Hysteresis
    {78, 4, 92, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},    // xiChannel5HighLimit
    {79, 4, 102, 2, 20, 5, r4_5_5_01, r4_5_8_00, true},   // xiChannel5LowLimit
    {80, 1, 66, 15, 22, 6, r4_5_5_01, r4_5_8_00, true},   // xiChannel5Name
    {81, 1, 85, 1, 17, 2, r4_5_5_01, r4_5_8_00, true},    // xiChannel5ProbeType
    {82, 1, 118, 8, 26, 6, r4_5_5_01, r4_5_8_00, true},   // xiChannel5RomCode
    {83, 1, 4, 1, 17, 2, r4_5_5_01, r4_5_8_00, true},     // xiChannel5Quantity
    {84, 4, 114, 2, 18, 3, r1_5_2_05, r1_5_3_00, true},   // xiCO2AlarmDelay
    {84, 4, 120, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},   // xiCO2AlarmDelay
    {85, 4, 112, 2, 18, 3, r1_5_2_05, r1_5_3_00, true},   // xiCO2Hysteresis
    {85, 4, 110, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},   // xiCO2Hysteresis
    {86, 4, 108, 2, 18, 3, r1_5_2_05, r1_5_3_00, true},   // xiCO2HighLimit
    {86, 4, 90, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},    // xiCO2HighLimit
    {87, 4, 110, 2, 18, 3, r1_5_2_05, r1_5_3_00, true},   // xiCO2LowLimit
    {87, 4, 100, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},   // xiCO2LowLimit
    {88, 6, 97, 2, 18, 3, r1_3_0_00, r1_4_4_03, true},    // xiOptionWord
    {88, 6, 97, 2, 18, 3, r4_4_0_00, r4_4_0_00, true},    // xiOptionWord
    {88, 4, 68, 2, 18, 3, r1_4_5_00, r1_5_3_00, true},    // xiOptionWord
    {88, 4, 68, 2, 18, 3, r4_4_2_00, r4_5_1_16, true},    // xiOptionWord
    {89, 6, 108, 2, 18, 3, r1_3_0_00, r1_3_2_00, true},   // xiConsolePort
    {90, 4, 66, 2, 19, 4, r4_4_2_00, r4_5_8_00, false},   // xiValueOffset
    {91, 4, 76, 2, 18, 3, r1_3_0_00, r1_4_4_03, true},    // xiComputedAlarmDelay
    {91, 4, 106, 2, 18, 3, r1_4_5_00, r1_5_3_00, true},   // xiComputedAlarmDelay
    {91, 4, 118, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},   // xiComputedAlarmDelay
    {92, 4, 64, 7, 22, 5, r1_3_0_00, r1_4_4_03, true},    // xiComputedHysteresis
    {92, 4, 104, 2, 20, 5, r1_4_5_00, r1_5_3_00, true},   // xiComputedHysteresis
    {92, 4, 108, 2, 20, 5, r1_5_5_00, r1_5_7_00, true},   // xiComputedHysteresis
    {93, 4, 32, 7, 22, 5, r1_3_0_00, r1_4_4_03, true},    // xiComputedHighLimit
    {93, 4, 100, 2, 20, 5, r1_4_5_00, r1_5_3_00, true},   // xiComputedHighLimit
    {93, 4, 88, 2, 20, 5, r1_5_5_00, r1_5_7_00, true},    // xiComputedHighLimit
    {94, 4, 40, 7, 22, 5, r1_3_0_00, r1_4_4_03, true},    // xiComputedLowLimit
    {94, 4, 102, 2, 20, 5, r1_4_5_00, r1_5_3_00, true},   // xiComputedLowLimit
    {94, 4, 98, 2, 20, 5, r1_5_5_00, r1_5_7_00, true},    // xiComputedLowLimit
    {95, 3, 88, 4, 25, 6, r1_5_5_00, r1_5_7_00, true},    // xiDnsServer
    {95, 3, 88, 4, 25, 6, r4_5_6_00, r4_5_8_00, true},    // xiDnsServer
    {95, 3, 88, 4, 25, 6, r7_5_1_00, r9_5_0_00, true},    // xiDnsServer
    {96, 6, 97, 2, 7, 1, r1_3_0_00, r1_3_2_00, true},     // xiConsoleEnabled
    {97, 6, 97, 2, 3, 1, r1_3_3_04, r1_4_4_03, true},     // xiDefaultSenderEnabled
    {97, 6, 97, 2, 3, 1, r4_4_0_00, r4_4_0_00, true},     // xiDefaultSenderEnabled
    {97, 4, 68, 2, 3, 1, r1_4_5_00, r1_5_3_00, true},     // xiDefaultSenderEnabled
    {97, 4, 68, 2, 3, 1, r4_4_2_00, r4_5_1_16, true},     // xiDefaultSenderEnabled
    {98, 6, 97, 2, 7, 1, r1_3_3_01, r1_4_4_01, true},     // xiWebGraphicsEnabled
    {99, 4, 68, 2, 11, 1, r1_5_1_20, r1_5_3_00, true},    // xiSmtpAuthEnabled
    {99, 5, 0, 1, 2, 1, r1_5_5_00, r1_5_7_00, true},      // xiSmtpAuthEnabled
    {99, 5, 0, 1, 2, 1, r4_5_5_01, r4_5_8_00, true},      // xiSmtpAuthEnabled
    {100, 4, 68, 2, 10, 1, r1_5_1_20, r1_5_3_00, true},   // xiShortMailsEnabled
    {100, 5, 0, 1, 3, 1, r1_5_5_00, r1_5_7_00, true},     // xiShortMailsEnabled
    {100, 5, 0, 1, 3, 1, r4_5_5_01, r4_5_8_00, true},     // xiShortMailsEnabled
    {101, 6, 97, 2, 1, 1, r1_3_0_00, r1_4_4_03, true},    // xiModbus1Enabled
    {101, 6, 97, 2, 1, 1, r4_4_0_00, r4_4_0_00, true},    // xiModbus1Enabled
    {101, 4, 68, 2, 1, 1, r1_4_5_00, r1_5_3_00, true},    // xiModbus1Enabled
    {101, 4, 68, 2, 1, 1, r4_4_2_00, r4_5_1_16, true},    // xiModbus1Enabled
    {101, 3, 85, 1, 1, 1, r1_5_5_00, r1_5_7_00, true},    // xiModbus1Enabled
    {101, 3, 85, 1, 1, 1, r4_5_5_01, r9_5_0_00, true},    // xiModbus1Enabled
    {102, 6, 97, 2, 2, 1, r1_3_0_00, r1_3_2_00, true},    // xiModbus2Enabled
    {103, 6, 97, 2, 3, 1, r1_3_0_00, r1_3_2_00, true},    // xiModbus3Enabled
    {104, 6, 97, 2, 4, 1, r1_3_0_00, r1_4_4_03, true},    // xiEmailEnabled
    {104, 6, 97, 2, 4, 1, r4_4_0_00, r4_4_0_00, true},    // xiEmailEnabled
    {104, 4, 68, 2, 4, 1, r1_4_5_00, r1_5_3_00, true},    // xiEmailEnabled
    {104, 4, 68, 2, 4, 1, r4_4_2_00, r4_5_1_16, true},    // xiEmailEnabled
    {104, 5, 0, 1, 1, 1, r1_5_5_00, r1_5_7_00, true},     // xiEmailEnabled
    {104, 5, 0, 1, 1, 1, r4_5_5_01, r4_5_8_00, true},     // xiEmailEnabled
    {105, 6, 97, 2, 5, 1, r1_3_0_00, r1_4_4_03, true},    // xiTrapEnabled
    {105, 6, 97, 2, 5, 1, r4_4_0_00, r4_4_0_00, true},    // xiTrapEnabled
    {105, 4, 68, 2, 5, 1, r1_4_5_00, r1_5_3_00, true},    // xiTrapEnabled
    {105, 4, 68, 2, 5, 1, r4_4_2_00, r4_5_1_16, true},    // xiTrapEnabled
    {105, 3, 35, 1, 1, 1, r1_5_5_00, r1_5_7_00, true},    // xiTrapEnabled
    {105, 3, 35, 1, 1, 1, r4_5_5_01, r4_5_8_00, true},    // xiTrapEnabled
    {106, 6, 97, 2, 7, 1, r1_4_4_03, r1_4_4_03, true},    // xiSntpEnabled
    {106, 6, 97, 2, 7, 1, r4_4_0_00, r4_4_0_00, true},    // xiSntpEnabled
    {106, 4, 68, 2, 7, 1, r1_4_5_00, r1_5_3_00, true},    // xiSntpEnabled
    {106, 4, 68, 2, 7, 1, r4_4_2_00, r4_5_1_16, true},    // xiSntpEnabled
    {106, 3, 92, 1, 1, 1, r1_5_5_00, r1_5_7_00, true},    // xiSntpEnabled
    {106, 3, 92, 1, 1, 1, r4_5_5_01, r4_5_8_00, true},    // xiSntpEnabled
    {107, 4, 68, 2, 8, 1, r1_4_5_00, r1_5_3_00, true},    // xiSoapEnabled
    {107, 4, 68, 2, 8, 1, r4_4_2_00, r4_5_1_16, true},    // xiSoapEnabled
    {107, 0, 16, 1, 1, 1, r1_5_5_00, r1_5_7_00, true},    // xiSoapEnabled
    {107, 0, 16, 1, 1, 1, r4_5_5_01, r4_5_8_00, true},    // xiSoapEnabled
    {108, 4, 68, 2, 12, 1, r1_5_2_03, r1_5_3_00, true},   // xiSoapOnAlarm
    {108, 0, 16, 1, 2, 1, r1_5_5_00, r1_5_7_00, true},    // xiSoapOnAlarm
    {108, 0, 16, 1, 2, 1, r4_5_5_01, r4_5_8_00, true},    // xiSoapOnAlarm
    {109, 4, 68, 2, 9, 1, r1_5_0_01, r1_5_3_00, true},    // xiSyslogEnabled
    {109, 4, 68, 2, 9, 1, r4_5_0_01, r4_5_1_16, true},    // xiSyslogEnabled
    {109, 3, 80, 1, 1, 1, r1_5_5_00, r1_5_7_00, true},    // xiSyslogEnabled
    {109, 3, 80, 1, 1, 1, r4_5_5_01, r4_5_8_00, true},    // xiSyslogEnabled
    {110, 6, 97, 2, 2, 1, r1_4_4_03, r1_4_4_03, true},    // xiCelsius
    {110, 6, 97, 2, 2, 1, r4_4_0_00, r4_4_0_00, true},    // xiCelsius
    {110, 4, 68, 2, 2, 1, r1_4_5_00, r1_5_3_00, true},    // xiCelsius
    {110, 4, 68, 2, 2, 1, r4_4_2_00, r4_5_1_16, true},    // xiCelsius
    {111, 6, 97, 2, 6, 1, r1_3_0_00, r1_4_4_03, true},    // xiWebEnabled
    {111, 6, 97, 2, 6, 1, r4_4_0_00, r4_4_0_00, true},    // xiWebEnabled
    {111, 4, 68, 2, 6, 1, r1_4_5_00, r1_5_3_00, true},    // xiWebEnabled
    {111, 4, 68, 2, 6, 1, r4_4_2_00, r4_5_1_16, true},    // xiWebEnabled
    {111, 3, 117, 1, 1, 1, r1_5_5_00, r1_5_7_00, true},   // xiWebEnabled
    {111, 3, 117, 1, 1, 1, r4_5_5_01, r9_5_0_00, true},   // xiWebEnabled
    {112, 3, 0, 1, 1, 1, r1_5_5_00, r1_5_7_00, true},     // xiWebSecurity
    {112, 3, 0, 1, 1, 1, r4_5_5_01, r9_5_0_00, true},     // xiWebSecurity
    {113, 3, 0, 1, 2, 1, r1_5_5_00, r1_5_7_00, true},     // xiWebUserAccount
    {113, 3, 0, 1, 2, 1, r4_5_5_01, r9_5_0_00, true},     // xiWebUserAccount
    {114, 4, 78, 4, 28, 6, r1_3_0_00, r11_0_0_00, true},  // xiFirmwareVersion
    {115, 0, 12, 4, 25, 6, r1_3_0_00, r9_5_0_00, true},   // xiGateway
    {116, 6, 122, 2, 19, 4, r1_4_4_03, r1_4_4_03, true},  // xiGmtOffset
    {116, 6, 122, 2, 19, 4, r4_4_0_00, r4_4_0_00, true},  // xiGmtOffset
    {116, 4, 120, 2, 19, 4, r1_4_5_00, r1_5_3_00, true},  // xiGmtOffset
    {116, 4, 120, 2, 19, 4, r4_4_2_00, r4_5_1_16, true},  // xiGmtOffset
    {116, 3, 97, 2, 19, 4, r1_5_5_00, r1_5_7_00, true},   // xiGmtOffset
    {116, 3, 97, 2, 19, 4, r4_5_5_01, r4_5_8_00, true},   // xiGmtOffset
    {117, 4, 94, 2, 18, 3, r1_3_0_00, r1_3_0_00, true},   // xiHistoryInterval
    {117, 4, 83, 2, 18, 3, r1_3_2_00, r1_4_4_03, true},   // xiHistoryInterval
    {117, 4, 83, 2, 18, 3, r4_4_0_00, r4_4_0_00, true},   // xiHistoryInterval
    {117, 4, 70, 2, 18, 3, r1_4_5_00, r1_5_3_00, true},   // xiHistoryInterval
    {117, 4, 70, 2, 18, 3, r4_4_2_00, r4_5_1_16, true},   // xiHistoryInterval
    {117, 4, 124, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},  // xiHistoryInterval
    {117, 4, 124, 2, 18, 3, r4_5_5_01, r9_5_0_00, true},  // xiHistoryInterval
    {118, 4, 74, 2, 18, 3, r1_3_0_00, r1_4_4_03, true},   // xiHumidityAlarmDelay
    {118, 4, 98, 2, 18, 3, r1_4_5_00, r1_5_3_00, true},   // xiHumidityAlarmDelay
    {118, 4, 116, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},  // xiHumidityAlarmDelay
    {119, 4, 56, 7, 22, 5, r1_3_0_00, r1_4_4_03, true},   // xiHumidityHysteresis
    {119, 4, 96, 2, 20, 5, r1_4_5_00, r1_5_3_00, true},   // xiHumidityHysteresis
    {119, 4, 106, 2, 20, 5, r1_5_5_00, r1_5_7_00, true},  // xiHumidityHysteresis
    {120, 4, 16, 7, 22, 5, r1_3_0_00, r1_4_4_03, true},   // xiHumidityHighLimit
    {120, 4, 92, 2, 20, 5, r1_4_5_00, r1_5_3_00, true},   // xiHumidityHighLimit
    {120, 4, 86, 2, 20, 5, r1_5_5_00, r1_5_7_00, true},   // xiHumidityHighLimit
    {121, 4, 24, 7, 22, 5, r1_3_0_00, r1_4_4_03, true},   // xiHumidityLowLimit
    {121, 4, 94, 2, 20, 5, r1_4_5_00, r1_5_3_00, true},   // xiHumidityLowLimit
    {121, 4, 96, 2, 20, 5, r1_5_5_00, r1_5_7_00, true},   // xiHumidityLowLimit
    {122, 2, 1, 1, 17, 2, r1_5_1_20, r1_5_3_00, true},    // xiInputNetAlarmBits
    {123, 2, 1, 1, 1, 1, r1_5_1_20, r1_5_3_00, true},     // xiBin1OpenAlarm
    {124, 2, 1, 1, 2, 1, r1_5_1_20, r1_5_3_00, true},     // xiBin1CloseAlarm
    {125, 2, 50, 2, 18, 3, r1_5_1_20, r1_5_3_00, true},   // xiBin1Delay
    {126, 2, 2, 15, 22, 6, r1_5_1_20, r1_5_3_00, true},   // xiBin1Name
    {127, 2, 1, 1, 3, 1, r1_5_1_20, r1_5_3_00, true},     // xiBin2OpenAlarm
    {128, 2, 1, 1, 4, 1, r1_5_1_20, r1_5_3_00, true},     // xiBin2CloseAlarm
    {129, 2, 52, 2, 18, 3, r1_5_1_20, r1_5_3_00, true},   // xiBin2Delay
    {130, 2, 18, 15, 22, 6, r1_5_1_20, r1_5_3_00, true},  // xiBin2Name
    {131, 2, 1, 1, 5, 1, r1_5_1_20, r1_5_3_00, true},     // xiBin3OpenAlarm
    {132, 2, 1, 1, 6, 1, r1_5_1_20, r1_5_3_00, true},     // xiBin3CloseAlarm
    {133, 2, 54, 2, 18, 3, r1_5_1_20, r1_5_3_00, true},   // xiBin3Delay
    {134, 2, 34, 15, 22, 6, r1_5_1_20, r1_5_3_00, true},  // xiBin3Name
    {135, 6, 32, 64, 22, 6, r1_3_0_00, r1_4_4_03, true},  // xiDeviceName
    {135, 6, 32, 64, 22, 6, r4_4_0_00, r4_4_0_00, true},  // xiDeviceName
    {135, 4, 0, 64, 22, 6, r1_4_5_00, r1_5_3_00, true},   // xiDeviceName
    {135, 4, 0, 64, 22, 6, r4_4_2_00, r4_5_1_16, true},   // xiDeviceName
    {135, 4, 0, 66, 22, 6, r1_5_5_00, r1_5_7_00, true},   // xiDeviceName
    {135, 4, 0, 66, 22, 6, r4_5_5_01, r9_5_0_00, true},   // xiDeviceName
    {136, 6, 121, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},  // xiEmailAttachment
    {136, 6, 121, 2, 18, 3, r4_5_5_01, r4_5_8_00, true},  // xiEmailAttachment
    {137, 2, 91, 15, 22, 6, r1_5_1_20, r1_5_3_00, true},  // xiSmtpPassword
    {137, 6, 102, 17, 22, 6, r1_5_5_00, r1_5_7_00, true}, // xiSmtpPassword
    {137, 6, 102, 17, 22, 6, r4_5_5_01, r4_5_8_00, true}, // xiSmtpPassword
    {138, 5, 7, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},    // xiAlarmRepeat
    {138, 5, 7, 2, 18, 3, r4_5_5_01, r4_5_8_00, true},    // xiAlarmRepeat
    {139, 6, 119, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},  // xiInfoRepeat
    {139, 6, 119, 2, 18, 3, r4_5_5_01, r4_5_8_00, true},  // xiInfoRepeat
    {140, 2, 60, 30, 22, 6, r1_5_1_20, r1_5_3_00, true},  // xiSmtpUser
    {140, 5, 42, 33, 22, 6, r1_5_5_00, r1_5_7_00, true},  // xiSmtpUser
    {140, 5, 42, 33, 22, 6, r4_5_5_01, r4_5_8_00, true},  // xiSmtpUser
    {141, 4, 96, 23, 22, 6, r1_3_0_00, r1_3_0_00, true},  // xiEmailSender
    {141, 6, 2, 23, 22, 6, r1_3_2_00, r1_3_3_03, true},   // xiEmailSender
    {141, 6, 2, 30, 22, 6, r1_3_3_04, r1_4_4_03, true},   // xiEmailSender
    {141, 6, 2, 30, 22, 6, r4_4_0_00, r4_4_0_00, true},   // xiEmailSender
    {141, 5, 32, 30, 22, 6, r1_4_5_00, r1_5_3_00, true},  // xiEmailSender
    {141, 5, 32, 30, 22, 6, r4_4_2_00, r4_5_1_16, true},  // xiEmailSender
    {141, 5, 9, 33, 22, 6, r1_5_5_00, r1_5_7_00, true},   // xiEmailSender
    {141, 5, 9, 33, 22, 6, r4_5_5_01, r4_5_8_00, true},   // xiEmailSender
    {142, 5, 0, 32, 22, 6, r1_3_0_00, r1_3_0_00, true},   // xiRecipient1
    {142, 4, 85, 55, 22, 6, r1_3_2_00, r1_4_4_03, true},  // xiRecipient1
    {142, 4, 85, 55, 22, 6, r4_4_0_00, r4_4_0_00, true},  // xiRecipient1
    {142, 5, 64, 55, 22, 6, r1_4_5_00, r1_5_3_00, true},  // xiRecipient1
    {142, 5, 64, 55, 22, 6, r4_4_2_00, r4_5_1_16, true},  // xiRecipient1
    {142, 5, 75, 51, 22, 6, r1_5_5_00, r1_5_7_00, true},  // xiRecipient1
    {142, 5, 75, 51, 22, 6, r4_5_5_01, r4_5_8_00, true},  // xiRecipient1
    {143, 5, 32, 32, 22, 6, r1_3_0_00, r1_3_0_00, true},  // xiRecipient2
    {143, 5, 14, 55, 22, 6, r1_3_2_00, r1_4_4_03, true},  // xiRecipient2
    {143, 5, 14, 55, 22, 6, r4_4_0_00, r4_4_0_00, true},  // xiRecipient2
    {143, 6, 0, 55, 22, 6, r1_4_5_00, r1_5_3_00, true},   // xiRecipient2
    {143, 6, 0, 55, 22, 6, r4_4_2_00, r4_5_1_16, true},   // xiRecipient2
    {143, 6, 0, 51, 22, 6, r1_5_5_00, r1_5_7_00, true},   // xiRecipient2
    {143, 6, 0, 51, 22, 6, r4_5_5_01, r4_5_8_00, true},   // xiRecipient2
    {144, 5, 64, 32, 22, 6, r1_3_0_00, r1_3_0_00, true},  // xiRecipient3
    {144, 5, 71, 55, 22, 6, r1_3_2_00, r1_4_4_03, true},  // xiRecipient3
    {144, 5, 71, 55, 22, 6, r4_4_0_00, r4_4_0_00, true},  // xiRecipient3
    {144, 6, 57, 55, 22, 6, r1_4_5_00, r1_5_3_00, true},  // xiRecipient3
    {144, 6, 57, 55, 22, 6, r4_4_2_00, r4_5_1_16, true},  // xiRecipient3
    {144, 6, 51, 51, 22, 6, r1_5_5_00, r1_5_7_00, true},  // xiRecipient3
    {144, 6, 51, 51, 22, 6, r4_5_5_01, r4_5_8_00, true},  // xiRecipient3
    {145, 5, 96, 32, 22, 6, r1_3_0_00, r1_3_0_00, true},  // xiRecipient4
    {146, 0, 0, 4, 25, 6, r1_3_0_00, r9_5_0_00, true},    // xiIPAddress
    {147, 0, 6, 1, 17, 2, r1_3_0_00, r9_5_0_00, true},    // xiNetmaskBits
    {148, 6, 103, 2, 18, 3, r1_3_3_03, r1_4_4_03, true},  // xiModbus1Port
    {148, 6, 103, 2, 18, 3, r4_4_0_00, r4_4_0_00, true},  // xiModbus1Port
    {148, 4, 76, 2, 18, 3, r1_4_5_00, r1_5_3_00, true},   // xiModbus1Port
    {148, 4, 76, 2, 18, 3, r4_4_2_00, r4_5_1_16, true},   // xiModbus1Port
    {148, 3, 86, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},   // xiModbus1Port
    {148, 3, 86, 2, 18, 3, r4_5_5_01, r9_5_0_00, true},   // xiModbus1Port
    {149, 6, 103, 2, 18, 3, r1_3_0_00, r1_3_2_00, true},  // xiModbus2Port
    {150, 6, 106, 2, 18, 3, r1_3_0_00, r1_3_2_00, true},  // xiModbus3Port
    {151, 3, 76, 1, 1, 1, r1_5_5_00, r1_5_7_00, true},    // xiWebDemoMode
    {151, 3, 76, 1, 1, 1, r4_5_5_01, r9_5_0_00, true},    // xiWebDemoMode
    {152, 0, 9, 1, 1, 1, r1_5_5_00, r1_5_7_00, true},     // xiOptionBit9
    {152, 0, 9, 1, 1, 1, r4_5_5_01, r4_5_8_00, true},     // xiOptionBit9
    {153, 3, 78, 2, 18, 3, r1_4_5_01, r1_5_7_00, true},   // xiMtuSize
    {153, 3, 78, 2, 18, 3, r4_4_2_02, r9_5_0_00, true},   // xiMtuSize
    {154, 7, 21, 2, 18, 3, r1_4_4_01, r1_4_4_03, true},   // xiPressureAlarmDelay
    {154, 4, 114, 2, 18, 3, r1_4_5_00, r1_5_3_00, true},  // xiPressureAlarmDelay
    {154, 4, 120, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},  // xiPressureAlarmDelay
    {155, 7, 31, 7, 22, 5, r1_4_4_01, r1_4_4_03, true},   // xiPressureHysteresis
    {155, 4, 112, 2, 21, 5, r1_4_5_00, r1_5_3_00, true},  // xiPressureHysteresis
    {155, 4, 110, 2, 20, 5, r1_5_5_00, r1_5_7_00, true},  // xiPressureHysteresis
    {156, 7, 39, 7, 22, 5, r1_4_4_01, r1_4_4_03, true},   // xiPressureHighLimit
    {156, 4, 108, 2, 21, 5, r1_4_5_00, r1_5_3_00, true},  // xiPressureHighLimit
    {156, 4, 90, 2, 20, 5, r1_5_5_00, r1_5_7_00, true},   // xiPressureHighLimit
    {157, 7, 23, 7, 22, 5, r1_4_4_01, r1_4_4_03, true},   // xiPressureLowLimit
    {157, 4, 110, 2, 21, 5, r1_4_5_00, r1_5_3_00, true},  // xiPressureLowLimit
    {157, 4, 100, 2, 20, 5, r1_5_5_00, r1_5_7_00, true},  // xiPressureLowLimit
    {158, 0, 8, 4, 23, 6, r1_3_0_00, r1_5_3_00, true},    // xiSetupPassword
    {158, 0, 8, 4, 23, 6, r4_4_0_00, r4_5_1_16, true},    // xiSetupPassword
    {159, 2, 0, 1, 17, 2, r1_5_1_20, r1_5_3_00, true},    // xiRelayNetAlarmBits
    {160, 2, 0, 1, 1, 1, r1_5_1_20, r1_5_3_00, true},     // xiRelay1CloseAlarm
    {161, 2, 0, 1, 2, 1, r1_5_1_20, r1_5_3_00, true},     // xiRelay1OpenAlarm
    {162, 2, 0, 1, 3, 1, r1_5_1_20, r1_5_3_00, true},     // xiRelay2CloseAlarm
    {163, 2, 0, 1, 4, 1, r1_5_1_20, r1_5_3_00, true},     // xiRelay2OpenAlarm
    {164, 0, 34, 14, 22, 6, r1_3_0_00, r1_5_3_00, true},  // xiReadCommunity
    {164, 0, 34, 14, 22, 6, r4_4_0_00, r4_5_1_16, true},  // xiReadCommunity
    {164, 3, 62, 14, 22, 6, r1_5_5_00, r1_5_7_00, true},  // xiReadCommunity
    {164, 3, 62, 14, 22, 6, r4_5_5_01, r4_5_8_00, true},  // xiReadCommunity
    {165, 2, 56, 4, 25, 6, r1_5_1_20, r1_5_3_00, true},   // xiRssFeedIP
    {166, 4, 82, 1, 17, 6, r1_3_0_00, r11_0_0_00, true},  // xiDeviceType
    {167, 2, 85, 4, 27, 6, r4_4_0_00, r4_4_0_00, true},   // xiSerialNumber
    {167, 2, 85, 4, 27, 6, r4_4_2_02, r4_5_8_00, true},   // xiSerialNumber
    {167, 2, 95, 4, 27, 6, r4_4_2_00, r4_4_2_00, true},   // xiSerialNumber
    {168, 0, 62, 4, 25, 6, r1_3_0_00, r1_5_3_00, true},   // xiSmtpServerIP
    {168, 0, 62, 4, 25, 6, r4_4_0_00, r4_5_1_16, true},   // xiSmtpServerIP
    {168, 5, 1, 4, 25, 6, r4_5_5_01, r4_5_5_01, true},    // xiSmtpServerIP
    {169, 6, 118, 2, 18, 3, r1_5_3_00, r1_5_3_00, true},  // xiSmtpServerPort
    {169, 5, 5, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},    // xiSmtpServerPort
    {169, 5, 5, 2, 18, 3, r4_5_5_01, r4_5_8_00, true},    // xiSmtpServerPort
    {170, 7, 0, 33, 22, 6, r1_5_5_00, r1_5_7_00, true},   // xiSmtpServerName
    {170, 7, 0, 33, 22, 6, r4_5_6_00, r4_5_8_00, true},   // xiSmtpServerName
    {171, 3, 102, 14, 22, 6, r4_5_7_00, r4_5_8_00, true}, // xiSysLocation
    {172, 3, 92, 1, 2, 1, r1_5_5_00, r1_5_7_00, true},    // xiSntpHourly
    {172, 3, 92, 1, 2, 1, r4_5_5_01, r4_5_8_00, true},    // xiSntpHourly
    {173, 6, 106, 4, 25, 6, r1_4_4_03, r1_4_4_03, true},  // xiSntpServerIP
    {173, 6, 106, 4, 25, 6, r4_4_0_00, r4_4_0_00, true},  // xiSntpServerIP
    {173, 4, 116, 4, 25, 6, r1_4_5_00, r1_5_3_00, true},  // xiSntpServerIP
    {173, 4, 116, 4, 25, 6, r4_4_2_00, r4_5_1_16, true},  // xiSntpServerIP
    {173, 3, 93, 4, 25, 6, r1_5_5_00, r1_5_7_00, true},   // xiSntpServerIP
    {173, 3, 93, 4, 25, 6, r4_5_5_01, r4_5_8_00, true},   // xiSntpServerIP
    {174, 7, 0, 100, 22, 6, r1_5_1_05, r1_5_3_00, true},  // xiSoapAddress
    {174, 7, 0, 100, 22, 6, r4_5_1_16, r4_5_1_16, true},  // xiSoapAddress
    {174, 0, 21, 95, 22, 6, r1_5_5_00, r1_5_7_00, true},  // xiSoapAddress
    {174, 0, 21, 95, 22, 6, r4_5_5_01, r4_5_8_00, true},  // xiSoapAddress
    {175, 4, 72, 2, 18, 3, r1_4_5_00, r1_5_3_00, true},   // xiSoapInterval
    {175, 4, 72, 2, 18, 3, r4_4_2_00, r4_5_1_16, true},   // xiSoapInterval
    {175, 0, 118, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},  // xiSoapInterval
    {175, 0, 118, 2, 18, 3, r4_5_5_01, r4_5_8_00, true},  // xiSoapInterval
    {176, 4, 124, 2, 18, 3, r1_4_5_00, r1_5_3_00, true},  // xiSoapDestPort
    {176, 4, 124, 2, 18, 3, r4_4_2_00, r4_5_1_16, true},  // xiSoapDestPort
    {176, 0, 116, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},  // xiSoapDestPort
    {176, 0, 116, 2, 18, 3, r4_5_5_01, r4_5_8_00, true},  // xiSoapDestPort
    {177, 5, 121, 4, 25, 6, r1_4_5_00, r1_5_3_00, true},  // xiSoapServerIP
    {177, 5, 121, 4, 25, 6, r4_4_2_00, r4_5_1_16, true},  // xiSoapServerIP
    {177, 0, 17, 4, 25, 6, r1_5_5_00, r1_5_5_00, true},   // xiSoapServerIP
    {177, 0, 17, 4, 25, 6, r4_5_5_01, r4_5_5_01, true},   // xiSoapServerIP
    {178, 7, 0, 100, 22, 6, r1_4_5_00, r1_5_0_01, true},  // xiSoapPage
    {178, 7, 0, 100, 22, 6, r4_4_2_00, r4_5_1_01, true},  // xiSoapPage
    {179, 4, 122, 2, 18, 3, r1_4_5_00, r1_5_3_00, true},  // xiSoapSourcePort
    {179, 4, 122, 2, 18, 3, r4_4_2_00, r4_5_1_16, true},  // xiSoapSourcePort
    {180, 6, 114, 4, 25, 6, r1_5_0_01, r1_5_3_00, true},  // xiSyslogServerIP
    {180, 6, 114, 4, 25, 6, r4_5_0_01, r4_5_1_16, true},  // xiSyslogServerIP
    {180, 3, 81, 4, 25, 6, r1_5_5_00, r1_5_7_00, true},   // xiSyslogServerIP
    {180, 3, 81, 4, 25, 6, r4_5_5_01, r4_5_8_00, true},   // xiSyslogServerIP
    {181, 4, 72, 2, 18, 3, r1_3_0_00, r1_4_4_03, true},   // xiTempAlarmDelay
    {181, 4, 90, 2, 18, 3, r1_4_5_00, r1_5_3_00, true},   // xiTempAlarmDelay
    {181, 4, 114, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},  // xiTempAlarmDelay
    {182, 4, 48, 7, 22, 5, r1_3_0_00, r1_4_4_03, true},   // xiTempHysteresis
    {182, 4, 88, 2, 20, 5, r1_4_5_00, r1_5_3_00, true},   // xiTempHysteresis
    {182, 4, 104, 2, 20, 5, r1_5_5_00, r1_5_7_00, true},  // xiTempHysteresis
    {183, 4, 0, 7, 22, 5, r1_3_0_00, r1_4_4_03, true},    // xiTempHighLimit
    {183, 4, 84, 2, 20, 5, r1_4_5_00, r1_5_7_00, true},   // xiTempHighLimit
    {184, 4, 8, 7, 22, 5, r1_3_0_00, r1_4_4_03, true},    // xiTempLowLimit
    {184, 4, 86, 2, 20, 5, r1_4_5_00, r1_5_3_00, true},   // xiTempLowLimit
    {184, 4, 94, 2, 20, 5, r1_5_5_00, r1_5_7_00, true},   // xiTempLowLimit
    {185, 0, 22, 4, 25, 6, r1_3_0_00, r1_5_3_00, true},   // xiTrapRecipient1
    {185, 0, 22, 4, 25, 6, r4_4_0_00, r4_5_1_16, true},   // xiTrapRecipient1
    {185, 3, 36, 4, 25, 6, r1_5_5_00, r1_5_7_00, true},   // xiTrapRecipient1
    {185, 3, 36, 4, 25, 6, r4_5_5_01, r4_5_8_00, true},   // xiTrapRecipient1
    {186, 0, 26, 4, 25, 6, r1_3_0_00, r1_5_3_00, true},   // xiTrapRecipient2
    {186, 0, 26, 4, 25, 6, r4_4_0_00, r4_5_1_16, true},   // xiTrapRecipient2
    {186, 3, 40, 4, 25, 6, r1_5_5_00, r1_5_7_00, true},   // xiTrapRecipient2
    {186, 3, 40, 4, 25, 6, r4_5_5_01, r4_5_8_00, true},   // xiTrapRecipient2
    {187, 0, 30, 4, 25, 6, r1_3_0_00, r1_5_3_00, true},   // xiTrapRecipient3
    {187, 0, 30, 4, 25, 6, r4_4_0_00, r4_5_1_16, true},   // xiTrapRecipient3
    {187, 3, 44, 4, 25, 6, r1_5_5_00, r1_5_7_00, true},   // xiTrapRecipient3
    {187, 3, 44, 4, 25, 6, r4_5_5_01, r4_5_8_00, true},   // xiTrapRecipient3
    {188, 0, 48, 14, 22, 6, r1_3_0_00, r1_5_3_00, true},  // xiWriteCommunity
    {188, 0, 48, 14, 22, 6, r4_4_0_00, r4_5_1_16, true},  // xiWriteCommunity
    {188, 3, 48, 14, 22, 6, r1_5_5_00, r1_5_7_00, true},  // xiWriteCommunity
    {189, 3, 120, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},  // xiWebPort
    {189, 3, 120, 2, 18, 3, r4_5_5_01, r9_5_0_00, true},  // xiWebPort
    {190, 3, 1, 17, 22, 6, r1_5_5_00, r1_5_7_00, true},   // xiAdminPassword
    {190, 3, 1, 17, 22, 6, r4_5_5_01, r9_5_0_00, true},   // xiAdminPassword
    {191, 3, 18, 17, 22, 6, r1_5_5_00, r1_5_7_00, true},  // xiUserPassword
    {191, 3, 18, 17, 22, 6, r4_5_5_01, r9_5_0_00, true},  // xiUserPassword
    {192, 6, 120, 2, 18, 3, r1_3_0_00, r1_4_4_03, true},  // xiWebRefresh
    {192, 6, 120, 2, 18, 3, r4_4_0_00, r4_4_0_00, true},  // xiWebRefresh
    {192, 4, 74, 2, 18, 3, r1_4_5_00, r1_5_3_00, true},   // xiWebRefresh
    {192, 4, 74, 2, 18, 3, r4_4_2_00, r4_5_1_16, true},   // xiWebRefresh
    {192, 3, 122, 2, 18, 3, r1_5_5_00, r1_5_7_00, true},  // xiWebRefresh
    {192, 3, 122, 2, 18, 3, r4_5_5_01, r9_5_0_00, true},  // xiWebRefresh
};

// Equal neighbours are allowed. RowsDisjoint depends on this order, because it compares a row only
// with the same-item rows directly after it.
constexpr bool RowsInItemOrder()
{
    for (size_t i = 1; i < std::size(ItemRows); ++i)
        if (ItemRows[i].item < ItemRows[i - 1].item)
            return false;
    return true;
}

// Bounds checks on each row, evaluated by the compiler; one failing row fails the static_assert
// below.
constexpr bool RowsWellFormed()
{
    for (const TItemRow &r : ItemRows) {
        // Keeps BuildTables' writes inside the table arrays and the record count, and rejects a
        // run that ends before it starts.
        if (r.item >= XPortItemCount || r.record >= XPortRecordCount || r.first > r.last)
            return false;
        // The record size bounds the start offset; the length only has to be nonzero here.
        if (r.offset >= XPortRecordSizeOf(r.record) || r.length == 0)
            return false;
        // The types this check treats as bits.
        const bool bit = r.type >= 1 && r.type <= 16;
        // For example, row {40, 5, 125, 1, 1, 1, ...} passes: type 1, length 1, presentation 1.
        if (bit && (r.length > 2 || r.presentation != 1))
            return false;
        // Every row, bit type or not, also needs a type other than 24 and not above 28, and a
        // presentation from 1 to 6.
        if (r.type > 28 || r.type == 24 || r.presentation < 1 || r.presentation > 6)
            return false;
    }
    return true;
}

// No table gets two descriptors for one item.
constexpr bool RowsDisjoint()
{
    // The inner loop stops at the first row of another item, so each pair of same-item rows is
    // compared once and rows of different items never are. Two runs overlap when each starts no
    // later than the other ends: positions 3 to 5 and 5 to 7 share 5 and fail, while 3 to 5 and 6
    // to 7 pass.
    for (size_t i = 0; i < std::size(ItemRows); ++i)
        for (size_t j = i + 1; j < std::size(ItemRows) && ItemRows[j].item == ItemRows[i].item; ++j)
            if (ItemRows[j].first <= ItemRows[i].last && ItemRows[i].first <= ItemRows[j].last)
                return false;
    // Without this check, BuildTables would let the later of two overlapping rows silently
    // overwrite the earlier one.
    return true;
}

// RowsDisjoint's answer is only meaningful once this order holds, since it scans runs of equal
// items.
static_assert(RowsInItemOrder(), "item rows must be in item order");
static_assert(RowsWellFormed(), "item row outside its record or of an unknown type");
static_assert(RowsDisjoint(), "two descriptors for one item in one table");

// Each row writes its descriptor into every table of its inclusive run. For example, the first
// item-0 row fills item 0 of the tables from r1_5_5_00 through r1_5_7_00.
constexpr std::array<TItemTable, XPortReleaseCount> BuildTables()
{
    // Value-initialized, so an item without a row for a table keeps Present 0 and a zero location
    // there.
    std::array<TItemTable, XPortReleaseCount> tables{};
    // No write replaces another, because RowsDisjoint holds.
    for (const TItemRow &r : ItemRows)
        for (int t = r.first; t <= r.last; ++t)
            tables[static_cast<size_t>(t)][r.item] = {
                static_cast<quint8>(r.present ? 1 : 0), r.record, r.offset, r.length, r.type, r.presentation};
    return tables;
}

} // namespace

namespace {

// Each entry holds the first firmware version of a range; XPortReleaseOf maps any version in the
// range to that entry's index. The trailing comments give the four bytes in the "a-b-c.dd" text
// form.
constexpr std::array<TXPortReleaseInfo, XPortReleaseCount> Releases = {{
    {V(1, 3, 0, 0), false},  // 1-3-0.00
    {V(1, 3, 2, 0), false},  // 1-3-2.00
    {V(1, 3, 3, 1), false},  // 1-3-3.01
    {V(1, 3, 3, 3), false},  // 1-3-3.03
    {V(1, 3, 3, 4), false},  // 1-3-3.04
    {V(1, 4, 4, 1), false},  // 1-4-4.01
    {V(1, 4, 4, 3), false},  // 1-4-4.03
    {V(1, 4, 5, 0), false},  // 1-4-5.00
    {V(1, 4, 5, 1), false},  // 1-4-5.01
    {V(1, 5, 0, 1), false},  // 1-5-0.01
    {V(1, 5, 1, 5), false},  // 1-5-1.05
    {V(1, 5, 1, 20), false}, // 1-5-1.20
    {V(1, 5, 2, 3), false},  // 1-5-2.03
    {V(1, 5, 2, 5), false},  // 1-5-2.05
    {V(1, 5, 3, 0), false},  // 1-5-3.00
    {V(1, 5, 5, 0), false},  // 1-5-5.00
    {V(1, 5, 7, 0), false},  // 1-5-7.00
    {V(4, 4, 0, 0), false},  // 4-4-0.00
    {V(4, 4, 2, 0), false},  // 4-4-2.00
    {V(4, 4, 2, 2), false},  // 4-4-2.02
    {V(4, 5, 0, 1), false},  // 4-5-0.01
    {V(4, 5, 1, 1), false},  // 4-5-1.01
    {V(4, 5, 1, 16), false}, // 4-5-1.16
    {V(4, 5, 5, 1), true},   // 4-5-5.01
    {V(4, 5, 6, 0), true},   // 4-5-6.00
    {V(4, 5, 7, 0), true},   // 4-5-7.00
    {V(4, 5, 8, 0), true},   // 4-5-8.00
    {V(7, 5, 0, 0), true},   // 7-5-0.00
    {V(7, 5, 1, 0), true},   // 7-5-1.00
    {V(9, 5, 0, 0), true},   // 9-5-0.00
    {V(10, 0, 0, 0), false}, // 10-0-0.00
    {V(11, 0, 0, 0), false}, // 11-0-0.00
}};

// Strictly ascending, so no two entries share a version. With 32 initializers, a larger
// XPortReleaseCount would leave zero versions at the end and fail here, and a smaller one would
// not compile, so the count is exactly 32.
constexpr bool ReleasesAscending()
{
    for (size_t i = 1; i < Releases.size(); ++i)
        if (Releases[i].Version <= Releases[i - 1].Version)
            return false;
    return true;
}
static_assert(ReleasesAscending(), "releases must be in ascending order");

} // namespace

// Initialized from constant expressions, so these arrays are filled before any dynamic
// initialization and can be used during start-up from other files.
const std::array<TXPortReleaseInfo, XPortReleaseCount> XPortReleases = Releases;

namespace {

// Built by the compiler, so the descriptor checks below fail the build rather than the running
// program.
constexpr std::array<TItemTable, XPortReleaseCount> Tables = BuildTables();

// The firmware version and the type code sit at one place in every table:
// they are read before a table is chosen.
constexpr bool SameInEveryTable(int item, TItemDesc d)
{
    // Every one of the XPortReleaseCount tables must hold exactly d. A table outside the item's
    // run would hold an all-zero descriptor and fail.
    for (const TItemTable &t : Tables) {
        const TItemDesc &x = t[static_cast<size_t>(item)];
        if (x.Present != d.Present || x.Record != d.Record || x.Offset != d.Offset || x.Length != d.Length ||
            x.StorageType != d.StorageType || x.Presentation != d.Presentation)
            return false;
    }
    return true;
}
// These descriptors match the single item-114 and item-166 rows in ItemRows, which run from
// r1_3_0_00 to r11_0_0_00. Changing either row without the assert breaks the build.
static_assert(SameInEveryTable(114, {1, 4, 78, 4, 28, 6}), "firmware version item moved");
static_assert(SameInEveryTable(166, {1, 4, 82, 1, 17, 6}), "device type item moved");

} // namespace

const std::array<TItemTable, XPortReleaseCount> XPortItemTables = Tables;

int XPortReleaseOf(quint32 version)
{
    // Bisection over the ascending starting versions.
    int low = 0;
    // high starts one past the end, so the last entry can be chosen; the loop keeps the answer in
    // the range from low up to, but not including, high.
    int high = XPortReleaseCount;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        // Using "<=" makes a version that equals a starting version pick that entry: V(1,5,5,0)
        // gives 15, not 14.
        if (XPortReleases[static_cast<size_t>(middle)].Version <= version)
            low = middle;
        else
            high = middle;
    }
    return low;
}
