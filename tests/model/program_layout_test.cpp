// Tests of the chain layouts, the state nibble accessors, the working copy's accessors and the unpack/pack
// pair.
#include "program_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace orvo {

namespace {

// Checks where the six blocks of a program record sit under the layouts that the chain byte
// selects, and that unpacking and packing move them there and back. Expected places are written
// out again in local tables, so the unit's answers are compared with literals rather than with
// themselves. Most tests build a patterned record, turn it into a working copy whose block places
// do not depend on the chain, and then look at raw bytes or pack the copy again. Packing needs a
// target record that already holds content, because some bytes can stay as they were. Later tests
// put the working copy's accessors between unpacking and packing.
struct LayoutRow {
    ChainLayout layout;
    std::vector<int> chains;
};

// Which chains use which layout, as the unit defines them; every other chain byte has none.
const LayoutRow kLayoutRows[] = {
    // clang-format off
    {ChainLayout::Standard, {2, 3, 6, 7, 8, 10, 11, 12, 13, 14, 15, 17, 19, 20}},
    {ChainLayout::Upper,    {1, 4, 5, 9, 18}},
    {ChainLayout::Compact,  {16}},
    // clang-format on
};

ChainLayout ExpectedLayout(int chain)
{
    for (const LayoutRow& row : kLayoutRows) {
        if (std::find(row.chains.begin(), row.chains.end(), chain) != row.chains.end()) return row.layout;
    }
    // Reached by a chain in no row, such as 0, 21 or 255; each listed chain stands in one row
    // only, so the row order does not matter.
    return ChainLayout::None;
}

TEST(LayoutOfChain, GivesEveryChainByteItsLayout)
{
    // The loop runs over int because a Byte counter would wrap from 255 to 0 and never end.
    for (int chain = 0; chain <= 255; ++chain)
        EXPECT_EQ(LayoutOfChain(chain), ExpectedLayout(chain)) << chain;
    // The arguments just outside the byte range must give no layout instead of being cut to 8
    // bits, which would turn 256 into 0 and -1 into 255.
    EXPECT_EQ(LayoutOfChain(-1), ChainLayout::None);
    EXPECT_EQ(LayoutOfChain(256), ChainLayout::None);
}

// Record slot of blocks A to F per layout.
std::vector<std::size_t> SlotsOf(ChainLayout layout)
{
    // Slot s has its six parameters from byte 16 + 6 * s and its state nibble in byte 5 + s / 2.
    // Two of the eight slots stay empty: 2 and 3 for Upper, 6 and 7 for Compact, 3 and 7 for the
    // default. The default order is also the order of the working copy, so a Standard record has
    // its blocks in place already.
    switch (layout) {
    case ChainLayout::Upper:
        return {0, 1, 4, 5, 6, 7};
    case ChainLayout::Compact:
        return {0, 1, 2, 3, 4, 5};
    default:
        return {0, 1, 2, 4, 5, 6};
    }
}

constexpr StateHalf kLow = StateHalf::Low;
constexpr StateHalf kHigh = StateHalf::High;

// A state byte holds two blocks, one per half. In a half, the low three bits are the variant and
// bit 3 is the off flag: 0x9A has the low half 1010, off with variant 2, and the high half 1001,
// off with variant 1.
struct GetCase {
    Byte state;
    StateHalf half;
    int variant;
    bool off;
};

class GetBlockStateTest : public testing::TestWithParam<GetCase> {};

TEST_P(GetBlockStateTest, ReadsVariantAndOffFlagOfOneHalf)
{
    const BlockState state = GetBlockState(GetParam().state, GetParam().half);
    // The case tables store the raw off bit, while BlockState holds the opposite sense, hence the
    // negation.
    EXPECT_EQ(state.on, !GetParam().off);
    EXPECT_EQ(state.variant, GetParam().variant);
}

// 0x80 is read from both halves to show that the off flag of one half does not leak into the
// other: low is on, high is off.
INSTANTIATE_TEST_SUITE_P(States, GetBlockStateTest,
                         testing::Values(GetCase{0x9A, kLow, 2, true}, GetCase{0x9A, kHigh, 1, true},
                                         GetCase{0x00, kLow, 0, false}, GetCase{0x77, kLow, 7, false},
                                         GetCase{0x77, kHigh, 7, false}, GetCase{0x80, kLow, 0, false},
                                         GetCase{0x80, kHigh, 0, true}, GetCase{0x08, kHigh, 0, false}));

struct SetCase {
    const char* name;
    Byte state;
    StateHalf half;
    bool setsOff;  // SetBlockOff, else SetBlockVariant
    int value;
    // The whole byte is compared, so a setter that disturbs the other half fails too. Variant 9
    // into the low half of 0x9A keeps 9 & 7 = 1 and the off flag, giving 1001 and so 0x99.
    Byte result;
};

class SetBlockTest : public testing::TestWithParam<SetCase> {};

TEST_P(SetBlockTest, ChangesOnlyItsBitsOfOneHalf)
{
    // The setters change their argument in place, so they need a local copy of the constant
    // parameter.
    Byte state = GetParam().state;
    if (GetParam().setsOff) {
        // The value counts as off by its lowest bit alone: 3 switches the high half of 0x00 off,
        // giving 0x80, and 2 switches that of 0xFF on, giving 0x7F.
        SetBlockOff(state, GetParam().half, GetParam().value);
    } else {
        SetBlockVariant(state, GetParam().half, GetParam().value);
    }
    EXPECT_EQ(state, GetParam().result);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(States, SetBlockTest,
                         testing::Values(
                             SetCase{"Variant5IntoLowHalf",     0x9A, kLow,  false, 5, 0x9D},
                             SetCase{"Variant9StoresVariant1",  0x9A, kLow,  false, 9, 0x99},
                             SetCase{"VariantIntoHighHalf",     0x9A, kHigh, false, 6, 0xEA},
                             SetCase{"VariantKeepsOffFlag",     0xFF, kLow,  false, 0, 0xF8},
                             SetCase{"OnClearsHighOffFlag",     0x9A, kHigh, true,  0, 0x1A},
                             SetCase{"OffSetsLowOffFlag",       0x00, kLow,  true,  1, 0x08},
                             SetCase{"OffTakesTheLowestBit",    0x00, kHigh, true,  3, 0x80},
                             SetCase{"EvenOffValueMeansOn",     0xFF, kHigh, true,  2, 0x7F}),
                         [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// A record of distinct bytes with the given chain.
ProgramRecord PatternRecord(Byte chain)
{
    ProgramRecord record{};
    // Steps of 3 from 0x40 reach 0x40 + 63 * 3 = 253 at byte 63, so no value wraps and a byte
    // copied from a wrong place shows. The chain is written afterwards because it replaces the
    // pattern in byte 0.
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<Byte>(0x40 + i * 3);
    record[0] = chain;
    return record;
}

WorkProgram Unpacked(const ProgramRecord& record)
{
    // The copy starts as the record itself, so bytes that unpacking leaves alone still hold the
    // record's values.
    WorkProgram work{record};
    UnpackProgram(work, record);
    return work;
}

// Reads a record's nibble by plain arithmetic, independent of the accessors under test. Slot 5
// gives byte 5 + 5 / 2 = 7 and a shift of 5 % 2 * 4 = 4, the high half.
int StateOfSlot(std::span<const Byte, kProgramSize> bytes, std::size_t slot)
{
    return (bytes[5 + slot / 2] >> (slot % 2 * 4)) & 0x0F;
}

// The counterpart of StateOfSlot for the working copy: it takes the place from kWorkBlocks but
// extracts the bits itself, so a fault in GetBlockState cannot hide a misplaced nibble.
int StateOfBlock(const WorkProgram& work, std::size_t block)
{
    const BlockPlace& place = kWorkBlocks[block];
    return (work.bytes[place.stateByte] >> (place.half == kHigh ? 4 : 0)) & 0x0F;
}

void ExpectBlocksAtWorkingPlaces(int chain)
{
    const ChainLayout layout = LayoutOfChain(chain);
    const ProgramRecord record = PatternRecord(static_cast<Byte>(chain));
    const WorkProgram work = Unpacked(record);
    // Without a layout there are no slots to compare, and the copy must equal the record byte for
    // byte. Returning here also keeps SlotsOf from treating None as Standard.
    if (layout == ChainLayout::None) {
        EXPECT_EQ(work.bytes, record);
        return;
    }
    // Bytes 0 to 4 and 9 to 15 lie outside the blocks and must not move. Bytes 5 to 8 between them
    // hold the state nibbles, which are compared block by block below.
    EXPECT_TRUE(std::equal(record.begin(), record.begin() + 5, work.bytes.begin()));
    EXPECT_TRUE(std::equal(record.begin() + 9, record.begin() + 16, work.bytes.begin() + 9));
    const std::vector<std::size_t> slots = SlotsOf(layout);
    for (std::size_t k = 0; k < kBlockCount; ++k) {
        // For block F of a Compact chain the slot is 5, so its parameters come from byte 16 + 30 =
        // 46 of the record and belong at 52 in the working copy.
        const std::size_t from = 16 + 6 * slots[k];
        EXPECT_EQ(StateOfBlock(work, k), StateOfSlot(record, slots[k])) << "block " << k;
        EXPECT_TRUE(std::equal(record.begin() + from, record.begin() + from + 6,
                               work.bytes.begin() + kWorkBlocks[k].parameterOffset))
            << "block " << k;
    }
}

TEST(UnpackProgram, PutsEachBlockOfEveryChainAtItsWorkingPlace)
{
    for (int chain = 0; chain <= 255; ++chain) {
        SCOPED_TRACE(chain);
        ExpectBlocksAtWorkingPlaces(chain);
    }
}

void ExpectRoundTripRestoresRecord(int chain)
{
    const ChainLayout layout = LayoutOfChain(chain);
    const ProgramRecord record = PatternRecord(static_cast<Byte>(chain));
    // Packing into a copy of the record means that bytes it does not write also compare equal; the
    // test of a changed chain uses a filler to tell the two apart.
    ProgramRecord packed = record;
    PackProgram(Unpacked(record), packed);
    // The state byte of the two slots a moved layout leaves empty is the only byte allowed to change.
    const std::size_t freeStateByte = layout == ChainLayout::Upper     ? 6
                                      : layout == ChainLayout::Compact ? 8
                                                                       : 64;
    // The value 64 lies past the last byte of slot 7, 16 + 6 * 8 - 1 = 63, so for Standard and for
    // no layout the exception never applies. The empty Standard slots 3 and 7 share their state
    // bytes with blocks C and F, and their nibbles must survive.
    for (std::size_t i = 0; i < kProgramSize; ++i) {
        if (i != freeStateByte) {
            EXPECT_EQ(packed[i], record[i]) << "byte " << i;
        }
    }
}

TEST(PackProgram, RestoresTheRecordOfEveryChainAfterUnpack)
{
    for (int chain = 0; chain <= 255; ++chain) {
        SCOPED_TRACE(chain);
        ExpectRoundTripRestoresRecord(chain);
    }
}

TEST(UpperLayout, MovesTheStateNibblesOfBlocksCToF)
{
    ProgramRecord record = PatternRecord(1);
    // In an Upper record byte 7 holds C in its low half (A) and D in its high half (9); byte 8
    // holds E (B) and F (3).
    record[7] = 0x9A;
    record[8] = 0x3B;
    const WorkProgram work = Unpacked(record);
    // The nibbles move down by one or two places: C goes alone into byte 6, D and E share byte 7
    // as 9 and B, and F goes alone into byte 8. The halves left without a block become 0.
    EXPECT_EQ(work.bytes[6], 0x0A);
    EXPECT_EQ(work.bytes[7], 0xB9);
    EXPECT_EQ(work.bytes[8], 0x03);
    const struct {
        std::size_t block;
        int variant;
        bool off;
    } expected[] = {{2, 2, true}, {3, 1, true}, {4, 3, true}, {5, 3, false}};
    // The same nibbles read through GetBlockState: A is variant 2 and off, 9 is 1 and off, B is 3
    // and off, and 3 is variant 3 with the flag clear, so F is on.
    for (const auto& e : expected) {
        const BlockPlace& place = kWorkBlocks[e.block];
        const BlockState state = GetBlockState(work.bytes[place.stateByte], place.half);
        EXPECT_EQ(state.on, !e.off) << e.block;
        EXPECT_EQ(state.variant, e.variant) << e.block;
    }
    ProgramRecord packed = record;
    PackProgram(work, packed);
    // Byte 6 belongs to the empty slots 2 and 3 here and takes the working copy's value 0x0A, not
    // the pattern's 0x52; bytes 7 and 8 are put together again from C to F.
    EXPECT_EQ(packed[6], 0x0A);
    EXPECT_EQ(packed[7], 0x9A);
    EXPECT_EQ(packed[8], 0x3B);
}

TEST(CompactLayout, MovesBlocksDToFDownAndKeepsFsStateInByte8)
{
    ProgramRecord record = PatternRecord(16);
    record[7] = 0x3B;  // E in slot 4, F in slot 5
    record[8] = 0xC5;  // slots 6 and 7, which hold no block
    const WorkProgram work = Unpacked(record);
    // Slots 3 to 5 are the 18 bytes from 34, and they land six bytes higher at 40, where the
    // working copy expects D to F.
    EXPECT_TRUE(std::equal(record.begin() + 34, record.begin() + 52, work.bytes.begin() + 40));
    EXPECT_EQ(work.bytes[8], 0x03);
    ProgramRecord packed = record;
    PackProgram(work, packed);
    EXPECT_TRUE(std::equal(record.begin() + 16, record.begin() + 52, packed.begin() + 16));
    EXPECT_EQ(packed[7], 0x3B);
    // The nibbles C and 5 of the empty slots are not brought back: byte 8 is taken over from the
    // working copy, where it holds only F's state.
    EXPECT_EQ(packed[8], 0x03);
}

class NoLayoutTest : public testing::TestWithParam<int> {};

TEST_P(NoLayoutTest, ChainWithoutLayoutIsNeitherRearrangedNorPacked)
{
    const ProgramRecord record = PatternRecord(static_cast<Byte>(GetParam()));
    WorkProgram work = Unpacked(record);
    EXPECT_EQ(work.bytes, record);
    // One edit in the name and one in a block's parameters: packing must drop both, as a chain
    // without a layout writes nothing into the record.
    work.bytes[9] = 'X';
    work.bytes[40] = 0x00;
    ProgramRecord packed = record;
    PackProgram(work, packed);
    EXPECT_EQ(packed, record);
}

// 0 and 21 are the neighbours of the chains that have a layout, 1 to 20.
INSTANTIATE_TEST_SUITE_P(Chains, NoLayoutTest, testing::Values(0, 21, 200, 255));

TEST(PackProgram, ChainChangedFromStandardToUpperMovesCToFIntoSlots4To7)
{
    const ProgramRecord standard = PatternRecord(2);
    WorkProgram work = Unpacked(standard);
    // Packing chooses the layout by the chain now in the working copy, not by the one the record
    // was unpacked with.
    work.bytes[0] = 1;
    ProgramRecord packed{};
    // The filler shows which bytes packing writes; with a copy of the record, untouched bytes
    // could not be told from written ones.
    std::fill(packed.begin(), packed.end(), Byte{0xEE});
    PackProgram(work, packed);
    const std::vector<std::size_t> upperSlots = SlotsOf(ChainLayout::Upper);
    for (std::size_t k = 0; k < kBlockCount; ++k) {
        const std::size_t to = 16 + 6 * static_cast<std::size_t>(upperSlots[k]);
        EXPECT_EQ(StateOfSlot(packed, upperSlots[k]), StateOfBlock(work, k)) << "block " << k;
        EXPECT_TRUE(std::equal(packed.begin() + to, packed.begin() + to + 6,
                               work.bytes.begin() + kWorkBlocks[k].parameterOffset))
            << "block " << k;
    }
    EXPECT_EQ(packed[0], 1);
    EXPECT_EQ(packed[6], work.bytes[6]);
    // Slots 2 and 3 hold no block in this chain: their parameter bytes keep what the record had.
    EXPECT_TRUE(std::all_of(packed.begin() + 28, packed.begin() + 40, [](Byte b) { return b == 0xEE; }));
}

TEST(LoadWorkProgram, CopiesAndUnpacksTheProgramOfTheImage)
{
    DumpImage image;
    // Chain 16 has a moved layout, so a load that copied without unpacking would differ from the
    // expected bytes.
    const ProgramRecord record = PatternRecord(16);
    std::copy(record.begin(), record.end(), ProgramRecordAt(image, 100).begin());
    EXPECT_EQ(LoadWorkProgram(image, 100).bytes, Unpacked(record).bytes);
    // The neighbouring program was never filled and reads as zeros; an index off by one would find
    // the pattern here.
    EXPECT_EQ(LoadWorkProgram(image, 99).bytes, ProgramRecord{});
}

// Where each block of the working copy keeps its state nibble and its parameters, as the unit defines them.
struct WorkPlaceRow {
    std::size_t block;
    std::size_t stateByte;
    int shift;  // 0 for the low half, 4 for the high half
    std::size_t firstParameter;
};

const WorkPlaceRow kWorkPlaceRows[] = {
    // clang-format off
    {0, 5, 0, 16},  // A
    {1, 5, 4, 22},  // B
    {2, 6, 0, 28},  // C
    {3, 7, 0, 40},  // D
    {4, 7, 4, 46},  // E
    {5, 8, 0, 52},  // F
    // clang-format on
};

class WorkPlaceTest : public testing::TestWithParam<WorkPlaceRow> {};

// Every nibble value lands in the block's own four bits and reads back; every other byte and bit is kept.
TEST_P(WorkPlaceTest, SetStateWritesOnlyTheBlocksNibble)
{
    const WorkPlaceRow& row = GetParam();
    // The pattern serves directly as a working copy, without unpacking, since the accessors
    // address working places whatever the chain.
    const WorkProgram before{PatternRecord(2)};
    for (int nibble = 0; nibble < 16; ++nibble) {
        WorkProgram work = before;
        // Splits the nibble into its two fields: 13 is 1101, variant 5 with the off bit set, so on
        // is false.
        const BlockState state{nibble & 7, (nibble & 8) == 0};
        work.SetState(row.block, state);
        ProgramRecord expected = before.bytes;
        // Clears the block's four bits and keeps the other half. For E, byte 7 is 0x55, so nibble
        // 13 leaves 0x05 and gives 0xD5.
        const int kept = expected[row.stateByte] & ~(0x0F << row.shift);
        expected[row.stateByte] = static_cast<Byte>(kept | (nibble << row.shift));
        EXPECT_EQ(work.bytes, expected) << "nibble " << nibble;
        EXPECT_EQ(work.StateOf(row.block), state) << "nibble " << nibble;
    }
}

TEST_P(WorkPlaceTest, StateOfReadsTheBlocksNibble)
{
    const WorkPlaceRow& row = GetParam();
    WorkProgram work{PatternRecord(2)};
    work.bytes[row.stateByte] = static_cast<Byte>(0x0D << row.shift);  // off, variant 5
    EXPECT_EQ(work.StateOf(row.block), (BlockState{5, false}));
    // The other half is all ones here and all zeros in the case before, so a read that takes in
    // neighbouring bits fails in one of them.
    work.bytes[row.stateByte] = static_cast<Byte>(0xFF ^ (0x0F << row.shift));  // on, variant 0
    EXPECT_EQ(work.StateOf(row.block), (BlockState{0, true}));
}

TEST_P(WorkPlaceTest, ParametersAreTheSixBytesFromTheFirst)
{
    const WorkPlaceRow& row = GetParam();
    const WorkProgram before{PatternRecord(2)};
    for (std::size_t p = 0; p < kParameterCount; ++p) {
        WorkProgram work = before;
        EXPECT_EQ(work.Parameter(row.block, p), before.bytes[row.firstParameter + p]) << p;
        // 0x7E does not occur in the pattern, as 0x7E - 0x40 = 62 is no multiple of 3, so the
        // write is sure to change the byte.
        work.SetParameter(row.block, p, 0x7E);
        ProgramRecord expected = before.bytes;
        expected[row.firstParameter + p] = 0x7E;
        EXPECT_EQ(work.bytes, expected) << p;
        // Comparing addresses shows that Parameters gives a view into the working copy and not a
        // copy of it.
        EXPECT_EQ(&work.Parameters(row.block)[p], &work.bytes[row.firstParameter + p]) << p;
    }
}

// GoogleTest expands the suite when it registers the tests, so the SetOn test defined below runs
// for these rows as well.
INSTANTIATE_TEST_SUITE_P(Blocks, WorkPlaceTest, testing::ValuesIn(kWorkPlaceRows), [](const auto& row) {
    return std::string(1, static_cast<char>('A' + row.param.block));
});

// Switching a block sets only its off bit: the variant and the other half of the byte are kept.
TEST_P(WorkPlaceTest, SetOnFlipsOnlyTheOffBit)
{
    const WorkPlaceRow& row = GetParam();
    WorkProgram work{PatternRecord(2)};
    // The other half stays all ones: for the high half the byte is 0x5F, and switching off must
    // give 0xDF.
    work.bytes[row.stateByte] = static_cast<Byte>(0xFF ^ (0x0A << row.shift));  // on, variant 5
    const ProgramRecord on = work.bytes;
    work.SetOn(row.block, false);
    EXPECT_FALSE(work.IsOn(row.block));
    ProgramRecord off = on;
    off[row.stateByte] = static_cast<Byte>(off[row.stateByte] | (0x08 << row.shift));
    EXPECT_EQ(work.bytes, off);
    EXPECT_EQ(work.StateOf(row.block), (BlockState{5, false}));
    work.SetOn(row.block, true);
    EXPECT_TRUE(work.IsOn(row.block));
    // Switching off and on again must restore the exact byte, so the variant survives while the
    // block is off.
    EXPECT_EQ(work.bytes, on);
}

// Chain, volume, threshold and name are the bytes at 0, 2, 3 and 9 to 15; each setter writes only its own.
TEST(WorkProgram, OwnFieldsAreTheirBytes)
{
    const WorkProgram before{PatternRecord(2)};
    WorkProgram work = before;
    EXPECT_EQ(work.Chain(), before.bytes[0]);
    EXPECT_EQ(work.Volume(), before.bytes[2]);
    EXPECT_EQ(work.Threshold(), before.bytes[3]);
    EXPECT_EQ(work.Name().data(), work.bytes.data() + 9);
    // The const overload must point at the same bytes as the mutable one.
    EXPECT_EQ(std::as_const(work).Name().data(), work.bytes.data() + 9);
    work.SetChain(0xC1);
    work.SetVolume(0x42);
    work.SetThreshold(0x43);
    ProgramRecord expected = before.bytes;
    expected[0] = 0xC1;
    expected[2] = 0x42;
    expected[3] = 0x43;
    EXPECT_EQ(work.bytes, expected);
    EXPECT_EQ(work.Chain(), 0xC1);  // read unsigned, as the chain characters above 128 need
    EXPECT_EQ(ChainOfRecord(work.bytes), 0xC1);
    EXPECT_EQ(NameOfRecord(std::span(work.bytes)).data(), work.bytes.data() + 9);
}

TEST(WorkProgram, SetStateStoresTheVariantAnd7)
{
    WorkProgram work{};
    // 9 is 1001: without the mask its bit 3 would fall on the off flag and switch the block off.
    work.SetState(2, {9, true});
    EXPECT_EQ(work.StateOf(2), (BlockState{1, true}));
}

// One edit of a block's state and one of its parameters, given by block and not by slot, so the
// row's chain decides where packing puts them.
struct AccessorRoundTrip {
    const char* name;
    int chain;
    std::size_t block;
    BlockState state;
    std::size_t parameter;
    Byte value;
};

// One chain of each layout; the blocks a moved layout shifts are the ones that could land in a wrong slot.
const AccessorRoundTrip kAccessorRoundTrips[] = {
    // clang-format off
    {"StandardA",  2, 0, {3, false},  0, 0x11},
    {"StandardD",  2, 3, {6, true},   5, 0x22},
    {"StandardF", 20, 5, {7, false},  2, 0x33},
    {"UpperC",     1, 2, {1, false},  1, 0x44},
    {"UpperE",     9, 4, {4, true},   3, 0x55},
    {"UpperF",    18, 5, {2, false},  5, 0x66},
    {"CompactD",  16, 3, {5, false},  0, 0x77},
    {"CompactF",  16, 5, {0, false},  4, 0x88},
    // clang-format on
};

class AccessorRoundTripTest : public testing::TestWithParam<AccessorRoundTrip> {};

// What is set through the accessors is packed into the chain's slot and comes back on unpacking, and the
// other blocks come back as they were.
TEST_P(AccessorRoundTripTest, SetThenPackAndUnpackGivesTheSetValues)
{
    const AccessorRoundTrip& c = GetParam();
    const ProgramRecord record = PatternRecord(static_cast<Byte>(c.chain));
    const WorkProgram before = WorkProgramOf(record);
    WorkProgram work = before;
    work.SetState(c.block, c.state);
    // In the row UpperE this writes byte 46 + 3 = 49 of the working copy. Packing puts it into
    // slot 6 at 16 + 36 + 3 = 55, and unpacking must bring it back to 49.
    work.SetParameter(c.block, c.parameter, c.value);
    ProgramRecord packed = record;
    PackProgram(work, packed);
    const WorkProgram again = WorkProgramOf(packed);
    EXPECT_EQ(again.StateOf(c.block), c.state);
    EXPECT_EQ(again.Parameter(c.block, c.parameter), c.value);
    // Compares with the copy taken before the edit, so a block packed over another one's slot
    // shows even if the edited block comes back right.
    for (std::size_t k = 0; k < kBlockCount; ++k) {
        if (k == c.block) continue;
        EXPECT_EQ(again.StateOf(k), before.StateOf(k)) << "block " << k;
        EXPECT_TRUE(std::ranges::equal(again.Parameters(k), before.Parameters(k))) << "block " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, AccessorRoundTripTest, testing::ValuesIn(kAccessorRoundTrips),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(WorkProgramOf, CopiesAndUnpacksARecord)
{
    // Chain 1 moves blocks C to F, so a plain copy would not pass.
    const ProgramRecord record = PatternRecord(1);
    EXPECT_EQ(WorkProgramOf(record).bytes, Unpacked(record).bytes);
}

TEST(WorkProgram, InitialHoldsChain1AndABlankName)
{
    ProgramRecord expected{};
    expected[0] = 1;
    // The name is the seven bytes 9 to 15, the end being exclusive. The state bytes stay 0, which
    // reads as on with variant 0 for the six blocks.
    std::fill(expected.begin() + 9, expected.begin() + 16, Byte{' '});
    EXPECT_EQ(WorkProgram::Initial().bytes, expected);
}

}  // namespace

}  // namespace orvo
