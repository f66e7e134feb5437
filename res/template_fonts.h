// The fonts the dialog templates are laid out in, and the one way a template is put together.
#pragma once

#include "dialog_template.h"

#include <cstddef>
#include <iterator>
#include <string_view>

namespace orvo {

inline constexpr std::string_view kDialogFontName = "MS Sans Serif";
inline constexpr int kDialogFontPoints = 8;
// The hex dump lists its bytes in columns, so it needs a fixed-pitch font.
inline constexpr std::string_view kHexDumpFontName = "Courier New";
inline constexpr int kHexDumpFontPoints = 10;

// A template's own line: id, caption and its rectangle in dialog units.
struct TemplateFrame {
    int id;
    std::string_view caption;
    int x, y, cx, cy;
};

// The template of frame with controls, laid out in the dialogs' font unless another is named.
template <std::size_t N>
DialogTemplate MakeTemplate(const TemplateFrame& frame, const ControlTemplate (&controls)[N],
                            std::string_view fontName = kDialogFontName, int fontPoints = kDialogFontPoints)
{
    return {frame.id,   frame.caption, fontName,
            fontPoints, frame.x,       frame.y,
            frame.cx,   frame.cy,      {std::begin(controls), std::end(controls)}};
}

}  // namespace orvo
