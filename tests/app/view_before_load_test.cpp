// The program view before any dump is loaded: only the number shows, and only what needs no dump works.
#include "app_test_support.h"
#include "program_layout.h"
#include "resource_ids.h"

#include <gtest/gtest.h>

namespace orvo {

namespace {

class BeforeLoadTest : public EditorTest {
protected:
    void SetUp() override { StartEditor(); }
};

TEST_F(BeforeLoadTest, ShowsTheFirstProgramNumberAndNothingElse)
{
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Orvo - A3 SysEx Editor"));
    EXPECT_EQ(Text(IDC_PROGRAM_NUMBER), QStringLiteral("001"));
    EXPECT_EQ(Text(IDC_PROGRAM_CHAIN), QString());
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), QString());
    for (const int id : kBlockNameIds)
        EXPECT_EQ(Text(id), QString()) << id;
    EXPECT_TRUE(App().GetRecentFiles().isEmpty());
}

struct ArrowCase {
    const char* name;
    std::vector<QAbstractSlider::SliderAction> arrows;
    const char* shown;
};

class BeforeLoadArrowTest : public BeforeLoadTest, public ::testing::WithParamInterface<ArrowCase> {};

// The arrows step and wrap the number without a dump, and fill in nothing else.
TEST_P(BeforeLoadArrowTest, StepsOnlyTheNumber)
{
    for (const QAbstractSlider::SliderAction arrow : GetParam().arrows)
        Scroll(arrow);
    EXPECT_EQ(Text(IDC_PROGRAM_NUMBER), QString::fromLatin1(GetParam().shown));
    EXPECT_EQ(Text(IDC_PROGRAM_CHAIN), QString());
    EXPECT_EQ(Text(IDC_BLOCK_NAME_A), QString());
    EXPECT_TRUE(m_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Arrows, BeforeLoadArrowTest,
    ::testing::Values(ArrowCase{"UpArrowGivesTwo", {kUp}, "002"},
                      ArrowCase{"DownArrowWrapsToHundred", {kDown}, "100"},
                      ArrowCase{"DownThenUpWrapsBack", {kDown, kUp}, "001"},
                      ArrowCase{"PageDoesNothing", {QAbstractSlider::SliderPageStepAdd}, "001"}),
    [](const auto& row) { return std::string(row.param.name); });

// The check boxes act on the working copy without a dump.
TEST_F(BeforeLoadTest, CheckBoxesToggleTheBlockState)
{
    for (std::size_t block = 0; block < kBlockIdCount; ++block) {
        const bool before = View().IsDlgButtonChecked(kBlockCheckIds[block]);
        Click(kBlockCheckIds[block]);
        const bool off = !View().m_work.IsOn(block);
        EXPECT_EQ(View().IsDlgButtonChecked(kBlockCheckIds[block]), !before) << block;
        EXPECT_EQ(off, before) << block;  // a box that was ticked switches its block off
    }
    EXPECT_FALSE(View().m_bModified);
}

TEST_F(BeforeLoadTest, MemoryDumpOpensAndNothingElseDoes)
{
    const WorkProgram before = View().m_work;
    const std::vector<int> needDump = {
        IDC_SAVE_EFFECT, IDC_EDIT_PARAMETERS, IDC_VOLUME, IDC_THRESHOLD, IDC_CUT, IDC_PASTE};
    for (const int id : needDump)
        Click(id);
    for (std::size_t block = 0; block < kBlockIdCount; ++block) {
        Click(kBlockNextIds[block]);
        Click(kBlockPrevIds[block]);
    }
    EXPECT_TRUE(m_dialogsOpened.empty());
    EXPECT_EQ(View().m_work.bytes, before.bytes);
    Click(IDC_MEMORY_DUMP);
    EXPECT_EQ(m_dialogsOpened, std::vector<int>{IDD_HEX_DUMP});
}

}  // namespace

}  // namespace orvo
