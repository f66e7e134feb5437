// The About box as data: the icon and the text line centred over the OK button.
#include "about_template.h"

#include "resource_ids.h"
#include "template_fonts.h"

namespace orvo {

namespace {

using K = ControlKind;
namespace S = ControlStyle;

constexpr ControlTemplate kAboutControls[] = {
    // clang-format off
    // id         kind               text     x   y   cx  cy  style
    {IDC_STATIC,  K::Icon,           "",     80,  6,  20, 20, S::None},
    {IDC_STATIC,  K::Static,         "",     10, 32, 160,  8, S::AlignCenter},
    {IDOK,        K::DefPushButton,  "OK",   65, 48,  50, 14, S::None},
    // clang-format on
};

}  // namespace

const DialogTemplate& AboutTemplate()
{
    static const DialogTemplate kTemplate =
        MakeTemplate({IDD_ABOUTBOX, "About Orvo", 40, 40, 180, 70}, kAboutControls);
    return kTemplate;
}

}  // namespace orvo
