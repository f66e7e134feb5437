// Dialog units: the template font with its fallback, and the conversion of dialog units to pixels.
#include "dialog_units.h"

#include "template_text.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace orvo {

namespace {

constexpr int kHorizontalDivisor = 4;  // a dialog unit is a quarter of the average letter width
constexpr int kVerticalDivisor = 8;    // and an eighth of the font's height
constexpr int kLetterCount = 52;       // A-Z and a-z
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
static_assert(sizeof(kLetters) - 1 == kLetterCount);

struct FallbackRule {
    const char* word;    // a word in the requested family's name
    const char* family;  // the installed face of the same kind
};

// First match wins: "MS Sans Serif" is a sans face although its name holds "Serif".
constexpr std::array<FallbackRule, 9> kFallbacks = {{
    // clang-format off
    {"Courier",  "Liberation Mono"},
    {"Mono",     "Liberation Mono"},
    {"Console",  "Liberation Mono"},
    {"Fixed",    "Liberation Mono"},
    {"Sans",     "Liberation Sans"},
    {"Arial",    "Liberation Sans"},
    {"Times",    "Liberation Serif"},
    {"Roman",    "Liberation Serif"},
    {"Serif",    "Liberation Serif"},
    // clang-format on
}};
constexpr const char* kDefaultFallback = "Liberation Sans";

QString LookUpFontFamily(const QString& name)
{
    if (QFontDatabase::families().contains(name, Qt::CaseInsensitive)) return name;
    for (const FallbackRule& rule : kFallbacks) {
        if (name.contains(QLatin1String(rule.word), Qt::CaseInsensitive))
            return QString::fromLatin1(rule.family);
    }
    return QString::fromLatin1(kDefaultFallback);
}

}  // namespace

// Listing the font database is costly and its families stay the same for the run, so each name is looked up
// once.
QString ResolveFontFamily(std::string_view family)
{
    static std::map<std::string, QString, std::less<>> resolved;
    if (const auto found = resolved.find(family); found != resolved.end()) return found->second;
    return resolved.emplace(std::string(family), LookUpFontFamily(TemplateText(family))).first->second;
}

QFont TemplateFont(std::string_view family, int points)
{
    QFont font(ResolveFontFamily(family));
    font.setPointSize(points);
    return font;
}

// Measuring the letters is costly and a font's metrics stay the same for the run, so each font is measured
// once.
const DialogUnits& TemplateUnits(std::string_view family, int points)
{
    static std::map<std::pair<std::string, int>, DialogUnits> measured;
    std::pair<std::string, int> key(family, points);
    if (const auto found = measured.find(key); found != measured.end()) return found->second;
    return measured.emplace(std::move(key), DialogUnits(TemplateFont(family, points))).first->second;
}

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    m_averageWidth =
        static_cast<double>(metrics.horizontalAdvance(QString::fromLatin1(kLetters))) / kLetterCount;
    m_height = metrics.height();
}

int DialogUnits::ToPixelsX(int units) const
{
    return static_cast<int>(std::lround(units * m_averageWidth / kHorizontalDivisor));
}

int DialogUnits::ToPixelsY(int units) const
{
    return static_cast<int>(std::lround(static_cast<double>(units) * m_height / kVerticalDivisor));
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const
{
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
}

}  // namespace orvo
