// The text form of a frame's placement: ten comma-separated numbers.
#include "window_placement.h"

#include <cstdio>

namespace {

constexpr const char* kPlacementFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";

}  // namespace

QString FormatWindowPlacement(const WindowPlacement& p) {
  return QString::asprintf(kPlacementFormat, p.flags, p.showCmd, p.minX, p.minY, p.maxX, p.maxY, p.left, p.top,
                           p.right, p.bottom);
}

std::optional<WindowPlacement> ParseWindowPlacement(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  WindowPlacement p;
  const int read = std::sscanf(bytes.constData(), kPlacementFormat, &p.flags, &p.showCmd, &p.minX, &p.minY, &p.maxX,
                               &p.maxY, &p.left, &p.top, &p.right, &p.bottom);
  if (read != kWindowPlacementNumbers) return std::nullopt;
  return p;
}
