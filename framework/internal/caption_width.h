// Room for a window's caption in the window manager's title bar, so that a small dialog can be made wide
// enough for its caption to be shown whole.
#pragma once

#include <QString>

namespace orvo {

// The caption in a bold font near the desktop's general one, and the icon, three buttons and their spacing.
int CaptionWidth(const QString& caption);

}  // namespace orvo
