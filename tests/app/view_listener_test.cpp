// The program view as a listener hears it, through the toolkit's accessibility interface: the block check
// boxes say their block and label and follow every change, the step buttons say their block, the program
// bar says the number.
#include "app_test_support.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <gtest/gtest.h>

namespace orvo {

namespace {

class ViewListenerTest : public EditorTest {
protected:
    void SetUp() override
    {
        StartEditor();
        Open(WriteDump(QStringLiteral("dump.syx"), TestDump()));
        ASSERT_TRUE(Doc().IsLoaded());
    }
    QAccessibleInterface* Accessible(int id)
    {
        return QAccessible::queryAccessibleInterface(View().GetDlgItem(id));
    }
    QString NameOf(int id) { return Accessible(id)->text(QAccessible::Name); }
};

TEST_F(ViewListenerTest, BlockControlsSayTheirBlock)
{
    QStringList names;
    for (std::size_t block = 0; block < kBlockIdCount; ++block)
        names << NameOf(kBlockCheckIds[block]) << NameOf(kBlockNextIds[block])
              << NameOf(kBlockPrevIds[block]);
    EXPECT_EQ(names.mid(0, 6),
              (QStringList{"Block A, COMP", "Next variant of block A", "Previous variant of block A",
                           "Block B, DST1", "Next variant of block B", "Previous variant of block B"}));
    EXPECT_EQ(names.last(), QStringLiteral("Previous variant of block F"));
    EXPECT_EQ(names.removeDuplicates(), 0);
}

// The name follows the label: the case of the state, and the short name of the variant.
TEST_F(ViewListenerTest, BlockNameFollowsStateAndVariant)
{
    Click(IDC_BLOCK_CHECK_F);
    EXPECT_EQ(NameOf(IDC_BLOCK_CHECK_F), QStringLiteral("Block F, rm 1"));
    Click(IDC_BLOCK_NEXT_F);
    EXPECT_EQ(NameOf(IDC_BLOCK_CHECK_F), QStringLiteral("Block F, ") + Text(IDC_BLOCK_NAME_F).trimmed());
    EXPECT_EQ(Text(IDC_BLOCK_NAME_F), QStringLiteral("rm 2"));
}

TEST_F(ViewListenerTest, ProgramBarSaysTheNumberAsValueAndDescription)
{
    EXPECT_EQ(NameOf(IDC_PROGRAM_SCROLL), QStringLiteral("Program"));
    Scroll(QAbstractSlider::SliderSingleStepSub);
    Scroll(QAbstractSlider::SliderSingleStepSub);
    QAccessibleValueInterface* value = Accessible(IDC_PROGRAM_SCROLL)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 3);
    EXPECT_EQ(Accessible(IDC_PROGRAM_SCROLL)->text(QAccessible::Description), QStringLiteral("003"));
}

// A chain without blocks blanks the labels: the check boxes then say their block alone.
TEST_F(ViewListenerTest, BlankBlocksAreNamedByTheirLetter)
{
    TestDump dump;
    dump.SetProgram(1, TestDump::Record(128, "Odd"));
    Open(WriteDump(QStringLiteral("odd.syx"), dump));
    EXPECT_EQ(NameOf(IDC_BLOCK_CHECK_C), QStringLiteral("Block C"));
}

}  // namespace

}  // namespace orvo
