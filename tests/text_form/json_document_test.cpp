// Tests of the JSON parser's table of values: what each value records, and a table that never grows.
#include "json_document.h"

#include <gtest/gtest.h>

#include <string>

namespace orvo {

namespace {

constexpr JsonLimits kWideLimits{.depth = 64, .values = 1 << 20};

struct DenseCase {
    const char* name;
    std::string text;
};

void PrintTo(const DenseCase& c, std::ostream* os)
{
    *os << c.name;
}

class DenseJson : public testing::TestWithParam<DenseCase> {};

// The table is reserved once, for the most values a text of its size can hold; a text that held more
// would make it grow (and hold the old and the new table at once), so the densest texts must fit.
TEST_P(DenseJson, FitsTheTableReservedForItsSize)
{
    const std::string& text = GetParam().text;
    const JsonDocument document = ParseJson(text, kWideLimits);
    ASSERT_FALSE(document.errorOffset) << document.error;
    EXPECT_LE(document.values.capacity(), text.size() / 2 + 1);
}

std::string Repeated(const std::string& part, std::size_t times, const std::string& between)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += (i == 0 ? "" : between) + part;
    return text;
}

INSTANTIATE_TEST_SUITE_P(Texts, DenseJson,
                         testing::Values(DenseCase{"OneDigit", "0"}, DenseCase{"EmptyList", "[]"},
                                         DenseCase{"Digits", "[" + Repeated("0", 1000, ",") + "]"},
                                         DenseCase{"Nested", std::string(60, '[') + std::string(60, ']')},
                                         DenseCase{"EmptyLists", "[" + Repeated("[]", 1000, ",") + "]"},
                                         DenseCase{"Members", "{" + Repeated("\"\":0", 1000, ",") + "}"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Each value keeps where it and its member name begin, its bytes or elements, and what follows it.
TEST(JsonDocument, RecordsEachValueInTextOrder)
{
    const std::string text = R"({"a": [1, "x\"y", true], "b\u0063": {}, "d": null})";
    const JsonDocument document = ParseJson(text, kWideLimits);
    ASSERT_FALSE(document.errorOffset) << document.error;
    ASSERT_EQ(document.values.size(), 7U);
    const JsonKind kinds[] = {JsonKind::Object, JsonKind::Array,  JsonKind::Number, JsonKind::String,
                              JsonKind::True,   JsonKind::Object, JsonKind::Null};
    for (std::size_t v = 0; v < document.values.size(); ++v)
        EXPECT_EQ(document.Kind(v), kinds[v]) << v;
    EXPECT_EQ(document.values[0].size, 3U);
    EXPECT_EQ(document.values[0].after, 7U);
    EXPECT_EQ(document.values[1].size, 3U);
    EXPECT_EQ(document.values[1].after, 5U);
    EXPECT_EQ(document.values[2].after, 3U);
    EXPECT_EQ(document.Literal(2), "1");
    EXPECT_EQ(document.Literal(3), R"("x\"y")");
    EXPECT_EQ(JsonStringText(document.Literal(3)), "x\"y");
    EXPECT_EQ(document.values[2].name, JsonValue::kNoName);
    EXPECT_EQ(document.Name(1), R"("a")");
    EXPECT_EQ(document.Name(5), R"("b\u0063")");
    EXPECT_TRUE(document.NameIsPlainly(1, "a"));
    EXPECT_FALSE(document.NameIsPlainly(1, "ab"));
    EXPECT_FALSE(document.NameIsPlainly(5, "bc"));  // spelt with an escape
    EXPECT_EQ(JsonStringText(document.Name(5)), "bc");
    EXPECT_EQ(document.values[6].begin, text.find("null"));
}

struct EscapeTextCase {
    const char* name;
    std::string literal;  // a JSON string, quotes and all
    std::string text;     // its UTF-8
};

class JsonStringEscapes : public testing::TestWithParam<EscapeTextCase> {};

// A surrogate pair is one character beyond U+FFFF, in its four UTF-8 bytes: a decoder that took either
// half alone, or mixed up their bits, would give another character.
TEST_P(JsonStringEscapes, GiveTheCharactersTheyStandFor)
{
    const JsonDocument document = ParseJson(GetParam().literal, kWideLimits);
    ASSERT_FALSE(document.errorOffset) << document.error;
    EXPECT_EQ(JsonStringText(document.Literal(0)), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Escapes, JsonStringEscapes, testing::Values(
    EscapeTextCase{"BasicPlane",      R"("\u20ac")",             "\xE2\x82\xAC"},
    EscapeTextCase{"FirstPair",       R"("\ud800\udc00")",       "\xF0\x90\x80\x80"},
    EscapeTextCase{"LastPair",        R"("\udbff\udfff")",       "\xF4\x8F\xBF\xBF"},
    EscapeTextCase{"PairInCapitals",  R"("\uD83D\uDE00")",       "\xF0\x9F\x98\x80"},
    EscapeTextCase{"PairAmidText",    R"("a\ud834\udd1eb")",     "a\xF0\x9D\x84\x9E" "b"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace

}  // namespace orvo
