// What the real-window tests share: keys and clicks that the X server itself delivers, and the waits for the
// toolkit to see them.
#pragma once

#include <QPoint>

#include <optional>

class QWidget;
namespace orvo {

// Generous, for a machine loaded with other tests: a wait ends as soon as its state is reached.
inline constexpr int kWaitMs = 30000;  // for a window to be shown and active, or for a key to arrive
inline constexpr int kWatchdogMs =
    90000;                             // a modal dialog still open by then is closed, so that the test fails
inline constexpr int kSettleMs = 300;  // for a key that should change nothing to have arrived

// Waits until the toolkit sends keys to `window`: it takes them for the window it last saw get the focus,
// which may lag behind the one the window manager has just focused.
bool WaitForKeyFocus(QWidget& window);

// Presses a key as the user would: the X server sends it to the window that has the input focus. True when
// xdotool delivered it.
bool PressKey(const char* key);

// Clicks the middle of a widget, or a point `offset` from its top left, with the real mouse; true when
// xdotool delivered the click.
bool ClickAt(QWidget& widget, std::optional<QPoint> offset = std::nullopt);

}  // namespace orvo
