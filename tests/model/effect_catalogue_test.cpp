// Tests of the effect catalogue and the chain table against the rules their names and rows follow.
#include "effect_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class EveryTypeTest : public testing::TestWithParam<int> {};

TEST_P(EveryTypeTest, RecordCarriesItsOwnTypeId)
{
    EXPECT_EQ(EffectTypeById(GetParam()).typeId, GetParam());
}

TEST_P(EveryTypeTest, VariantsAreNumberedFromZeroWithoutGaps)
{
    const EffectType& type = EffectTypeById(GetParam());
    bool ended = false;
    for (int v = 0; v < 7; ++v) {
        const bool named = !VariantName(type, v).empty();
        EXPECT_FALSE(named && ended) << "variant " << v << " follows a missing one";
        ended = ended || !named;
    }
    EXPECT_FALSE(VariantName(type, 0).empty());
}

TEST_P(EveryTypeTest, NamesHaveTheirFixedLengths)
{
    const EffectType& type = EffectTypeById(GetParam());
    for (int v = 0; v < 7; ++v) {
        const std::string_view full = VariantName(type, v);
        const std::string_view brief = ShortName(type, v);
        EXPECT_TRUE(full.empty() || full.size() == 7) << '"' << full << '"';
        EXPECT_TRUE(brief.empty() || brief.size() == 4) << '"' << brief << '"';
        EXPECT_EQ(full.empty(), brief.empty()) << "variant " << v;  // a short name exactly when a full one
    }
    for (const std::string_view name : type.parameterNames) EXPECT_EQ(name.size(), 4u) << '"' << name << '"';
}

TEST_P(EveryTypeTest, NoTypeHasAVariant6Or7)
{
    const EffectType& type = EffectTypeById(GetParam());
    for (const int v : {6, 7, 8, -1}) {
        EXPECT_EQ(VariantName(type, v), "") << v;
        EXPECT_EQ(ShortName(type, v), "") << v;
    }
}

INSTANTIATE_TEST_SUITE_P(TypeIds, EveryTypeTest, testing::Range(0, 21));

TEST(EffectCatalogue, SingleVariantTypesAreExactlyTheTenListed)
{
    const std::set<int> single = {2, 10, 11, 12, 13, 14, 15, 17, 18, 19};
    for (int id = 0; id <= 20; ++id) {
        EXPECT_EQ(VariantName(EffectTypeById(id), 1).empty(), single.count(id) == 1) << id;
    }
}

TEST(EffectCatalogue, EmptyTypeHasDashesThenNone)
{
    const EffectType& empty = EffectTypeById(0);
    EXPECT_EQ(VariantName(empty, 0), "-------");
    EXPECT_EQ(ShortName(empty, 0), "----");
    for (int v = 1; v <= 5; ++v) {
        EXPECT_EQ(VariantName(empty, v), "NONE   ");
        EXPECT_EQ(ShortName(empty, v), "NONE");
    }
    for (const std::string_view name : empty.parameterNames) EXPECT_EQ(name, "    ");
}

TEST(EffectCatalogue, PedalWahHasNoParameterToSet)
{
    const EffectType& wah = EffectTypeById(19);
    EXPECT_EQ(VariantName(wah, 0), "P.WAH  ");
    for (const std::string_view name : wah.parameterNames) EXPECT_EQ(name, "----");
}

TEST(ChainTable, EveryEffectTypeOccursInSomeChain)
{
    std::set<int> used;
    for (int chain = 1; chain <= 20; ++chain) {
        for (const EffectType* type : *ChainTableRow(chain)) used.insert(type->typeId);
    }
    EXPECT_EQ(used.size(), 21u);
}

TEST(ChainTable, OnlyBlockFOfTheFiveEffectChainsIsEmpty)
{
    const std::set<int> fiveEffectChains = {6, 14, 15, 20};
    for (int chain = 1; chain <= 20; ++chain) {
        for (int block = 0; block < 6; ++block) {
            const bool empty = ChainTableLookup(chain, block)->typeId == 0;
            EXPECT_EQ(empty, block == 5 && fiveEffectChains.count(chain) == 1) << chain << ' ' << block;
        }
    }
}

TEST(ChainTable, LookupAgreesWithRow)
{
    for (int chain = 1; chain <= 20; ++chain) {
        for (int block = 0; block < 6; ++block) EXPECT_EQ(ChainTableLookup(chain, block), (*ChainTableRow(chain))[block]);
    }
}

TEST(ChainTable, Chain13HasOneRecordInBlocksEAndF)
{
    const EffectType* e = ChainTableLookup(13, 4);
    EXPECT_EQ(e, ChainTableLookup(13, 5));
    EXPECT_EQ(e->typeId, 5);
    EXPECT_EQ(VariantName(*e, 0), "S.DLY  ");
}

struct OutsideCase {
    int chain;
    int block;
};

class OutsideTest : public testing::TestWithParam<OutsideCase> {};

TEST_P(OutsideTest, LookupOutsideTheTableYieldsNoRecord)
{
    EXPECT_EQ(ChainTableLookup(GetParam().chain, GetParam().block), nullptr);
    if (GetParam().block == 0) {
        EXPECT_EQ(ChainTableRow(GetParam().chain), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, OutsideTest, testing::Values(
    OutsideCase{0, 0}, OutsideCase{21, 0}, OutsideCase{200, 0}, OutsideCase{255, 0}, OutsideCase{-1, 0},
    OutsideCase{1, -1}, OutsideCase{1, 6}, OutsideCase{20, 6}));

}  // namespace
