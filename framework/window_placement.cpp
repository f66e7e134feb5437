// The text form of a frame's placement: ten comma-separated numbers.
#include "window_placement.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <string_view>

namespace orvo {

namespace {

constexpr const char* kPlacementFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";
constexpr char kSeparator = ',';
constexpr std::size_t kUnsignedNumbers = 2;  // flags and show command are "%u", the rest "%d"
static_assert(kUnsignedNumbers < kWindowPlacementNumbers);

struct NumberRange {
    long long min, max;
};
constexpr NumberRange kUnsignedRange{-static_cast<long long>(UINT_MAX),
                                     UINT_MAX};  // a "%u" field may be signed
constexpr NumberRange kSignedRange{INT_MIN, INT_MAX};

// One number of a "%u" or "%d" field: blanks, an optional sign, decimal digits. A number that does not fit
// its field makes the whole value malformed, so no placement is made up from it.
std::optional<long long> ReadNumber(std::string_view& text, NumberRange range)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || magnitude > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    const long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (value < range.min || value > range.max) return std::nullopt;
    return value;
}

}  // namespace

QString FormatWindowPlacement(const WindowPlacement& p)
{
    return QString::asprintf(kPlacementFormat, p.flags, p.showCmd, p.minX, p.minY, p.maxX, p.maxY, p.left,
                             p.top, p.right, p.bottom);
}

std::optional<WindowPlacement> ParseWindowPlacement(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    std::string_view rest(bytes.constData(), static_cast<size_t>(bytes.size()));
    std::array<long long, kWindowPlacementNumbers> n{};
    for (std::size_t i = 0; i < kWindowPlacementNumbers; ++i) {
        if (i > 0) {
            if (rest.empty() || rest.front() != kSeparator) return std::nullopt;
            rest.remove_prefix(1);
        }
        const std::optional<long long> number =
            ReadNumber(rest, i < kUnsignedNumbers ? kUnsignedRange : kSignedRange);
        if (!number) return std::nullopt;
        n[i] = *number;
    }
    // A negative "%u" number stands for the unsigned number it wraps around to.
    return WindowPlacement{static_cast<unsigned>(n[0]), static_cast<unsigned>(n[1]), static_cast<int>(n[2]),
                           static_cast<int>(n[3]),      static_cast<int>(n[4]),      static_cast<int>(n[5]),
                           static_cast<int>(n[6]),      static_cast<int>(n[7]),      static_cast<int>(n[8]),
                           static_cast<int>(n[9])};
}

namespace {

// One side of a rectangle, from lo to one before hi, in a width that no stored number overflows.
struct Extent {
    long long lo, hi;
};

Extent HorizontalOf(const QRect& screen)
{
    return {screen.left(), static_cast<long long>(screen.left()) + screen.width()};
}

Extent VerticalOf(const QRect& screen)
{
    return {screen.top(), static_cast<long long>(screen.top()) + screen.height()};
}

// How far apart two extents lie; 0 when they overlap.
long long Gap(Extent a, Extent b)
{
    if (a.hi <= b.lo) return b.lo - a.hi;
    if (b.hi <= a.lo) return a.lo - b.hi;
    return 0;
}

long long SharedLength(Extent a, Extent b)
{
    return std::max(0LL, std::min(a.hi, b.hi) - std::max(a.lo, b.lo));
}

// The extent moved inside `into`, as long as it was where it fits, else as long as `into`.
Extent FitInto(Extent extent, Extent into)
{
    const long long length = std::min(extent.hi - extent.lo, into.hi - into.lo);
    const long long lo = std::clamp(extent.lo, into.lo, into.hi - length);
    return {lo, lo + length};
}

struct Rectangle {
    Extent horizontal, vertical;

    // In floating point: the area of the largest rectangle the numbers allow does not fit a long long.
    double Area() const
    {
        return static_cast<double>(horizontal.hi - horizontal.lo) *
               static_cast<double>(vertical.hi - vertical.lo);
    }
    double AreaOn(const QRect& screen) const
    {
        return static_cast<double>(SharedLength(horizontal, HorizontalOf(screen))) *
               static_cast<double>(SharedLength(vertical, VerticalOf(screen)));
    }
    long long GapTo(const QRect& screen) const
    {
        return Gap(horizontal, HorizontalOf(screen)) + Gap(vertical, VerticalOf(screen));
    }
};

// The screen that shows most of the rectangle, or the nearest where none shows any of it.
const QRect* ScreenFor(const Rectangle& frame, const QList<QRect>& screens)
{
    const QRect* best = nullptr;
    for (const QRect& screen : screens) {
        if (best == nullptr) {
            best = &screen;
            continue;
        }
        const double shown = frame.AreaOn(screen);
        const double bestShown = frame.AreaOn(*best);
        if (shown > bestShown || (shown == 0 && bestShown == 0 && frame.GapTo(screen) < frame.GapTo(*best)))
            best = &screen;
    }
    return best;
}

// A rectangle of which the screens show at least half stays; one mostly off them (a monitor removed, another
// resolution or scale factor) moves onto the screen that shows most of it, or the nearest, keeping its size
// where it fits there.
void BringOntoScreens(WindowPlacement& placement, const QList<QRect>& screens)
{
    const Rectangle frame{{placement.left, placement.right}, {placement.top, placement.bottom}};
    if (frame.horizontal.hi <= frame.horizontal.lo || frame.vertical.hi <= frame.vertical.lo)
        return;  // no rectangle to place
    double shown = 0;
    for (const QRect& screen : screens)
        shown += frame.AreaOn(screen);
    const QRect* target = ScreenFor(frame, screens);
    if (target == nullptr || 2 * shown >= frame.Area()) return;
    const Extent left = FitInto(frame.horizontal, HorizontalOf(*target));
    const Extent top = FitInto(frame.vertical, VerticalOf(*target));
    placement.left = static_cast<int>(left.lo);
    placement.right = static_cast<int>(left.hi);
    placement.top = static_cast<int>(top.lo);
    placement.bottom = static_cast<int>(top.hi);
}

}  // namespace

WindowPlacement PlacementOnScreens(WindowPlacement placement, const QList<QRect>& screens)
{
    if (placement.showCmd == SW_SHOWMINIMIZED) {
        placement.showCmd =
            (placement.flags & WPF_RESTORETOMAXIMIZED) != 0 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    }
    BringOntoScreens(placement, screens);
    return placement;
}

}  // namespace orvo
