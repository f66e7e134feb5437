// The form of the program view as data, row by row in the order the controls are created.
#include "view_template.h"

#include "resource_ids.h"
#include "template_fonts.h"

namespace orvo {

namespace {

using K = ControlKind;
namespace S = ControlStyle;

// The six effect columns share a pitch of 28 units, so every control of a column moves together.
// Counting A as 0, column C adds 56: its name field starts at 128 + 56 = 184, its letter and check
// box at 136 + 56 = 192, and its plus and minus buttons at 132 + 56 = 188. F's name field ends at
// 268 + 23 = 291, just inside the group box's edge at 68 + 225 = 293, so a seventh column would
// not fit. Captions and group boxes share IDC_STATIC, so that id cannot single one out; a control
// that code must reach needs its own.
constexpr ControlTemplate kViewControls[] =
    {
        // clang-format off
        // id                  kind            text                                                            x   y   cx  cy  style
        {IDC_STATIC,           K::GroupBox,    "Effect Nr",                                                    4,  4,  56, 28, S::None},
        {IDC_PROGRAM_NUMBER,   K::Static,      "",                                                            19, 16,  17, 12, S::AlignLeft},
        {IDC_PROGRAM_SCROLL,   K::VScrollBar,  "",                                                            48,  9,  11, 22, S::None},
        {IDC_STATIC,           K::GroupBox,    "Ch--Prg.Name----------------------------Effect parameters",   68,  4, 225, 28, S::None},
        {IDC_PROGRAM_CHAIN,    K::Static,      "",                                                            72, 16,  12, 11, S::AlignLeft},
        {IDC_PROGRAM_NAME,     K::Static,      "",                                                            88, 16,  32, 11, S::AlignLeft},
        {IDC_BLOCK_NAME_A,     K::Static,      "",                                                           128, 16,  23, 11, S::AlignCenter},
        {IDC_BLOCK_NAME_B,     K::Static,      "",                                                           156, 16,  23, 11, S::AlignCenter},
        {IDC_BLOCK_NAME_C,     K::Static,      "",                                                           184, 16,  23, 11, S::AlignCenter},
        {IDC_BLOCK_NAME_D,     K::Static,      "",                                                           212, 16,  23, 11, S::AlignCenter},
        {IDC_BLOCK_NAME_E,     K::Static,      "",                                                           240, 16,  23, 11, S::AlignCenter},
        {IDC_BLOCK_NAME_F,     K::Static,      "",                                                           268, 16,  23, 11, S::AlignCenter},
        {IDC_STATIC,           K::Static,      "A",                                                          136, 36,   8,  8, S::AlignCenter},
        {IDC_STATIC,           K::Static,      "B",                                                          164, 36,   8,  8, S::AlignCenter},
        {IDC_STATIC,           K::Static,      "C",                                                          192, 36,   8,  8, S::AlignCenter},
        {IDC_STATIC,           K::Static,      "D",                                                          220, 36,   8,  8, S::AlignCenter},
        {IDC_STATIC,           K::Static,      "E",                                                          248, 36,   8,  8, S::AlignCenter},
        {IDC_STATIC,           K::Static,      "F",                                                          276, 36,   8,  8, S::AlignCenter},
        {IDC_BLOCK_CHECK_A,    K::CheckBox,    "",                                                           136, 44,   8,  8, S::Manual},
        {IDC_BLOCK_CHECK_B,    K::CheckBox,    "",                                                           164, 44,   8,  8, S::Manual},
        {IDC_BLOCK_CHECK_C,    K::CheckBox,    "",                                                           192, 44,   8,  8, S::Manual},
        {IDC_BLOCK_CHECK_D,    K::CheckBox,    "",                                                           220, 44,   8,  8, S::Manual},
        {IDC_BLOCK_CHECK_E,    K::CheckBox,    "",                                                           248, 44,   8,  8, S::Manual},
        {IDC_BLOCK_CHECK_F,    K::CheckBox,    "",                                                           276, 44,   8,  8, S::Manual},
        {IDC_BLOCK_NEXT_A,     K::PushButton,  "+",                                                          132, 56,  16,  7, S::None},
        {IDC_BLOCK_NEXT_B,     K::PushButton,  "+",                                                          160, 56,  16,  7, S::None},
        {IDC_BLOCK_NEXT_C,     K::PushButton,  "+",                                                          188, 56,  16,  7, S::None},
        {IDC_BLOCK_NEXT_D,     K::PushButton,  "+",                                                          216, 56,  16,  7, S::None},
        {IDC_BLOCK_NEXT_E,     K::PushButton,  "+",                                                          244, 56,  16,  7, S::None},
        {IDC_BLOCK_NEXT_F,     K::PushButton,  "+",                                                          272, 56,  16,  7, S::None},
        {IDC_BLOCK_PREV_A,     K::PushButton,  "-",                                                          132, 64,  16,  7, S::None},
        {IDC_BLOCK_PREV_B,     K::PushButton,  "-",                                                          160, 64,  16,  7, S::None},
        {IDC_BLOCK_PREV_C,     K::PushButton,  "-",                                                          188, 64,  16,  7, S::None},
        {IDC_BLOCK_PREV_D,     K::PushButton,  "-",                                                          216, 64,  16,  7, S::None},
        {IDC_BLOCK_PREV_E,     K::PushButton,  "-",                                                          244, 64,  16,  7, S::None},
        {IDC_BLOCK_PREV_F,     K::PushButton,  "-",                                                          272, 64,  16,  7, S::None},
        {IDC_EDIT_PARAMETERS,  K::PushButton,  "Edit parameters",                                              5, 40,  55, 14, S::None},
        {IDC_SAVE_EFFECT,      K::PushButton,  "Save effect Nr.",                                              5, 60,  56, 14, S::None},
        {IDC_CUT,              K::PushButton,  "Cut",                                                          5, 80,  28, 15, S::None},
        {IDC_PASTE,            K::PushButton,  "Paste",                                                       35, 80,  24, 15, S::None},
        {IDC_VOLUME,           K::PushButton,  "Volume",                                                      68, 40,  52, 14, S::None},
        {IDC_THRESHOLD,        K::PushButton,  "Threshold",                                                   68, 60,  52, 14, S::None},
        {IDC_MEMORY_DUMP,      K::PushButton,  "Memory dump",                                                 68, 80,  52, 14, S::None},
        // clang-format on
};

}  // namespace

// Couples the control table above with a frame and hands out the result by reference, in the same
// way as the dialog templates do. Nothing is built at program start: the first call does the work
// and later calls find it done, so a caller in another file's static initialization also gets a
// complete template. The reference is const because all callers share the one object; a caller
// that wants a variation has to change a copy, not this template.
const DialogTemplate& ProgramViewTemplate()
{
    // A local static is initialized once, even when several threads make the first call together;
    // if building it throws, the next call tries again. MakeTemplate deduces the number of rows
    // from the array, so a row can be added to or removed from the table without a count to update
    // here. The braces fill id, caption, x, y, cx and cy in that order. No font is named, so the
    // defaults apply, MS Sans Serif at 8 points; since dialog units are scaled by the font,
    // another font would resize and shift the whole form.
    static const DialogTemplate kTemplate = MakeTemplate({IDD_PROGRAM_VIEW, "", 0, 0, 0, 0}, kViewControls);
    // The object outlives the call because it is static, so the reference stays good until static
    // objects are destroyed at program exit. Each call returns the same address, and callers
    // neither own nor free it.
    return kTemplate;
}

}  // namespace orvo
