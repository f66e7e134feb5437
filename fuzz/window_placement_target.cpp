// Fuzz target: the "WindowPos" text. Any text either gives no placement or one that is written and read
// back as itself; what follows the tenth number is ignored; every placement reads back from its text.
#include "fuzz_target.h"
#include "window_placement.h"

#include <optional>

namespace orvo {

namespace {

// Ten numbers from forty bytes, four to a number.
WindowPlacement PlacementOf(InputReader& reader)
{
    auto take = [&reader] {
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i)
            n = n << 8 | reader.TakeByte();
        return n;
    };
    WindowPlacement p;
    p.flags = take();
    p.showCmd = take();
    for (int* field : {&p.minX, &p.minY, &p.maxX, &p.maxY, &p.left, &p.top, &p.right, &p.bottom})
        *field = static_cast<int>(take());
    return p;
}

bool StartsWithDigit(const QString& text)
{
    return !text.isEmpty() && text.front().isDigit();
}

}  // namespace

int FuzzOneInput(std::span<const std::uint8_t> input)
{
    InputReader reader(input);
    const WindowPlacement placement = PlacementOf(reader);
    const QString text = FormatWindowPlacement(placement);
    Require(ParseWindowPlacement(text) == placement, "a placement reads back from its text");

    const std::span<const std::uint8_t> rest = reader.Rest();
    const QString tail =
        QString::fromUtf8(reinterpret_cast<const char*>(rest.data()), static_cast<qsizetype>(rest.size()));
    if (!StartsWithDigit(tail))
        Require(ParseWindowPlacement(text + tail) == placement, "text after the tenth number is ignored");

    const std::optional<WindowPlacement> parsed = ParseWindowPlacement(tail);
    if (parsed)
        Require(ParseWindowPlacement(FormatWindowPlacement(*parsed)) == parsed,
                "a placement read from a text is written and read back as itself");
    return 0;
}

}  // namespace orvo
