// The effect parameter editor as data, row by row in the order the controls are created.
#include "edit_params_template.h"

#include "resource_ids.h"
#include "template_fonts.h"

namespace orvo {

namespace {

using K = ControlKind;
namespace S = ControlStyle;

// The six parameter name statics share one size, 20 x 8 units, so that the row lines up.
constexpr ControlTemplate kEditParamsControls[] = {
    // clang-format off
    // id                 kind               text                   x    y   cx  cy  style
    {IDC_STATIC,          K::Static,         "Chain Nr",           20,   4,  32,  8, S::AlignCenter},
    {IDC_CHAIN_DOWN,      K::PushButton,     "-",                   4,  16,  20, 12, S::None},
    {IDC_CHAIN_NUMBER,    K::Static,         "",                   28,  16,  20, 12, S::AlignCenter},
    {IDC_CHAIN_UP,        K::PushButton,     "+",                  52,  16,  20, 12, S::None},
    {IDC_STATIC,          K::Static,         "Program name",      152,  18,  53,  8, S::AlignLeft},
    {IDC_NAME_EDIT,       K::Edit,           "",                  209,  16,  53, 12, S::Border},
    {IDC_STATIC,          K::GroupBox,       "Chain parameters",   32,  36, 232, 36, S::None},
    {IDC_PRM_A,           K::PushButton,     "PrmA",               43,  48,  29, 18, S::None},
    {IDC_PRM_B,           K::PushButton,     "PrmB",               80,  48,  29, 18, S::None},
    {IDC_PRM_C,           K::PushButton,     "PrmC",              116,  48,  29, 18, S::None},
    {IDC_PRM_D,           K::PushButton,     "PrmD",              152,  48,  29, 18, S::None},
    {IDC_PRM_E,           K::PushButton,     "PrmE",              188,  48,  29, 18, S::None},
    {IDC_PRM_F,           K::PushButton,     "PrmF",              224,  48,  29, 18, S::None},
    {IDC_STATIC,          K::GroupBox,       "Parameter",           3,  80,  69, 52, S::None},
    {IDC_VARIANT_NAME,    K::Static,         "",                   10,  95,  36,  8, S::AlignLeft},
    {IDC_VARIANT_UP,      K::PushButton,     "+",                  52,  92,  16, 12, S::None},
    {IDC_VARIANT_DOWN,    K::PushButton,     "-",                  52, 116,  16, 12, S::None},
    {IDC_ON_OFF,          K::RadioButton,    "  On / Off",          8, 116,  40, 10, S::None},
    {IDC_STATIC,          K::GroupBox,       "",                   76,  80,  28, 52, S::None},
    {IDC_STATIC,          K::GroupBox,       "",                  108,  80,  28, 52, S::None},
    {IDC_STATIC,          K::GroupBox,       "",                  140,  80,  28, 52, S::None},
    {IDC_STATIC,          K::GroupBox,       "",                  172,  80,  28, 52, S::None},
    {IDC_STATIC,          K::GroupBox,       "",                  204,  80,  28, 52, S::None},
    {IDC_STATIC,          K::GroupBox,       "",                  236,  80,  28, 52, S::None},
    {IDC_PARAM_NAME_1,    K::Static,         "",                   80,  80,  20,  8, S::AlignLeft},
    {IDC_PARAM_NAME_2,    K::Static,         "",                  112,  80,  20,  8, S::AlignLeft},
    {IDC_PARAM_NAME_3,    K::Static,         "",                  144,  80,  20,  8, S::AlignLeft},
    {IDC_PARAM_NAME_4,    K::Static,         "",                  176,  80,  20,  8, S::AlignLeft},
    {IDC_PARAM_NAME_5,    K::Static,         "",                  208,  80,  20,  8, S::AlignLeft},
    {IDC_PARAM_NAME_6,    K::Static,         "",                  240,  80,  20,  8, S::AlignLeft},
    {IDC_PARAM_VALUE_1,   K::Static,         "-200",               80,  94,  20,  8, S::AlignCenter},
    {IDC_PARAM_VALUE_2,   K::Static,         "-200",              112,  94,  20,  8, S::AlignCenter},
    {IDC_PARAM_VALUE_3,   K::Static,         "-200",              144,  94,  20,  8, S::AlignCenter},
    {IDC_PARAM_VALUE_4,   K::Static,         "-200",              176,  94,  20,  8, S::AlignCenter},
    {IDC_PARAM_VALUE_5,   K::Static,         "-200",              208,  94,  20,  8, S::AlignCenter},
    {IDC_PARAM_VALUE_6,   K::Static,         "-200",              240,  94,  20,  8, S::AlignCenter},
    {IDC_PARAM_SCROLL_1,  K::VScrollBar,     "",                   85, 108,  11, 20, S::None},
    {IDC_PARAM_SCROLL_2,  K::VScrollBar,     "",                  117, 108,  11, 20, S::None},
    {IDC_PARAM_SCROLL_3,  K::VScrollBar,     "",                  149, 108,  11, 20, S::None},
    {IDC_PARAM_SCROLL_4,  K::VScrollBar,     "",                  181, 108,  11, 20, S::None},
    {IDC_PARAM_SCROLL_5,  K::VScrollBar,     "",                  213, 108,  11, 20, S::None},
    {IDC_PARAM_SCROLL_6,  K::VScrollBar,     "",                  245, 108,  11, 20, S::None},
    {IDOK,                K::DefPushButton,  "OK",                  4, 144,  50, 18, S::None},
    {IDCANCEL,            K::PushButton,     "Cancel",            216, 144,  50, 18, S::None},
    // clang-format on
};

}  // namespace

// The template is built on the first call and shared by every later one. IDC_STATIC repeats on the
// captions and group boxes, so only a control with an id of its own can be found by id. Reach the
// columns through kParamNameIds, kParamValueIds and kParamScrollIds: the name ids run 1081, 1106,
// 1108, so adding a fixed step to the first one misses the others. Moving a row in the array also
// changes the order of creation, in which each column's frame comes before the name that sits on
// its top edge at y 80.
const DialogTemplate& EditParamsTemplate()
{
    // Control coordinates have to fit the 272 x 167 given here. Columns are 32 units apart: column
    // k, counted from 0, has its frame at x = 76 + 32k, its name and value at 80 + 32k and its
    // scroll bar at 85 + 32k. For k = 5 that gives 236, 240 and 245, and the frame, 28 wide, ends
    // at 264. A further column would end at 296, past the right edge, so it needs a wider dialog
    // too. OK and Cancel reach down to 144 + 18 = 162 of 167.
    static const DialogTemplate kTemplate =
        MakeTemplate({IDD_EDIT_PARAMS, "Edit effect parameters", 20, 20, 272, 167}, kEditParamsControls);
    // The reference stays valid until static objects are destroyed at exit, so a caller can keep
    // it without copying. Since the object is const and shared, text for one open dialog belongs
    // in its controls, not here.
    return kTemplate;
}

}  // namespace orvo
