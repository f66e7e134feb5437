// Tests of grouping the programs of a collection that hold the same bytes.
#include "program_groups.h"
#include "program_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvo {

namespace {

using RecordBytes = std::array<Byte, kProgramSize>;

// A record of its own for each seed, named name.
RecordBytes MakeRecord(int seed, const std::string& name = "NAME")
{
    RecordBytes record{};
    for (std::size_t k = 0; k < kProgramSize; ++k)
        record[k] = static_cast<Byte>(seed * 31 + static_cast<int>(k));
    for (std::size_t k = 0; k < kNameSize; ++k)
        record[kNameOffset + k] = k < name.size() ? static_cast<Byte>(name[k]) : Byte{' '};
    return record;
}

struct Added {
    ProgramRef ref;
    RecordBytes record;
};

struct GroupCase {
    const char* name;
    NameRule names;
    std::vector<Added> added;
    // A program that shares its bytes with no other appears in no group, so an empty list means no
    // duplicates.
    std::vector<std::vector<ProgramRef>> expected;
};

RecordBytes WithByte(RecordBytes record, std::size_t offset, Byte value)
{
    record[offset] = value;
    return record;
}

// A ProgramRef is written as file number, then program number: {1, 9} is program 9 of file 1.
const GroupCase kGroupCases[] = {
    {"NothingInCommon", NameRule::Ignored, {{{0, 1}, MakeRecord(1)}, {{0, 2}, MakeRecord(2)}}, {}},
    {"SameBytesInTwoFiles",
     NameRule::Ignored,
     {{{0, 5}, MakeRecord(1)}, {{1, 5}, MakeRecord(2)}, {{1, 9}, MakeRecord(1)}},
     {{{0, 5}, {1, 9}}}},
    {"RenamedCopyWhenNamesAside",
     NameRule::Ignored,
     {{{0, 1}, MakeRecord(1, "Lead")}, {{0, 2}, MakeRecord(1, "Solo")}},
     {{{0, 1}, {0, 2}}}},
    {"RenamedCopyWhenNamesCount",
     NameRule::Compared,
     {{{0, 1}, MakeRecord(1, "Lead")}, {{0, 2}, MakeRecord(1, "Solo")}},
     {}},
    {"SameNameCountsWhenNamesCount",
     NameRule::Compared,
     {{{3, 100}, MakeRecord(1, "Lead")}, {{4, 1}, MakeRecord(1, "Lead")}},
     {{{3, 100}, {4, 1}}}},
    // One byte apart, at either end of the record, is another sound.
    {"FirstByteDiffers",
     NameRule::Ignored,
     {{{0, 1}, MakeRecord(1)}, {{0, 2}, WithByte(MakeRecord(1), 0, 0xEE)}},
     {}},
    {"LastByteDiffers",
     NameRule::Ignored,
     {{{0, 1}, MakeRecord(1)}, {{0, 2}, WithByte(MakeRecord(1), kProgramSize - 1, 0xEE)}},
     {}},
    // Groups come in the order of their first members, members in the order they were added.
    {"GroupsInOrderOfFirstMember",
     NameRule::Ignored,
     {{{0, 1}, MakeRecord(7)},
      {{0, 2}, MakeRecord(3)},
      {{0, 3}, MakeRecord(3)},
      {{1, 1}, MakeRecord(7)},
      {{1, 2}, MakeRecord(3)},
      {{2, 50}, MakeRecord(9)}},
     {{{0, 1}, {1, 1}}, {{0, 2}, {0, 3}, {1, 2}}}},
};

class ProgramGrouping : public testing::TestWithParam<GroupCase> {};

// Whatever the size of the blocks the entries are kept in, one block or one block an entry, the groups are
// the same: a group may span blocks.
TEST_P(ProgramGrouping, GroupsTheSameBytes)
{
    const GroupCase& row = GetParam();
    for (const std::size_t blockEntries :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1} << 20}) {
        ProgramGroups groups(row.names, blockEntries);
        for (const Added& added : row.added)
            groups.Add(added.ref, added.record);
        std::vector<std::vector<ProgramRef>> shown;
        groups.TakeGroups(
            [&](std::span<const ProgramRef> members) { shown.emplace_back(members.begin(), members.end()); });
        EXPECT_EQ(shown, row.expected) << blockEntries << " entries a block";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramGrouping, testing::ValuesIn(kGroupCases),
                         [](const testing::TestParamInfo<GroupCase>& row) { return row.param.name; });

// Every one of 20,000 different records stays alone: no two digests meet by accident.
TEST(ProgramGroupingSpread, KeepsManyDifferentRecordsApart)
{
    ProgramGroups groups(NameRule::Compared);
    for (std::uint32_t file = 0; file < 200; ++file)
        for (int n = kFirstProgram; n <= kLastProgram; ++n) {
            RecordBytes record{};
            record[0] = static_cast<Byte>(file);
            record[1] = static_cast<Byte>(file >> 8);
            record[kProgramSize - 1] = static_cast<Byte>(n);
            groups.Add({file, n}, record);
        }
    int shown = 0;
    groups.TakeGroups([&](std::span<const ProgramRef>) { ++shown; });
    EXPECT_EQ(shown, 0);
}

}  // namespace

}  // namespace orvo
