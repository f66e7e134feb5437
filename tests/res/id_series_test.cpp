// The id series that handlers index by block or column point at the controls of that block or column.
#include "control_lookup.h"
#include "edit_params_template.h"
#include "number_templates.h"
#include "resource_ids.h"
#include "view_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace orvo {

namespace {

using K = ControlKind;

// Works by character arithmetic from 'A', so block 0 gives "A" and block 2 gives "C". The result
// serves as the label text to look up, as part of a button caption and as the suffix of the test
// names.
std::string BlockLetter(std::size_t block)
{
    return std::string(1, static_cast<char>('A' + block));
}

// The controls of one block must stand in the column of that block's letter, or a click acts on the wrong
// block.
class ViewBlock : public testing::TestWithParam<std::size_t> {};

// The letter is found by its text and the other four controls by the id series at the same index,
// so a series with two entries swapped shows up as a control standing under the wrong letter.
TEST_P(ViewBlock, SeriesIdsNameThatBlocksControlsUnderItsLetter)
{
    const std::size_t k = GetParam();
    const DialogTemplate& view = ProgramViewTemplate();
    const ControlTemplate* letter = FindByText(view, K::Static, BlockLetter(k));
    const ControlTemplate* check = FindControl(view, kBlockCheckIds[k]);
    const ControlTemplate* name = FindControl(view, kBlockNameIds[k]);
    const ControlTemplate* next = FindControl(view, kBlockNextIds[k]);
    const ControlTemplate* prev = FindControl(view, kBlockPrevIds[k]);
    // FindControl and FindByText return nullptr for a missing control. The assertion ends the test
    // here because every check below dereferences these pointers.
    ASSERT_TRUE(letter && check && name && next && prev);

    EXPECT_EQ(check->kind, K::CheckBox);
    EXPECT_TRUE(check->style & ControlStyle::Manual) << "the handler, not the click, sets the state";
    EXPECT_EQ(name->kind, K::Static);
    EXPECT_EQ(next->text, "+");
    EXPECT_EQ(prev->text, "-");
    EXPECT_LT(next->y, prev->y);
    for (const ControlTemplate* control : {check, name, next, prev}) {
        // Both centres are doubled, so a difference of 2 means the real centres lie one dialog
        // unit apart. A letter at x 10 with width 8 gives 28; a control at x 9 with width 11 gives
        // 29, which passes, while one at x 12 with width 8 gives 32 and fails.
        EXPECT_LE(std::abs(DoubleCentreX(*control) - DoubleCentreX(*letter)), 2) << "id " << control->id;
    }
}

// Range leaves out its end value, so k runs from 0 to kBlockIdCount - 1 and stays a valid index
// into the id series.
INSTANTIATE_TEST_SUITE_P(Blocks, ViewBlock, testing::Range(std::size_t{0}, kBlockIdCount),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                             return BlockLetter(row.param);
                         });

// The six unnamed frames of the editor, left to right: one per parameter column.
std::vector<const ControlTemplate*> ColumnFrames(const DialogTemplate& dialog)
{
    std::vector<const ControlTemplate*> frames;
    for (const ControlTemplate& control : dialog.controls) {
        // The empty text keeps captioned group boxes out, such as the "Chain parameters" frame
        // that the button test looks up by its caption.
        if (control.kind == K::GroupBox && control.text.empty()) frames.push_back(&control);
    }
    // Sorting by x makes the index in the result the column number, whatever order the template
    // lists its frames in. The pointers refer to the controls of the dialog passed in and hold
    // only as long as that dialog does.
    std::sort(frames.begin(), frames.end(), [](auto* a, auto* b) { return a->x < b->x; });
    return frames;
}

class EditorColumn : public testing::TestWithParam<std::size_t> {};

TEST_P(EditorColumn, SeriesIdsNameThatColumnsControlsInsideItsFrame)
{
    const std::size_t p = GetParam();
    const DialogTemplate& editor = EditParamsTemplate();
    const std::vector<const ControlTemplate*> frames = ColumnFrames(editor);
    // This has to stop the test on a mismatch: frames[p] below is in range only when there is one
    // frame for each column id.
    ASSERT_EQ(frames.size(), kColumnIdCount);
    const ControlTemplate* name = FindControl(editor, kParamNameIds[p]);
    const ControlTemplate* value = FindControl(editor, kParamValueIds[p]);
    const ControlTemplate* scroll = FindControl(editor, kParamScrollIds[p]);
    ASSERT_TRUE(name && value && scroll);

    EXPECT_EQ(name->kind, K::Static);
    EXPECT_EQ(value->kind, K::Static);
    EXPECT_EQ(scroll->kind, K::VScrollBar);
    EXPECT_TRUE(name->y < value->y && value->y < scroll->y) << "name, value, arrows from top to bottom";
    for (const ControlTemplate* control : {name, value, scroll}) {
        // Contains counts shared edges as inside, so a control may touch its frame but not reach
        // past it.
        EXPECT_TRUE(Contains(*frames[p], *control)) << "id " << control->id;
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, EditorColumn, testing::Range(std::size_t{0}, kColumnIdCount));

class EditorBlockButton : public testing::TestWithParam<std::size_t> {};

// Each case compares its button with the left neighbour alone; taken together the cases prove the
// order of the whole row.
TEST_P(EditorBlockButton, SeriesIdNamesThatBlocksButtonInOrder)
{
    const std::size_t k = GetParam();
    const DialogTemplate& editor = EditParamsTemplate();
    const ControlTemplate* frame = FindByText(editor, K::GroupBox, "Chain parameters");
    const ControlTemplate* button = FindControl(editor, kPrmIds[k]);
    ASSERT_TRUE(frame && button);

    EXPECT_EQ(button->kind, K::PushButton);
    // For k = 2 the caption has to be "PrmC", which ties the position in the id series to the
    // letter the user sees.
    EXPECT_EQ(button->text, "Prm" + BlockLetter(k));
    EXPECT_TRUE(Contains(*frame, *button));
    // The first button has no left neighbour, and k is unsigned, so k - 1 would wrap round to a
    // huge index at 0.
    if (k > 0) {
        const ControlTemplate* left = FindControl(editor, kPrmIds[k - 1]);
        ASSERT_NE(left, nullptr);
        // The right edge of the neighbour must be strictly less than x, so a gap of at least one
        // unit is required. A button at x 10 with width 20 ends at 30, and the next may start at
        // 31.
        EXPECT_LT(left->x + left->cx, button->x) << "block buttons run A to F from left to right";
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, EditorBlockButton, testing::Range(std::size_t{0}, kBlockIdCount),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                             return BlockLetter(row.param);
                         });

// Each number dialog shows its number between its "-" on the left and its "+" on the right.
struct NumberDialogCase {
    const char* name;
    // The accessor is stored rather than its result, so the template is fetched when a test runs
    // and not while this table is initialised.
    const DialogTemplate& (*get)();
    int minus, number, plus;
};

const NumberDialogCase kNumberDialogs[] = {
    // clang-format off
    // name         accessor            minus                number                plus
    {"Volume",      VolumeTemplate,     IDC_VOLUME_MINUS,    IDC_VOLUME_NUMBER,    IDC_VOLUME_PLUS},
    {"Threshold",   ThresholdTemplate,  IDC_THRESHOLD_MINUS, IDC_THRESHOLD_NUMBER, IDC_THRESHOLD_PLUS},
    {"SaveEffect",  SaveEffectTemplate, IDC_SAVE_MINUS,      IDC_SAVE_NUMBER,      IDC_SAVE_PLUS},
    // clang-format on
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const NumberDialogCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumberDialog : public testing::TestWithParam<NumberDialogCase> {};

TEST_P(NumberDialog, ShowsTheNumberBetweenMinusAndPlus)
{
    const DialogTemplate& dialog = GetParam().get();
    const ControlTemplate* minus = FindControl(dialog, GetParam().minus);
    const ControlTemplate* number = FindControl(dialog, GetParam().number);
    const ControlTemplate* plus = FindControl(dialog, GetParam().plus);
    ASSERT_TRUE(minus && number && plus);

    EXPECT_EQ(minus->text, "-");
    EXPECT_EQ(plus->text, "+");
    EXPECT_EQ(number->kind, K::Static);
    // Less-or-equal lets the number touch its buttons: a minus at x 10 with width 14 ends at 24,
    // and the number may start at 24 but not at 23.
    EXPECT_LE(minus->x + minus->cx, number->x);
    EXPECT_LE(number->x + number->cx, plus->x);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, NumberDialog, testing::ValuesIn(kNumberDialogs),
                         [](const testing::TestParamInfo<NumberDialogCase>& row) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits and underscores.
                             return std::string(row.param.name);
                         });

}  // namespace

}  // namespace orvo
