/*
 * Answers, for a firmware command-set ID and a request code, how many parameter bytes the request
 * carries and how many reply bytes follow the header. Sets builds a table of the codes each set
 * accepts, once, on first use, by joining shared groups. ReplyBytes holds one reply size per code
 * for all sets, and ShapeOf pairs the two.
 */
#include "EthCommands.h"

#include <map>
#include <utility>
#include <vector>

namespace EthCommands {

namespace {

// Reply bytes after the header, the same in every set that has the command.
const std::map<quint8, int> ReplyBytes{{0x03, 0},  {0x50, 1},  {0x52, 1}, {0x54, 1}, {0x56, 1}, {0x58, 1},
                                       {0x5A, 1},  {0x5C, 6},  {0x5E, 5}, {0x60, 1}, {0x62, 1}, {0x64, 1},
                                       {0x66, 46}, {0x68, 31}, {0x70, 1}, {0x72, 1}, {0x74, 1}, {0x76, 1}};

using Commands = std::vector<std::pair<quint8, int>>;

// Per command-set ID: the request codes the firmware takes, with the
// number of parameter bytes after the header.
const std::map<int, Commands> &Sets()
{
    // Every set except 10 starts from this group; set 10 lists its own codes, with larger
    // parameter counts for 0x52, 0x54 and 0x64.
    static const Commands base{{0x03, 0}, {0x50, 0}, {0x56, 12}, {0x54, 4}, {0x58, 0}, {0x5A, 0}};
    static const Commands later{{0x5C, 0}, {0x62, 0}, {0x72, 5}};
    static const Commands probes{{0x66, 0}, {0x68, 8}, {0x70, 38}};
    // Concatenates the groups in the order given.
    const auto join = [](std::initializer_list<Commands> parts) {
        Commands all;
        for (const Commands &p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    static const std::map<int, Commands> sets{
        {1, join({base, {{0x52, 251}}})},
        {2, join({base, {{0x52, 251}, {0x64, 253}}})},
        {10,
         {{0x03, 0},
          {0x50, 0},
          {0x52, 294},
          {0x56, 12},
          {0x54, 12},
          {0x5C, 0},
          {0x5E, 0},
          {0x60, 0},
          {0x62, 0},
          {0x64, 296}}},
        {20, join({base, later, probes, {{0x64, 244}}})},
        {3, join({base, later, {{0x74, 273}}})},
        {30, join({base, later, {{0x64, 244}}})},
        {4, join({base, later, {{0x74, 273}, {0x76, 0}}})},
        {21, join({base, later, probes, {{0x74, 273}, {0x76, 0}}})},
    };
    return sets;
}

} // namespace

std::optional<Shape> ShapeOf(int setId, quint8 request)
{
    const auto set = Sets().find(setId);
    if (set == Sets().end())
        return std::nullopt;
    // This is a linear search of the set's list. ReplyBytes.at throws std::out_of_range for a code
    // it lacks, so every code listed in Sets needs a reply size there. Example: ShapeOf(4, 0x74)
    // gives {273, 1}, while ShapeOf(1, 0x5C) is empty because set 1 lacks the later group.
    for (const auto &[code, parameters] : set->second) {
        if (code == request)
            return Shape{parameters, ReplyBytes.at(code)};
    }
    return std::nullopt;
}

bool KnownSet(int setId) { return Sets().count(setId) > 0; }

bool MayReportProgress(quint8 request)
{
    // The set ID plays no part; only the three test e-mail codes qualify.
    return request == TestEmail1 || request == TestEmail2 || request == TestEmail3;
}

} // namespace EthCommands
