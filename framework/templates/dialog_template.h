// Dialog and form templates as data: each control's id, kind, text, style and rectangle in dialog units.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace orvo {

// The standard control ids: OK, Cancel, Yes and No end dialogs and answer boxes; IDC_STATIC marks a control
// that no code reaches.
inline constexpr int IDC_STATIC = -1;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

enum class ControlKind {
    Static,    // static text
    GroupBox,  // frame with an optional caption
    PushButton,
    DefPushButton,  // the default push button (Enter presses it)
    CheckBox,       // check box; automatic unless ControlStyle::Manual is given
    RadioButton,    // automatic radio button
    Edit,           // single-line edit field
    ListBox,
    VScrollBar,  // vertical scroll bar, used as a pair of arrows
    Icon,        // the application icon
};

// Style bits; the ones that do not apply to a kind are ignored.
namespace ControlStyle {
inline constexpr unsigned None = 0;
inline constexpr unsigned AlignLeft = 0;
inline constexpr unsigned AlignCenter = 1u << 0;
// A check box that reports clicks and lets the handler set its state.
inline constexpr unsigned Manual = 1u << 2;
inline constexpr unsigned Border = 1u << 3;
inline constexpr unsigned VScroll = 1u << 4;           // list box with a vertical scroll bar
inline constexpr unsigned MultipleSel = 1u << 5;       // list box with multiple selection
inline constexpr unsigned Sort = 1u << 6;              // recorded only: a list keeps the order of insertion
inline constexpr unsigned NoIntegralHeight = 1u << 7;  // recorded only: a list takes its exact height
}  // namespace ControlStyle

// One control; x, y, cx, cy are in dialog units of the template's font.
struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string_view text;
    int x, y, cx, cy;
    unsigned style = ControlStyle::None;
};

struct DialogTemplate {
    int id;
    std::string_view caption;
    // The template's font; a fallback of similar metrics is used where it is missing.
    std::string_view fontName;
    int fontPoints;
    int x, y, cx, cy;  // dialog units
    std::vector<ControlTemplate> controls;
};

}  // namespace orvo
