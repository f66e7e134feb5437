// Tests of the differences of two dumps: one line for each field that differs, in display form.
#include "dump_diff.h"
#include "dump_fixtures.h"
#include "program_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace orvo {

namespace {

// Program 12 on chain 2 (blocks A to F at record slots 0, 1, 2, 4, 5, 6), with "RevT" 2.5 in block F
// and "FREQ" 18.6 in block C; program 30 on chain 21, which has no blocks.
LoadedDump BaseDump()
{
    LoadedDump dump;
    SetProgram(dump.image, 12, {.chain = 2, .name = "Tight", .volume = 5, .threshold = 3});
    SetProgram(dump.image, 30, {.chain = 21, .name = "Other"});
    // The parameters of record slot s start at byte 16 + 6 * s. Block F is slot 6, so its first
    // parameter is byte 52, where 25 shows as 2.5. Block C is slot 2, so its second parameter is
    // byte 16 + 12 + 1 = 29, where 9 picks the list value 18.6.
    ProgramRecordAt(dump.image, 12)[52] = 25;
    ProgramRecordAt(dump.image, 12)[29] = 9;
    return dump;
}

// Gives a reference into the dump's own image, so a case writes the raw byte past the model's
// rules. Two slots share a state byte, the even slot in its low half: 0x08 in byte 7 turns block D
// (slot 4) off, and 0x02 in byte 8 gives block F (slot 6) variant 2.
Byte& Record12(LoadedDump& dump, std::size_t offset)
{
    return ProgramRecordAt(dump.image, 12)[offset];
}

struct DiffCase {
    // Becomes part of the test's name, so it must be unique in the table and hold letters, digits
    // and underscores only.
    const char* name;
    std::function<void(LoadedDump&)> change;  // made to B
    // The whole output, compared exactly; empty where the change must go unreported, as with
    // stored checksums.
    std::string lines;                        // all that diff shows
};

// The plain tests below use the same suite name; the rows of the table run under Fields/DumpDiff.
class DumpDiff : public testing::TestWithParam<DiffCase> {};

TEST_P(DumpDiff, ShowsTheFieldThatDiffersWithBothValues)
{
    const LoadedDump a = BaseDump();
    // B starts as a copy of A, so the row's change is the only difference, and a line about
    // anything else fails the comparison.
    LoadedDump b = a;
    GetParam().change(b);
    EXPECT_EQ(DiffDumps(a, b, false), GetParam().lines);
}

// The heading carries the name from A: the row that renames the program to "Loose" still expects
// "Tight" here.
constexpr char kProgram12[] = "program 12 \"Tight\"\n";

// clang-format off
const DiffCase kDiffCases[] = {
    {"SameData",        [](LoadedDump&) {},                                   ""},
    {"StoredChecksums", [](LoadedDump& d) { d.image.bytes[8197] = 1; d.image.bytes[14600] = 2; }, ""},
    {"Name",            [](LoadedDump& d) { SetProgram(d.image, 12, {.chain = 2, .name = "Loose\x01"}); },
     std::string(kProgram12) + "  name: \"Tight\" -> \"Loose\xEF\xBF\xBD\"\n"},
    // The blanks that pad a name are not shown, as export does not show them.
    {"NamePaddedWithBlanks", [](LoadedDump& d) { SetProgram(d.image, 12, {.chain = 2, .name = "Loose  "}); },
     std::string(kProgram12) + "  name: \"Tight\" -> \"Loose\"\n"},
    {"ChainWithoutBlocks", [](LoadedDump& d) { ProgramRecordAt(d.image, 30)[0] = 22; },
     "program 30 \"Other\"\n  chain: 21 -> 22\n"},
    {"Volume",          [](LoadedDump& d) { Record12(d, 2) = 6; },          std::string(kProgram12) + "  volume: 5 -> 6\n"},
    {"Threshold",       [](LoadedDump& d) { Record12(d, 3) = 10; },         std::string(kProgram12) + "  threshold: 3 -> 10\n"},
    {"Variant",         [](LoadedDump& d) { Record12(d, 8) = 0x02; },
     std::string(kProgram12) + "  block F variant: \"ROOM  1\" -> \"HALL  1\"\n"},
    {"VariantWithoutName", [](LoadedDump& d) { Record12(d, 8) = 0x07; },
     std::string(kProgram12) + "  block F variant: \"ROOM  1\" -> 7\n"},
    {"OnOff",           [](LoadedDump& d) { Record12(d, 7) = 0x08; },
     std::string(kProgram12) + "  block D on/off: on -> off\n"},
    {"ParameterText",   [](LoadedDump& d) { Record12(d, 52) = 30; },
     std::string(kProgram12) + "  block F RevT: 2.5 -> 3.0\n"},
    // A list byte above 9 shows as 9 does: the bytes tell them apart.
    {"SameTextOtherByte", [](LoadedDump& d) { Record12(d, 29) = 200; },
     std::string(kProgram12) + "  block C FREQ: 18.6 (9) -> 18.6 (200)\n"},
    {"ByteNoFieldShows", [](LoadedDump& d) { Record12(d, 1) = 0x40; },
     std::string(kProgram12) + "  record bytes: 1 byte differs, at 1\n"},
    {"LeadingCount",    [](LoadedDump& d) { d.leading = 3; },              "leading bytes: 0 bytes -> 3 bytes\n"},
    // The leading area holds the bytes in front of the dump and the F0 behind them, no more.
    {"ByteBeyondTheLeadingBytes", [](LoadedDump& d) { d.image.bytes[14602] = 'X'; }, ""},
    {"Header",          [](LoadedDump& d) { d.image.bytes[1] = 0x43; },    "header: F0 00 00 00 00 -> F0 43 00 00 00\n"},
    {"DataByte",        [](LoadedDump& d) { d.image.bytes[5 + 0x19] = 1; }, "data block: 1 byte differs, at 0019\n"},
    {"DataBytes",       [](LoadedDump& d) { for (std::size_t i = 0; i < 9; ++i) d.image.bytes[5 + 0x1FF8 - i] = 1; },
     "data block: 9 bytes differ, first at 1FF0, 1FF1, 1FF2, 1FF3, 1FF4, 1FF5, 1FF6, 1FF7\n"},
    {"EndByte",         [](LoadedDump& d) { d.image.bytes[14601] = 0xF0; }, "end byte: F7 -> F0\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Fields, DumpDiff, testing::ValuesIn(kDiffCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A changed chain compares each block with the type the new chain puts there; chain 17 differs from
// chain 2 in blocks A and B only.
TEST(DumpDiff, ComparesBlocksOfAnotherChainByTheirNewTypes)
{
    const LoadedDump a = BaseDump();
    LoadedDump b = a;
    // Only the chain byte changes. The parameter bytes of blocks A and B stay 0 on both sides, yet
    // each line differs because the new type reads 0 in its own way: SENS 0 becomes L-Fc 0.10, and
    // a parameter the type does not use shows as a bare 0.
    Record12(b, 0) = 17;
    EXPECT_EQ(DiffDumps(a, b, false), std::string(kProgram12) +
                                          "  chain: 2 -> 17\n"
                                          "  block A variant: \"COMP   \" -> \" EQ    \"\n"
                                          "  block A parameter 1: SENS 0 -> L-Fc 0.10\n"
                                          "  block A parameter 2: ATCK 0 -> GAIN -12\n"
                                          "  block A parameter 3: LEVL 0 -> M-Fc 0.40\n"
                                          "  block A parameter 4: 0 -> GAIN -12\n"
                                          "  block A parameter 5: 0 -> H-Fc 1.00\n"
                                          "  block A parameter 6: 0 -> GAIN -12\n"
                                          "  block B variant: \" EQ    \" -> \"PITCH S\"\n"
                                          "  block B parameter 1: L-Fc 0.10 -> PTCH -100\n"
                                          "  block B parameter 2: GAIN -12 -> 0\n"
                                          "  block B parameter 3: M-Fc 0.40 -> 0\n"
                                          "  block B parameter 4: GAIN -12 -> 0\n"
                                          "  block B parameter 5: H-Fc 1.00 -> 0\n"
                                          "  block B parameter 6: GAIN -12 -> EBAL 0\n");
}

TEST(DumpDiff, CountsLeadingBytesThatDiffer)
{
    LoadedDump a = BaseDump();
    a.leading = 3;
    // The bytes that stood in front of the dump are kept behind its end byte at 14601, so they
    // start at 14602. Changing 14604 is therefore a difference at position 2, counted from 0.
    std::copy_n("ABC", 3, a.image.bytes.begin() + 14602);
    LoadedDump b = a;
    b.image.bytes[14604] = 'D';
    EXPECT_EQ(DiffDumps(a, b, false), "leading bytes: 1 byte differs, at 2\n");
}

TEST(DumpDiff, ProgramsOnlyLeavesTheOtherRegionsOut)
{
    const LoadedDump a = BaseDump();
    LoadedDump b = a;
    // One change in each region outside the programs: leading bytes, header, data block and end
    // byte. All must stay silent, while the volume changed afterwards must still show.
    b.leading = 2;
    b.image.bytes[1] = 0x43;
    b.image.bytes[100] = 1;
    b.image.bytes[14601] = 0;
    EXPECT_EQ(DiffDumps(a, b, true), "");
    Record12(b, 2) = 9;
    EXPECT_EQ(DiffDumps(a, b, true), std::string(kProgram12) + "  volume: 5 -> 9\n");
}

}  // namespace

}  // namespace orvo
