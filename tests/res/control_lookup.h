// Finding controls of a template in tests, and the geometry the layout checks compare.
#pragma once

#include "dialog_template.h"

#include <string_view>

namespace orvo {

// The first control with this id, or nullptr.
inline const ControlTemplate* FindControl(const DialogTemplate& dialog, int id)
{
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == id) return &control;
    }
    return nullptr;
}

// The first control of this kind with this text, or nullptr; finds the id-less labels and frames.
inline const ControlTemplate* FindByText(const DialogTemplate& dialog, ControlKind kind,
                                         std::string_view text)
{
    for (const ControlTemplate& control : dialog.controls) {
        if (control.kind == kind && control.text == text) return &control;
    }
    return nullptr;
}

// Twice the horizontal centre, so that odd widths stay whole numbers.
inline int DoubleCentreX(const ControlTemplate& c)
{
    return 2 * c.x + c.cx;
}

inline bool Contains(const ControlTemplate& outer, const ControlTemplate& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

inline bool Overlap(const ControlTemplate& a, const ControlTemplate& b)
{
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

}  // namespace orvo
