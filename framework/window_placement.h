// A frame's placement as ten numbers, and their text form "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d".
#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <cstddef>
#include <optional>

namespace orvo {

inline constexpr unsigned WPF_RESTORETOMAXIMIZED = 2;
inline constexpr unsigned SW_SHOWNORMAL = 1;
inline constexpr unsigned SW_SHOWMINIMIZED = 2;
inline constexpr unsigned SW_SHOWMAXIMIZED = 3;

struct WindowPlacement {
    unsigned flags = 0;  // 0, or WPF_RESTORETOMAXIMIZED
    unsigned showCmd = SW_SHOWNORMAL;
    int minX = -1, minY = -1;                      // -1, -1: no minimized position is known
    int maxX = -1, maxY = -1;                      // -1, -1: no maximized position is known
    int left = 0, top = 0, right = 0, bottom = 0;  // the normal rectangle in screen coordinates

    bool operator==(const WindowPlacement&) const = default;
};

inline constexpr std::size_t kWindowPlacementNumbers = 10;

QString FormatWindowPlacement(const WindowPlacement& placement);
// All ten numbers must be read; text after the tenth is ignored.
std::optional<WindowPlacement> ParseWindowPlacement(const QString& text);

// The placement a start shows on the screens it has (their available areas). A minimised placement shows as
// a normal window, or maximised where it was to be restored so: without a task bar a minimised frame could
// not be reached. A valid normal rectangle that lies mostly off the screens (a monitor removed, another
// resolution or scale factor) moves onto the screen that shows most of it, or else the nearest, keeping its
// size where it fits there. With no screens the placement stays as stored.
WindowPlacement PlacementOnScreens(WindowPlacement placement, const QList<QRect>& screens);

}  // namespace orvo
