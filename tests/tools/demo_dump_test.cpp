// Tests of the demo dump: what it holds, that its values lie inside their ranges, and that the committed file
// matches.
#include "demo_dump.h"
#include "dump_file.h"
#include "effect_catalogue.h"
#include "name_text.h"
#include "program_layout.h"
#include "tool_test_support.h"
#include "value_codec.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace orvo {

namespace {

// Programs are numbered from 1, so the loops below run from 1 to kPrograms inclusive, while blocks
// and parameters count from 0.
constexpr int kPrograms = 100;
constexpr std::size_t kBlocks = 6;
constexpr std::size_t kParameters = 6;

// A range value is inside its range when a step away from it and back returns it.
bool StepsBackToItself(int type, std::size_t p, const std::string& text)
{
    // One round trip is enough: at the end of a range one direction may have no next value, and
    // the other then decides.
    for (const StepDirection away : {StepDirection::Down, StepDirection::Up}) {
        const StepDirection back = away == StepDirection::Down ? StepDirection::Up : StepDirection::Down;
        const std::optional<std::string> next = StepText(type, p, text, away);
        // A step back that gives no text compares unequal to text, so it does not count as a
        // return.
        if (next && StepText(type, p, *next, back) == text) return true;
    }
    // A value that cannot step either way ends here and counts as outside its range.
    return false;
}

bool IsInsideItsRange(int type, std::size_t p, Byte r)
{
    const ParameterKind kind = ParameterKindOf(type, p);
    if (kind == ParameterKind::None) return r == 0;  // the empty type has no parameters
    const std::string text = DisplayText(type, p, r);
    // If two bytes show the same text, only the one that ParseText returns passes.
    if (ParseText(type, p, text) != r) return false;  // a byte the display cannot show back
    switch (kind) {
    case ParameterKind::IntegerRange:
    case ParameterKind::DecimalRange:
    case ParameterKind::List:
        return StepsBackToItself(type, p, text);
    case ParameterKind::TwoNames:
        // The round trip through the text above is the whole check for this kind; no step is
        // tried.
        return true;
    case ParameterKind::SpareZero:
    case ParameterKind::SpareNumber:
    case ParameterKind::None:
        return r == 0;  // unused parameters hold 0
    }
    return false;
}

// The view owns nothing and parameters carries no length: the WorkProgram given to BlockOf must
// outlive it, and readers stop at kParameters.
struct BlockView {
    const EffectType* type;
    int variant;
    bool off;
    const Byte* parameters;
};

// The effect type is looked up from the program's chain byte and the block's position; only the
// variant and the on state come from the block's own state.
BlockView BlockOf(const WorkProgram& work, std::size_t block)
{
    const BlockState state = work.StateOf(block);
    return BlockView{ChainTableLookup(work.bytes[kChainByte], block), state.variant, !state.on,
                     work.Parameters(block).data()};
}

TEST(DemoDump, HoldsNamedProgramsOnEveryChainWithLevelsFromOneToTen)
{
    const DumpImage demo = MakeDemoDump();
    std::set<int> chains;
    std::set<std::u32string> names;
    for (int n = 1; n <= kPrograms; ++n) {
        const WorkProgram work = LoadWorkProgram(demo, n);
        chains.insert(work.bytes[kChainByte]);
        const std::u32string name =
            DecodeName(std::span<const Byte>(work.bytes).subspan(kNameOffset, kNameSize));
        // The empty test comes first, so name[0] is read only when there is a character.
        EXPECT_FALSE(name.empty() || name[0] == U' ') << "program " << n;
        names.insert(name);
        EXPECT_GE(work.bytes[kVolumeByte], 1);
        EXPECT_LE(work.bytes[kVolumeByte], 10);
        EXPECT_GE(work.bytes[kThresholdByte], 1);
        EXPECT_LE(work.bytes[kThresholdByte], 10);
    }
    // Twenty different whole numbers with least 1 and greatest 20 can only be 1 to 20, so no chain
    // is left out.
    EXPECT_EQ(chains.size(), 20u);
    EXPECT_EQ(*chains.begin(), 1);
    EXPECT_EQ(*chains.rbegin(), 20);
    // 100 programs giving 100 different names means that no two share one.
    EXPECT_EQ(names.size(), 100u);
}

TEST(DemoDump, HasNamedVariantsAndSomeBlocksOff)
{
    const DumpImage demo = MakeDemoDump();
    int off = 0;
    int on = 0;
    int allOn = 0;
    for (int n = 1; n <= kPrograms; ++n) {
        const WorkProgram work = LoadWorkProgram(demo, n);
        int offHere = 0;
        for (std::size_t block = 0; block < kBlocks; ++block) {
            const BlockView view = BlockOf(work, block);
            // Ends the test on a failed lookup, before the next line dereferences the pointer.
            ASSERT_NE(view.type, nullptr);
            EXPECT_FALSE(VariantName(*view.type, view.variant).empty())
                << "program " << n << " block " << block;
            offHere += view.off ? 1 : 0;
            on += view.off ? 0 : 1;
        }
        off += offHere;
        allOn += offHere == 0 ? 1 : 0;
    }
    EXPECT_GT(off, 0);
    // The two counts add up to 600 blocks, so at least 301 must be on.
    EXPECT_GT(on, off);
    EXPECT_GT(allOn, 0);
}

TEST(DemoDump, KeepsEveryParameterInsideItsRangeAndVariesIt)
{
    const DumpImage demo = MakeDemoDump();
    // Bytes are pooled over all programs and blocks, so a type that stands in several chains
    // gathers its values in one set.
    std::map<std::pair<int, std::size_t>, std::set<Byte>> values;  // by type and parameter
    for (int n = 1; n <= kPrograms; ++n) {
        const WorkProgram work = LoadWorkProgram(demo, n);
        for (std::size_t block = 0; block < kBlocks; ++block) {
            const BlockView view = BlockOf(work, block);
            for (std::size_t p = 0; p < kParameters; ++p) {
                const Byte r = view.parameters[p];
                // int{r} makes the message show the byte as a number, not as a character.
                EXPECT_TRUE(IsInsideItsRange(view.type->typeId, p, r))
                    << "program " << n << " block " << block << " parameter " << p << " byte " << int{r};
                values[{view.type->typeId, p}].insert(r);
            }
        }
    }
    for (const auto& [key, seen] : values) {
        const ParameterKind kind = ParameterKindOf(key.first, key.second);
        const bool varies = kind == ParameterKind::IntegerRange || kind == ParameterKind::DecimalRange ||
                            kind == ParameterKind::List || kind == ParameterKind::TwoNames;
        // Unused parameters must hold 0, so their sets have one value and are left out. For the
        // others a type used only once would fail, since one block gives one byte.
        if (varies) {
            EXPECT_GT(seen.size(), 1u) << "type " << key.first << " parameter " << key.second;
        }
    }
}

TEST(DemoDump, StoresChecksumsThatFollowTheRule)
{
    const DumpImage demo = MakeDemoDump();
    EXPECT_EQ(StoredDataChecksum(demo), SumOf(demo, 0xF0BF, 4, 8192));
    // The 6400 bytes are 64 for each of the 100 programs, added to the seed 7380.
    EXPECT_EQ(StoredProgramChecksum(demo), SumOf(demo, 0x7380, 8199, 6400));
}

// examples/demo.syx is what `orvo-tool demo` writes, byte for byte.
TEST(DemoDump, IsTheCommittedExampleFile)
{
    const Bytes committed = ReadBytes(ORVO_DEMO_DUMP);
    // A wrong length stops the test here and names the path, before any bytes are compared.
    ASSERT_EQ(committed.size(), 29198u) << ORVO_DEMO_DUMP;
    // The dump is compared twice, once built in memory and once written by the command, so a
    // change to MakeDemoDump's output needs the committed file written anew.
    EXPECT_EQ(DumpFileBytes(MakeDemoDump()), committed);
    TempFolder folder;
    const ToolRun run = RunToolWith({"demo", folder.File("demo.syx")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(folder.File("demo.syx")), committed);
}

}  // namespace

}  // namespace orvo
