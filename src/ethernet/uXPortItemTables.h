#pragma once

#include <QtGlobal>

#include <array>

// The item tables of the Ethernet sensors' configuration record: one table
// of 193 item descriptors per firmware release of the module, as constant
// data checked at compile time.

constexpr int XPortItemCount = 193;
constexpr int XPortRecordCount = 8;
constexpr int XPortRecord0Size = 120;
constexpr int XPortRecordSize = 126;

constexpr int XPortRecordSizeOf(int index) { return index == 0 ? XPortRecord0Size : XPortRecordSize; }

// Where one item lives in the records and how its bytes read.
struct TItemDesc {
    quint8 Present = 0;      // 0: the item does not exist for this device
    qint32 Record = 0;       // record of the item's first byte
    qint32 Offset = 0;       // offset of the first byte in that record
    qint32 Length = 0;       // an item running past its record goes on in the next
    quint8 StorageType = 0;  // 1-16 bits, 17-28 values (see uXPortSens)
    quint8 Presentation = 0; // 1-6: the text form of the value
};

using TItemTable = std::array<TItemDesc, XPortItemCount>;

// Firmware releases with their own table, in ascending order.
enum TXPortRelease : quint8 {
    r1_3_0_00,
    r1_3_2_00,
    r1_3_3_01,
    r1_3_3_03,
    r1_3_3_04,
    r1_4_4_01,
    r1_4_4_03,
    r1_4_5_00,
    r1_4_5_01,
    r1_5_0_01,
    r1_5_1_05,
    r1_5_1_20,
    r1_5_2_03,
    r1_5_2_05,
    r1_5_3_00,
    r1_5_5_00,
    r1_5_7_00,
    r4_4_0_00,
    r4_4_2_00,
    r4_4_2_02,
    r4_5_0_01,
    r4_5_1_01,
    r4_5_1_16,
    r4_5_5_01,
    r4_5_6_00,
    r4_5_7_00,
    r4_5_8_00,
    r7_5_0_00,
    r7_5_1_00,
    r9_5_0_00,
    r10_0_0_00,
    r11_0_0_00,
    XPortReleaseCount
};

struct TXPortReleaseInfo {
    quint32 Version;  // a<<24 | b<<16 | c<<8 | d: the table applies from here
    bool UsesRecord1; // record 1 is read and written
};

extern const std::array<TXPortReleaseInfo, XPortReleaseCount> XPortReleases;
extern const std::array<TItemTable, XPortReleaseCount> XPortItemTables;

// The constant names of the items ("xiDeviceName"), by item number.
extern const std::array<const char *, XPortItemCount> XPortItemNames;

// The release whose table applies to a firmware version: the last one that
// starts at or below it, the first one for a version below all.
int XPortReleaseOf(quint32 version);
