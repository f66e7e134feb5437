// Tests of the effect catalogue and the chain table against the rules their names and rows follow.
#include "effect_catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <limits>
#include <set>
#include <string>
#include <string_view>

namespace orvo {

namespace {

// The catalogue's record of a type id, reached as the program code reaches it: through the chain table,
// in which every type occurs (ChainTable.EveryEffectTypeOccursInSomeChain).
const EffectType& TypeWithId(int id)
{
    // Chains are walked in order and the first block that holds the id wins, so id 19 is found in
    // block A of chain 3, and id 0 only once the walk reaches block F of chain 6. Later blocks
    // with the same id are not compared with it.
    for (int chain = kFirstChain; chain <= kLastChain; ++chain) {
        for (const EffectType* type : *ChainTableRow(chain))
            if (type->typeId == id) return *type;
    }
    ADD_FAILURE() << "no chain has type " << id;
    return *ChainTableLookup(kFirstChain, 0);
}

// The parameter is a type id, which each test turns into a record through TypeWithId.
class EveryTypeTest : public testing::TestWithParam<int> {};

TEST_P(EveryTypeTest, VariantsAreNumberedFromZeroWithoutGaps)
{
    const EffectType& type = TypeWithId(GetParam());
    // Set by the first variant without a name and never cleared, so any name after it is a gap.
    // DIST has names 0 to 3; the flag is set at 4, and a name at 5 would fail.
    bool ended = false;
    for (int v = 0; v < 7; ++v) {
        const bool named = !VariantName(type, v).empty();
        EXPECT_FALSE(named && ended) << "variant " << v << " follows a missing one";
        ended = ended || !named;
    }
    // A type without a single name would pass the loop above, since nothing ever follows the gap;
    // this line rules that out.
    EXPECT_FALSE(VariantName(type, 0).empty());
}

TEST_P(EveryTypeTest, NamesHaveTheirFixedLengths)
{
    const EffectType& type = TypeWithId(GetParam());
    // Blanks count towards the length: "COMP   " has seven characters and "ENS " four. An empty
    // view is allowed here because it marks an unused variant.
    for (int v = 0; v < 7; ++v) {
        const std::string_view full = VariantName(type, v);
        const std::string_view brief = ShortName(type, v);
        EXPECT_TRUE(full.empty() || full.size() == 7) << '"' << full << '"';
        EXPECT_TRUE(brief.empty() || brief.size() == 4) << '"' << brief << '"';
        EXPECT_EQ(full.empty(), brief.empty()) << "variant " << v;  // a short name exactly when a full one
    }
    // Parameter names have no empty form. An unused parameter is four blanks, or four dashes in
    // type 19, so the length is checked without an exception for empty ones.
    for (const std::string_view name : type.parameterNames)
        EXPECT_EQ(name.size(), 4u) << '"' << name << '"';
}

TEST_P(EveryTypeTest, NoTypeHasAVariant6Or7)
{
    const EffectType& type = TypeWithId(GetParam());
    // The last two values lie outside any variant number a type uses, and -1 lies below the first;
    // the lookups must answer them with an empty view instead of indexing the name arrays with
    // them.
    for (const int v : {6, 7, 8, -1}) {
        EXPECT_EQ(VariantName(type, v), "") << v;
        EXPECT_EQ(ShortName(type, v), "") << v;
    }
}

// Range leaves out its end, so this runs ids 0 to 20, which are 21 types. A new type id needs a
// higher end here and in the loop of the next test.
INSTANTIATE_TEST_SUITE_P(TypeIds, EveryTypeTest, testing::Range(0, 21));

TEST(EffectCatalogue, SingleVariantTypesAreExactlyTheTenListed)
{
    // The comparison works both ways: a listed type must have no variant 1, and a type not listed
    // must have one. Type 0 is not in the set although it stands for no effect, because its
    // variants 1 to 5 are named "NONE   ".
    const std::set<int> single = {2, 10, 11, 12, 13, 14, 15, 17, 18, 19};
    for (int id = 0; id <= 20; ++id) {
        EXPECT_EQ(VariantName(TypeWithId(id), 1).empty(), single.count(id) == 1) << id;
    }
}

TEST(EffectCatalogue, EmptyTypeHasDashesThenNone)
{
    const EffectType& empty = TypeWithId(0);
    EXPECT_EQ(VariantName(empty, 0), "-------");
    EXPECT_EQ(ShortName(empty, 0), "----");
    for (int v = 1; v <= 5; ++v) {
        EXPECT_EQ(VariantName(empty, v), "NONE   ");
        EXPECT_EQ(ShortName(empty, v), "NONE");
    }
    for (const std::string_view name : empty.parameterNames)
        EXPECT_EQ(name, "    ");
}

TEST(EffectCatalogue, PedalWahHasNoParameterToSet)
{
    const EffectType& wah = TypeWithId(19);
    EXPECT_EQ(VariantName(wah, 0), "P.WAH  ");
    // Dashes, not blanks: the four dashes set this type apart from type 0 and from the unused
    // parameters of other types, which are blank.
    for (const std::string_view name : wah.parameterNames)
        EXPECT_EQ(name, "----");
}

// Names joined by '|', in variant or parameter order; the unused variants are left out.
std::string Joined(const std::array<std::string_view, kVariantNameCount>& names)
{
    // Skipping empty names hides a gap: a name, an empty one and another name join to the same
    // text as two neighbours. VariantsAreNumberedFromZeroWithoutGaps is the test that catches
    // this, so the two belong together.
    std::string joined;
    for (const std::string_view name : names) {
        if (name.empty()) continue;
        joined.append(joined.empty() ? "" : "|").append(name);
    }
    return joined;
}

std::string JoinedParameters(const EffectType& type)
{
    // Nothing is skipped here, because the position of a parameter matters. In type 4 the blank
    // fifth name keeps EBAL in sixth place: "DAMP|    |EBAL".
    std::string joined;
    for (const std::string_view name : type.parameterNames)
        joined.append(joined.empty() ? "" : "|").append(name);
    return joined;
}

// One expected row: the type id and its three name lists, each joined by '|' in the form that
// Joined and JoinedParameters produce.
struct TypeNames {
    int id;
    std::string_view variants;
    std::string_view shorts;
    std::string_view parameters;
};

// Every name the unit shows, blanks included; a swapped or misspelt name shows on screen and on paper.
constexpr TypeNames kTypeNames[] = {
    // clang-format off
    { 0, "-------|NONE   |NONE   |NONE   |NONE   |NONE   ", "----|NONE|NONE|NONE|NONE|NONE", "    |    |    |    |    |    "},
    { 1, "ROOM  1|ROOM  2|HALL  1|HALL  2|PLATE 1|PLATE 2", "RM 1|RM 2|HL 1|HL 2|PL 1|PL 2", "RevT|DAMP|PreD|L.EQ|H.EQ|EBAL"},
    { 2, "COMP   ",                                         "COMP",                          "SENS|ATCK|LEVL|    |    |    "},
    { 3, "DIST  1|DIST  2|OVD   1|OVD   2",                 "DST1|DST2|OVD1|OVD2",           "DRIV|LEVL|FREQ|GAIN| Q  |    "},
    { 4, "DELAY 1|DELAY 2|DELAY 3",                         "DLY1|DLY2|DLY3",                "TIME|FINE|FBAK|DAMP|    |EBAL"},
    { 5, "S.DLY  |X.DLY  ",                                 "SDLY|XDLY",                     "DT-L|FB-L|DT-R|FB-R|DAMP|EBAL"},
    { 6, "M.DLY 1|M.DLY 2",                                 "MDL1|MDL2",                     "TIME|FINE|FBAK|SPD |DPTH|EBAL"},
    { 7, "CHORUS1|CHORUS2|FLAN  1|FLAN  2",                 "CHO1|CHO2|FLN1|FLN2",           "SPD |DPTH|FBAK|TIME|FINE|EBAL"},
    { 8, "PHASER1|PHASER2",                                 "PHA1|PHA2",                     "SPD |DPTH|MANU|RESO|    |    "},
    { 9, "A.PAN 1|A.PAN 2",                                 "PAN1|PAN2",                     "SPD |DPTH|    |    |    |    "},
    {10, "P.EQ   ",                                         "P.EQ",                          "L-Fc|GAIN|M-Fc|GAIN| Q  |    "},
    {11, "PITCH S",                                         "PTCH",                          "PTCH|    |    |    |    |EBAL"},
    {12, "EXCITER",                                         "XCIT",                          "BLND|FREQ|    |    |    |    "},
    {13, "ENSEMBL",                                         "ENS ",                          "SPD |DPTH|PreD|    |    |EBAL"},
    {14, "R.SPK  ",                                         "R.SP",                          "DPTH|RATO|SEL |    |    |    "},
    {15, " EQ    ",                                         " EQ ",                          "L-Fc|GAIN|M-Fc|GAIN|H-Fc|GAIN"},
    {16, "SP.SIM1|SP.SIM2|SP.SIM3",                         "SP 1|SP 2|SP 3",                "FAT |BRIT|    |    |    |    "},
    {17, "P.PAN  ",                                         "PAN ",                          "DPTH|    |    |    |    |    "},
    {18, "GATE   ",                                         "GATE",                          "LEVL|ATCK|REL |PreD|    |    "},
    {19, "P.WAH  ",                                         "WAH ",                          "----|----|----|----|----|----"},
    {20, "E.REF 1|E.REF 2|E.REF 3",                         "ER 1|ER 2|ER 3",                "TIME|PreD|L.EQ|H.EQ|    |EBAL"},
    // clang-format on
};

TEST(EffectCatalogue, EveryTypeCarriesTheUnitsNames)
{
    for (const TypeNames& row : kTypeNames) {
        // The trace puts the type id into each failure message of this pass through the loop and
        // is dropped at its end. Without it a failed comparison would not say which row it belongs
        // to.
        SCOPED_TRACE(row.id);
        const EffectType& type = TypeWithId(row.id);
        EXPECT_EQ(Joined(type.variantNames), row.variants);
        EXPECT_EQ(Joined(type.shortNames), row.shorts);
        EXPECT_EQ(JoinedParameters(type), row.parameters);
    }
}

// Blocks A to F of chains 1 to 20, each by the first variant name of its effect type.
constexpr std::array<std::array<std::string_view, 6>, 20> kChainBlocks = {{
    {"COMP   ", "DIST  1", "EXCITER", "DELAY 1", "CHORUS1", "ROOM  1"},  //  1
    {"COMP   ", " EQ    ", "EXCITER", "DELAY 1", "CHORUS1", "ROOM  1"},  //  2
    {"P.WAH  ", "DIST  1", " EQ    ", "EXCITER", "M.DLY 1", "ROOM  1"},  //  3
    {"COMP   ", "DIST  1", "EXCITER", "DELAY 1", "A.PAN 1", "ROOM  1"},  //  4
    {"COMP   ", "DIST  1", "EXCITER", "DELAY 1", "PHASER1", "ROOM  1"},  //  5
    {"DIST  1", "EXCITER", "S.DLY  ", "ENSEMBL", "ROOM  1", "-------"},  //  6
    {"DIST  1", "EXCITER", "SP.SIM1", "DELAY 1", "CHORUS1", "ROOM  1"},  //  7
    {"DIST  1", " EQ    ", "P.WAH  ", "SP.SIM1", "M.DLY 1", "ROOM  1"},  //  8
    {"COMP   ", "DIST  1", "EXCITER", "P.WAH  ", "M.DLY 1", "ROOM  1"},  //  9
    {"EXCITER", "PITCH S", "M.DLY 1", "A.PAN 1", "S.DLY  ", "ROOM  1"},  // 10
    {"P.EQ   ", "COMP   ", "EXCITER", "GATE   ", "PITCH S", "ROOM  1"},  // 11
    {"P.EQ   ", "COMP   ", " EQ    ", "DELAY 1", "ROOM  1", "GATE   "},  // 12
    {"DIST  1", "EXCITER", "M.DLY 1", "PITCH S", "S.DLY  ", "S.DLY  "},  // 13
    {"COMP   ", "EXCITER", "PITCH S", "E.REF 1", "ROOM  1", "-------"},  // 14
    {"DIST  1", "DELAY 1", "EXCITER", "ROOM  1", "R.SPK  ", "-------"},  // 15
    {"COMP   ", " EQ    ", "EXCITER", "S.DLY  ", "ENSEMBL", "ROOM  1"},  // 16
    {" EQ    ", "PITCH S", "EXCITER", "DELAY 1", "CHORUS1", "ROOM  1"},  // 17
    {"COMP   ", "PITCH S", " EQ    ", "EXCITER", "DELAY 1", "ROOM  1"},  // 18
    {"COMP   ", " EQ    ", "DELAY 1", "ROOM  1", "PITCH S", "P.PAN  "},  // 19
    {"COMP   ", "PITCH S", "EXCITER", "ROOM  1", "R.SPK  ", "-------"},  // 20
}};

TEST(ChainTable, EveryBlockOfEveryChainHasTheUnitsEffectType)
{
    // Chains count from 1 but the rows of kChainBlocks from 0, hence the chain - 1 below: chain 13
    // is row 12.
    for (int chain = 1; chain <= 20; ++chain) {
        for (std::size_t block = 0; block < 6; ++block) {
            const EffectType* type = ChainTableLookup(chain, block);
            // ASSERT and not EXPECT, since the next line dereferences the pointer; a missing
            // record ends the test here instead of crashing it.
            ASSERT_NE(type, nullptr) << chain << ' ' << block;
            // The first variant name is enough to identify a type, because no two rows of
            // kTypeNames begin with the same one. A new type that shared its first name with
            // another would make this comparison ambiguous.
            EXPECT_EQ(VariantName(*type, 0), kChainBlocks[static_cast<std::size_t>(chain - 1)][block])
                << "chain " << chain << " block " << block;
        }
    }
}

TEST(ChainTable, EveryEffectTypeOccursInSomeChain)
{
    // The set drops repeats, so its size is the number of different types over all 120 blocks.
    // TypeWithId relies on this result: a type that left its last chain could no longer be found
    // there.
    std::set<int> used;
    for (int chain = 1; chain <= 20; ++chain) {
        for (const EffectType* type : *ChainTableRow(chain))
            used.insert(type->typeId);
    }
    EXPECT_EQ(used.size(), 21u);
}

TEST(ChainTable, OnlyBlockFOfTheFiveEffectChainsIsEmpty)
{
    const std::set<int> fiveEffectChains = {6, 14, 15, 20};
    for (int chain = 1; chain <= 20; ++chain) {
        for (std::size_t block = 0; block < 6; ++block) {
            // Both sides are truth values, so each of the 120 places is checked: an empty block
            // elsewhere fails just as a filled block F in chain 6, 14, 15 or 20 does.
            const bool empty = ChainTableLookup(chain, block)->typeId == 0;
            EXPECT_EQ(empty, block == 5 && fiveEffectChains.count(chain) == 1) << chain << ' ' << block;
        }
    }
}

TEST(ChainTable, LookupAgreesWithRow)
{
    for (int chain = 1; chain <= 20; ++chain) {
        // Pointers are compared, not contents, so both ways into the table must lead to the same
        // record; an equal copy would not do.
        for (std::size_t block = 0; block < 6; ++block)
            EXPECT_EQ(ChainTableLookup(chain, block), (*ChainTableRow(chain))[block]);
    }
}

TEST(ChainTable, Chain13HasOneRecordInBlocksEAndF)
{
    // Blocks count from 0, so 4 and 5 are E and F. Both yield the same address, which means that a
    // record cannot tell the two blocks apart: whatever differs between them has to be kept
    // elsewhere.
    const EffectType* e = ChainTableLookup(13, 4);
    EXPECT_EQ(e, ChainTableLookup(13, 5));
    EXPECT_EQ(e->typeId, 5);
    EXPECT_EQ(VariantName(*e, 0), "S.DLY  ");
}

// What a block index of -1 turns into.
constexpr std::size_t kBlockOfMinusOne = std::numeric_limits<std::size_t>::max();

// A place with its chain, its block or both out of range. The block is unsigned, so a block of -1
// arrives as the largest value and has to be caught by the upper limit, while a chain of -1 stays
// negative.
struct OutsideCase {
    int chain;
    std::size_t block;
};

class OutsideTest : public testing::TestWithParam<OutsideCase> {};

TEST_P(OutsideTest, LookupOutsideTheTableYieldsNoRecord)
{
    EXPECT_EQ(ChainTableLookup(GetParam().chain, GetParam().block), nullptr);
    // ChainTableRow takes only the chain, so it is checked just for the rows where the chain is
    // what is wrong. In the other rows the chain is 1 or 20, whose row exists, and expecting
    // nullptr there would fail.
    if (GetParam().block == 0) {
        EXPECT_EQ(ChainTableRow(GetParam().chain), nullptr);
    }
}

// Chains 0 and 21 lie directly beside the valid range. Block 6 lies directly behind the last
// block: with rows stored one after another, an unchecked {1, 6} would read block A of chain 2,
// and {20, 6} would read past the table.
INSTANTIATE_TEST_SUITE_P(Places, OutsideTest,
                         testing::Values(OutsideCase{0, 0}, OutsideCase{21, 0}, OutsideCase{200, 0},
                                         OutsideCase{255, 0}, OutsideCase{-1, 0},
                                         OutsideCase{1, kBlockOfMinusOne}, OutsideCase{1, 6},
                                         OutsideCase{20, 6}));

}  // namespace

}  // namespace orvo
