// Parameter value codec: the metadata of every effect parameter and its display, step and parse rules.
#include "value_codec.h"

#include "effect_catalogue.h"

#include <array>
#include <cstddef>
#include <limits>

namespace orvo {

namespace {

constexpr int kTypeCount = static_cast<int>(kEffectTypeCount) - 1;  // types 1 to 20; the empty type has none
constexpr int kListLength = 10;                                     // list index 0 to 9
constexpr int kLastListIndex = kListLength - 1;
constexpr std::int64_t kCentsPerUnit = 100;  // decimal values are held in hundredths
constexpr std::int64_t kCentsPerTenth = 10;
constexpr std::int64_t kReadLimit = 1'000'000'000'000;  // a longer number saturates instead of overflowing
static_assert(kReadLimit * kCentsPerUnit * 2 < std::numeric_limits<std::int64_t>::max(),
              "read values and their steps fit in 64 bits");

using ListValues = std::array<std::int32_t, kListLength>;

// The frequencies of the exciter's "FREQ", in hundredths: 1.9, 2.1, 2.3, 2.7, 3.1, 3.7, 4.6, 6.2, 9.3, 18.6.
constexpr ListValues kExciterFrequencies = {190, 210, 230, 270, 310, 370, 460, 620, 930, 1860};
constexpr int kListDecimals = 1;

// One parameter of one type. Shown value = (r + offset) × scale + base; ranges, scale and base are in
// display units for integer rows and in hundredths for decimal rows, which show one or two decimals.
struct ParameterRule {
    int type;    // type id 1 to 20
    int number;  // parameter number 1 to 6
    ParameterKind kind;
    std::int32_t offset = 0;
    std::int32_t scale = 1;
    std::int32_t base = 0;
    int decimals = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t step = 1;
    const ListValues* list = nullptr;
    std::string_view name0 = {};
    std::string_view name1 = {};
};

constexpr ParameterRule Integer(int t, int n, std::int32_t offset, std::int32_t scale, std::int32_t base,
                                std::int32_t min, std::int32_t max, std::int32_t step)
{
    return {t, n, ParameterKind::IntegerRange, offset, scale, base, 0, min, max, step};
}

constexpr ParameterRule Decimal(int t, int n, std::int32_t offset, std::int32_t scale, std::int32_t base,
                                int decimals, std::int32_t min, std::int32_t max, std::int32_t step)
{
    return {t, n, ParameterKind::DecimalRange, offset, scale, base, decimals, min, max, step};
}

constexpr ParameterRule List(int t, int n, const ListValues& values)
{
    return {.type = t,
            .number = n,
            .kind = ParameterKind::List,
            .decimals = kListDecimals,
            .max = kLastListIndex,
            .list = &values};
}

constexpr ParameterRule Names(int t, int n, std::string_view name0, std::string_view name1)
{
    return {
        .type = t, .number = n, .kind = ParameterKind::TwoNames, .max = 1, .name0 = name0, .name1 = name1};
}

constexpr ParameterRule SpareZero(int t, int n)
{
    return {t, n, ParameterKind::SpareZero};
}
constexpr ParameterRule SpareNumber(int t, int n)
{
    return {t, n, ParameterKind::SpareNumber};
}

// Types 1 to 20 (id), parameters 1 to 6 (p), in order. Shown = (r + offset) × scale + base; the decimal rows
// give scale, base, min, max and step in hundredths, and the decimals (dec) they are shown with.
constexpr std::array<ParameterRule, kTypeCount* kParameterCount> kRules = {{
    // clang-format off
    //          id  p offset scale  base  dec    min    max  step
    Decimal    ( 1, 1,     0,   10,    0,   1,    10,   500,   10),  // "RevT" r × 0.1
    Integer    ( 1, 2,     0,    1,    0,          0,    99,    1),  // "DAMP" r
    Integer    ( 1, 3,     0,    1,    0,          0,   100,    1),  // "PreD" r
    Integer    ( 1, 4,   -12,    1,    0,        -12,    12,    1),  // "L.EQ" r - 12
    Integer    ( 1, 5,   -12,    1,    0,        -12,    12,    1),  // "H.EQ" r - 12
    Integer    ( 1, 6,     0,    1,    0,          0,   100,    1),  // "EBAL" r
    Integer    ( 2, 1,     0,    1,    0,          0,   100,    1),  // "SENS" r
    Integer    ( 2, 2,     0,    1,    0,          0,    20,    1),  // "ATCK" r
    Integer    ( 2, 3,     0,    1,    0,          0,   100,    1),  // "LEVL" r
    SpareZero  ( 2, 4),
    SpareZero  ( 2, 5),
    SpareZero  ( 2, 6),
    Integer    ( 3, 1,     0,    1,    0,          0,   100,    1),  // "DRIV" r
    Integer    ( 3, 2,     0,    1,    0,          0,   100,    1),  // "LEVL" r
    Decimal    ( 3, 3,     8,    5,    0,   2,    55,   800,    5),  // "FREQ" (r + 8) × 0.05
    Integer    ( 3, 4,   -12,    1,    0,        -12,    12,    1),  // "GAIN" r - 12
    Decimal    ( 3, 5,     0,   50,  200,   2,   200,  1000,   50),  // " Q  " r × 0.5 + 2
    SpareZero  ( 3, 6),
    Integer    ( 4, 1,     0,   10,    0,          0,   800,   10),  // "TIME" r × 10
    Decimal    ( 4, 2,     0,   10,    0,   1,     0,   990,   10),  // "FINE" r × 0.1
    Integer    ( 4, 3,  -100,    1,    0,        -99,    99,    1),  // "FBAK" r - 100
    Integer    ( 4, 4,     0,    1,    0,          0,    99,    1),  // "DAMP" r
    SpareZero  ( 4, 5),
    Integer    ( 4, 6,     0,    1,    0,          0,   100,    1),  // "EBAL" r
    Integer    ( 5, 1,     0,   10,    0,          0,   400,   10),  // "DT-L" r × 10
    Integer    ( 5, 2,  -100,    1,    0,        -99,    99,    1),  // "FB-L" r - 100
    Integer    ( 5, 3,     0,   10,    0,          0,   400,   10),  // "DT-R" r × 10
    Integer    ( 5, 4,  -100,    1,    0,        -99,    99,    1),  // "FB-R" r - 100
    Integer    ( 5, 5,     0,    1,    0,          0,    99,    1),  // "DAMP" r
    Integer    ( 5, 6,     0,    1,    0,          0,   100,    1),  // "EBAL" r
    Integer    ( 6, 1,     0,   10,    0,          0,   500,   10),  // "TIME" r × 10
    Decimal    ( 6, 2,     0,   10,    0,   1,     0,   990,   10),  // "FINE" r × 0.1
    Integer    ( 6, 3,  -100,    1,    0,        -99,    99,    1),  // "FBAK" r - 100
    Decimal    ( 6, 4,     0,    5,    0,   2,     5,  1000,    5),  // "SPD " r × 0.05
    Integer    ( 6, 5,     0,    1,    0,          0,   100,    1),  // "DPTH" r
    Integer    ( 6, 6,     0,    1,    0,          0,   100,    1),  // "EBAL" r
    Decimal    ( 7, 1,     0,    5,    0,   2,     5,  1000,    5),  // "SPD " r × 0.05
    Integer    ( 7, 2,     0,    1,    0,          0,   100,    1),  // "DPTH" r
    Integer    ( 7, 3,  -100,    1,    0,        -99,    99,    1),  // "FBAK" r - 100
    Integer    ( 7, 4,     0,    1,    0,          0,    50,    1),  // "TIME" r
    Decimal    ( 7, 5,     0,   10,    0,   1,     0,    90,   10),  // "FINE" r × 0.1
    Integer    ( 7, 6,     0,    1,    0,          0,   100,    1),  // "EBAL" r
    Decimal    ( 8, 1,     0,    5,    0,   2,     5,  1000,    5),  // "SPD " r × 0.05
    Integer    ( 8, 2,     0,    1,    0,          0,   100,    1),  // "DPTH" r
    Integer    ( 8, 3,     0,    1,    0,          0,   100,    1),  // "MANU" r
    Integer    ( 8, 4,     0,    1,    0,          0,    99,    1),  // "RESO" r
    SpareNumber( 8, 5),
    SpareNumber( 8, 6),
    Decimal    ( 9, 1,     0,    5,    0,   2,     5,  1000,    5),  // "SPD " r × 0.05
    Integer    ( 9, 2,     0,    1,    0,          0,   100,    1),  // "DPTH" r
    SpareNumber( 9, 3),
    SpareNumber( 9, 4),
    SpareNumber( 9, 5),
    SpareNumber( 9, 6),
    Decimal    (10, 1,     2,    5,    0,   2,    10,   200,    5),  // "L-Fc" (r + 2) × 0.05
    Integer    (10, 2,   -12,    1,    0,        -12,    12,    1),  // "GAIN" r - 12
    Decimal    (10, 3,     8,    5,    0,   2,    55,   800,    5),  // "M-Fc" (r + 8) × 0.05
    Integer    (10, 4,   -12,    1,    0,        -12,    12,    1),  // "GAIN" r - 12
    Decimal    (10, 5,     0,   50,  200,   2,   200,  1000,   50),  // " Q  " r × 0.5 + 2
    SpareZero  (10, 6),
    Integer    (11, 1,   -20,    5,    0,       -100,   100,    5),  // "PTCH" (r - 20) × 5
    SpareZero  (11, 2),
    SpareZero  (11, 3),
    SpareZero  (11, 4),
    SpareZero  (11, 5),
    Integer    (11, 6,     0,    1,    0,          0,   100,    1),  // "EBAL" r
    Integer    (12, 1,  -100,    1,    0,       -100,   100,    1),  // "BLND" r - 100
    List       (12, 2, kExciterFrequencies),                         // "FREQ"
    SpareZero  (12, 3),
    SpareZero  (12, 4),
    SpareZero  (12, 5),
    SpareZero  (12, 6),
    Decimal    (13, 1,     0,    5,    0,   2,     5,  1000,    5),  // "SPD " r × 0.05
    Integer    (13, 2,     0,    1,    0,          0,   100,    1),  // "DPTH" r
    Decimal    (13, 3,     0,   20,    0,   1,     0,  5000,   20),  // "PreD" r × 0.2
    SpareZero  (13, 4),
    SpareZero  (13, 5),
    Integer    (13, 6,     0,    1,    0,          0,   100,    1),  // "EBAL" r
    Integer    (14, 1,     0,    1,    0,          0,    99,    1),  // "DPTH" r
    Integer    (14, 2,   -10,    1,    0,        -10,    10,    1),  // "RATO" r - 10
    Names      (14, 3, "LOW", "HIGH"),                               // "SEL "
    SpareZero  (14, 4),
    SpareZero  (14, 5),
    SpareZero  (14, 6),
    Decimal    (15, 1,     2,    5,    0,   2,    10,   200,    5),  // "L-Fc" (r + 2) × 0.05
    Integer    (15, 2,   -12,    1,    0,        -12,    12,    1),  // "GAIN" r - 12
    Decimal    (15, 3,     8,    5,    0,   2,    55,   800,    5),  // "M-Fc" (r + 8) × 0.05
    Integer    (15, 4,   -12,    1,    0,        -12,    12,    1),  // "GAIN" r - 12
    Decimal    (15, 5,     0,    5,  100,   2,   100,   800,   50),  // "H-Fc" r × 0.05 + 1
    Integer    (15, 6,   -12,    1,    0,        -12,    12,    1),  // "GAIN" r - 12
    Names      (16, 1, "OFF", "ON "),                                // "FAT "
    Names      (16, 2, "OFF", "ON "),                                // "BRIT"
    SpareZero  (16, 3),
    SpareZero  (16, 4),
    SpareZero  (16, 5),
    SpareZero  (16, 6),
    Integer    (17, 1,     0,    1,    0,          0,   100,    1),  // "DPTH" r
    SpareZero  (17, 2),
    SpareZero  (17, 3),
    SpareZero  (17, 4),
    SpareZero  (17, 5),
    SpareZero  (17, 6),
    Integer    (18, 1,     0,    1,    0,          0,    99,    1),  // "LEVL" r
    Integer    (18, 2,     0,    1,    0,          0,    99,    1),  // "ATCK" r
    Integer    (18, 3,     0,    1,    0,          0,    99,    1),  // "REL " r
    Integer    (18, 4,     0,    1,    0,          0,    50,    1),  // "PreD" r
    SpareZero  (18, 5),
    SpareZero  (18, 6),
    SpareZero  (19, 1),
    SpareZero  (19, 2),
    SpareZero  (19, 3),
    SpareZero  (19, 4),
    SpareZero  (19, 5),
    SpareZero  (19, 6),
    Integer    (20, 1,     0,    5,    0,          5,   500,    5),  // "TIME" r × 5
    Integer    (20, 2,     0,    1,    0,          0,   100,    1),  // "PreD" r
    Integer    (20, 3,   -12,    1,    0,        -12,    12,    1),  // "L.EQ" r - 12
    Integer    (20, 4,   -12,    1,    0,        -12,    12,    1),  // "H.EQ" r - 12
    SpareZero  (20, 5),
    Integer    (20, 6,     0,    1,    0,          0,   100,    1),  // "EBAL" r
    // clang-format on
}};

// One-decimal values must move in whole tenths, so that their texts are exact.
constexpr bool IsExactInTenths(std::int64_t cents)
{
    return cents % kCentsPerTenth == 0;
}

constexpr bool IsExactDecimalRow(const ParameterRule& rule)
{
    if (rule.decimals == 2) return true;
    return rule.decimals == 1 && IsExactInTenths(rule.scale) && IsExactInTenths(rule.base);
}

constexpr bool IsExactList(const ParameterRule& rule)
{
    if (rule.list == nullptr || rule.decimals != 1) return false;
    for (const std::int32_t value : *rule.list)
        if (!IsExactInTenths(value)) return false;
    return true;
}

constexpr bool IsRuleConsistent(const ParameterRule& rule)
{
    const bool ordered = rule.min <= rule.max && rule.step > 0 && rule.scale > 0;
    switch (rule.kind) {
    case ParameterKind::IntegerRange:
        return ordered && rule.decimals == 0;
    case ParameterKind::DecimalRange:
        return ordered && IsExactDecimalRow(rule);
    case ParameterKind::List:
        return IsExactList(rule);
    default:
        return true;
    }
}

// Every row sits at the place its type and number say, and its numbers fit its decimals.
constexpr bool IsTableOrdered()
{
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        const ParameterRule& rule = kRules[i];
        const bool placed = rule.type == static_cast<int>(i / kParameterCount) + 1 &&
                            rule.number == static_cast<int>(i % kParameterCount) + 1;
        if (!placed || !IsRuleConsistent(rule)) return false;
    }
    return true;
}
static_assert(IsTableOrdered(), "parameter rules are ordered by type and parameter and fit their decimals");

const ParameterRule* FindRule(int typeId, std::size_t parameter)
{
    if (typeId <= kEmptyTypeId || typeId > kTypeCount || parameter >= kParameterCount) return nullptr;
    return &kRules[static_cast<std::size_t>(typeId - 1) * kParameterCount + parameter];
}

// ---- Reading the number at the start of a text, as the C library reads a prefix ----

constexpr bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct Cursor {
    std::string_view text;
    std::size_t at = 0;
    bool atDigit() const { return at < text.size() && IsDigit(text[at]); }
    bool take(char c)
    {
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
};

// Skips leading blanks and reads an optional sign; returns -1 or +1.
int ReadSign(Cursor& cursor)
{
    while (cursor.at < cursor.text.size() && IsBlank(cursor.text[cursor.at]))
        ++cursor.at;
    if (cursor.take('-')) return -1;
    cursor.take('+');
    return 1;
}

// Reads a run of digits, saturating at kReadLimit; `count` receives how many there were.
std::int64_t ReadDigits(Cursor& cursor, int& count)
{
    std::int64_t value = 0;
    for (count = 0; cursor.atDigit(); ++count, ++cursor.at) {
        value = value * 10 + (cursor.text[cursor.at] - '0');
        if (value > kReadLimit) value = kReadLimit;
    }
    return value;
}

// The integer at the start of `text`: blanks, optional sign, digits.
std::optional<std::int64_t> ReadInteger(std::string_view text)
{
    Cursor cursor{text};
    const int sign = ReadSign(cursor);
    int digits = 0;
    const std::int64_t value = ReadDigits(cursor, digits);
    if (digits == 0) return std::nullopt;
    return sign * value;
}

// The decimal number at the start of `text`, in hundredths; digits past the hundredths are read and dropped.
std::optional<std::int64_t> ReadCents(std::string_view text)
{
    Cursor cursor{text};
    const int sign = ReadSign(cursor);
    int wholeDigits = 0;
    const std::int64_t whole = ReadDigits(cursor, wholeDigits);
    std::int64_t cents = 0;
    int fractionDigits = 0;
    if (cursor.take('.')) {
        for (std::int64_t weight = kCentsPerTenth; cursor.atDigit(); ++fractionDigits, ++cursor.at) {
            cents += (cursor.text[cursor.at] - '0') * weight;
            weight /= 10;
        }
    }
    if (wholeDigits + fractionDigits == 0) return std::nullopt;
    return sign * (whole * kCentsPerUnit + cents);
}

// ---- Writing numbers ----

// n / d rounded to the nearest integer, halves away from zero; d is positive.
constexpr std::int64_t DivideRounded(std::int64_t n, std::int64_t d)
{
    return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
}
static_assert(DivideRounded(15, 10) == 2 && DivideRounded(-15, 10) == -2 && DivideRounded(-14, 10) == -1);

std::string FormatInteger(std::int64_t value)
{
    return std::to_string(value);
}

// Hundredths written with one or two decimals, as "%.1f" or "%.2f" write them.
std::string FormatCents(std::int64_t cents, int decimals)
{
    const std::int64_t last = decimals == 1 ? kCentsPerTenth : 1;  // the last shown decimal, in hundredths
    const std::int64_t shown = DivideRounded(cents, last);         // counted in that decimal
    const std::int64_t magnitude = shown < 0 ? -shown : shown;
    const std::int64_t perUnit = kCentsPerUnit / last;
    std::string fraction = std::to_string(magnitude % perUnit);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    std::string text = shown < 0 ? "-" : "";
    text.append(std::to_string(magnitude / perUnit)).append(".").append(fraction);
    return text;
}

std::string FormatShown(const ParameterRule& rule, std::int64_t value)
{
    return rule.kind == ParameterKind::IntegerRange ? FormatInteger(value)
                                                    : FormatCents(value, rule.decimals);
}

// ---- The rules of each kind ----

std::int64_t ShownValueOf(const ParameterRule& rule, std::uint8_t r)
{
    return (static_cast<std::int64_t>(r) + rule.offset) * rule.scale + rule.base;
}

std::optional<std::int64_t> ReadShown(const ParameterRule& rule, std::string_view text)
{
    return rule.kind == ParameterKind::IntegerRange ? ReadInteger(text) : ReadCents(text);
}

// The inverse of the display formula. Integer rows drop the remainder; decimal rows round to the nearest
// byte.
std::uint8_t ByteOf(const ParameterRule& rule, std::int64_t value)
{
    const std::int64_t numerator = value - rule.base - static_cast<std::int64_t>(rule.offset) * rule.scale;
    const std::int64_t r = rule.kind == ParameterKind::IntegerRange ? numerator / rule.scale
                                                                    : DivideRounded(numerator, rule.scale);
    return static_cast<std::uint8_t>(r);  // the low 8 bits
}

std::optional<std::string> StepRange(const ParameterRule& rule, std::string_view shown,
                                     StepDirection direction)
{
    const std::optional<std::int64_t> value = ReadShown(rule, shown);
    if (!value) return std::nullopt;
    const bool up = direction == StepDirection::Up;
    const std::int64_t next = up ? *value + rule.step : *value - rule.step;
    if (up ? next > rule.max : next < rule.min) return std::nullopt;
    return FormatShown(rule, next);
}

// The index of the first list value equal to the number at the start of `shown`; kListLength when none is.
std::optional<int> FindListIndex(const ParameterRule& rule, std::string_view shown)
{
    const std::optional<std::int64_t> value = ReadCents(shown);
    if (!value) return std::nullopt;
    int index = 0;
    while (index < kListLength && (*rule.list)[static_cast<std::size_t>(index)] != *value)
        ++index;
    return index;
}

std::string ShowListIndex(const ParameterRule& rule, int index)
{
    return FormatCents((*rule.list)[static_cast<std::size_t>(index)], rule.decimals);
}

std::optional<std::string> StepList(const ParameterRule& rule, std::string_view shown,
                                    StepDirection direction)
{
    const std::optional<int> index = FindListIndex(rule, shown);
    if (!index) return std::nullopt;
    const int next = direction == StepDirection::Up ? *index + 1 : *index - 1;
    if (next < 0 || next > rule.max) return std::nullopt;
    return ShowListIndex(rule, next);
}

std::string SwapName(const ParameterRule& rule, std::string_view shown)
{
    return std::string(shown == rule.name0 ? rule.name1 : rule.name0);
}

std::optional<std::uint8_t> ParseRange(const ParameterRule& rule, std::string_view shown)
{
    const std::optional<std::int64_t> value = ReadShown(rule, shown);
    if (!value) return std::nullopt;
    return ByteOf(rule, *value);
}

std::optional<std::uint8_t> ParseList(const ParameterRule& rule, std::string_view shown)
{
    const std::optional<int> index = FindListIndex(rule, shown);
    if (!index) return std::nullopt;
    return static_cast<std::uint8_t>(*index);
}

std::optional<std::uint8_t> ParseSpareNumber(std::string_view shown)
{
    const std::optional<std::int64_t> value = ReadInteger(shown);
    if (!value) return std::nullopt;
    return static_cast<std::uint8_t>(*value);  // the low 8 bits
}

}  // namespace

ParameterKind ParameterKindOf(int typeId, std::size_t parameter)
{
    const ParameterRule* rule = FindRule(typeId, parameter);
    return rule ? rule->kind : ParameterKind::None;
}

std::string DisplayText(int typeId, std::size_t parameter, std::uint8_t r)
{
    const ParameterRule* rule = FindRule(typeId, parameter);
    if (!rule) return FormatInteger(r);
    switch (rule->kind) {
    case ParameterKind::IntegerRange:
    case ParameterKind::DecimalRange:
        return FormatShown(*rule, ShownValueOf(*rule, r));
    case ParameterKind::List:
        return ShowListIndex(*rule, r > kLastListIndex ? kLastListIndex : r);
    case ParameterKind::TwoNames:
        return std::string(r == 0 ? rule->name0 : rule->name1);
    case ParameterKind::SpareZero:
        return "0";
    case ParameterKind::SpareNumber:
    case ParameterKind::None:
        break;
    }
    return FormatInteger(r);
}

std::optional<std::string> StepText(int typeId, std::size_t parameter, std::string_view shown,
                                    StepDirection direction)
{
    const ParameterRule* rule = FindRule(typeId, parameter);
    if (!rule) return std::nullopt;
    switch (rule->kind) {
    case ParameterKind::IntegerRange:
    case ParameterKind::DecimalRange:
        return StepRange(*rule, shown, direction);
    case ParameterKind::List:
        return StepList(*rule, shown, direction);
    case ParameterKind::TwoNames:
        return SwapName(*rule, shown);
    case ParameterKind::SpareZero:
    case ParameterKind::SpareNumber:
        return "0";
    case ParameterKind::None:
        break;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> ParseText(int typeId, std::size_t parameter, std::string_view shown)
{
    const ParameterRule* rule = FindRule(typeId, parameter);
    if (!rule) return std::nullopt;
    switch (rule->kind) {
    case ParameterKind::IntegerRange:
    case ParameterKind::DecimalRange:
        return ParseRange(*rule, shown);
    case ParameterKind::List:
        return ParseList(*rule, shown);
    case ParameterKind::TwoNames:
        return static_cast<std::uint8_t>(shown == rule->name0 ? 0 : 1);
    case ParameterKind::SpareZero:
        return 0;
    case ParameterKind::SpareNumber:
        return ParseSpareNumber(shown);
    case ParameterKind::None:
        break;
    }
    return std::nullopt;
}

std::optional<EditorRange> EditorRangeOf(int typeId, std::size_t parameter)
{
    const ParameterRule* rule = FindRule(typeId, parameter);
    if (!rule) return std::nullopt;
    switch (rule->kind) {
    case ParameterKind::IntegerRange:
    case ParameterKind::DecimalRange:
        return EditorRange{FormatShown(*rule, rule->min), FormatShown(*rule, rule->max)};
    case ParameterKind::List:
        return EditorRange{ShowListIndex(*rule, 0), ShowListIndex(*rule, kLastListIndex)};
    default:
        return std::nullopt;
    }
}

bool IsWithinEditorRange(int typeId, std::size_t parameter, std::string_view shown)
{
    const ParameterRule* rule = FindRule(typeId, parameter);
    if (!rule) return true;
    switch (rule->kind) {
    case ParameterKind::IntegerRange:
    case ParameterKind::DecimalRange: {
        const std::optional<std::int64_t> value = ReadShown(*rule, shown);
        return value && *value >= rule->min && *value <= rule->max;
    }
    case ParameterKind::List: {
        const std::optional<int> index = FindListIndex(*rule, shown);
        return index && *index <= kLastListIndex;
    }
    default:
        return true;
    }
}

std::string ValueText(std::uint8_t r, int chain, std::size_t block, std::size_t parameter)
{
    const EffectType* type = ChainTableLookup(chain, block);
    return DisplayText(type ? type->typeId : kEmptyTypeId, parameter, r);
}

}  // namespace orvo
