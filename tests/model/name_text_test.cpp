// Tests of name text: Windows-1252 both ways for every byte, name ends, UTF-8 output and letter case.
#include "name_text.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace orvo {

namespace {

TEST(Windows1252, EveryByteConvertsToADistinctCharacterAndBack)
{
    // Collects the characters of all bytes; 256 entries at the end mean that no two bytes share
    // one.
    std::set<char32_t> seen;
    // The counter is an int because b <= 255 would hold for every value of an eight-bit one, and
    // the loop would not end.
    for (int b = 0; b <= 255; ++b) {
        const char32_t c = Windows1252ToUnicode(static_cast<Byte>(b));
        seen.insert(c);
        EXPECT_EQ(UnicodeToWindows1252(c), static_cast<Byte>(b)) << b;
    }
    EXPECT_EQ(seen.size(), 256u);
}

// A byte and the Unicode character it must stand for.
struct CharacterCase {
    Byte byte;
    char32_t character;
};

class KnownCharacterTest : public testing::TestWithParam<CharacterCase> {};

// The round trip above would still pass if two bytes had swapped their characters in both
// directions, say 0x80 and 0x81. These fixed pairs pin the table itself.
TEST_P(KnownCharacterTest, ByteStandsForItsCharacter)
{
    EXPECT_EQ(Windows1252ToUnicode(GetParam().byte), GetParam().character);
}

// Up to 0x7F and from 0xA0 on, byte and character have the same number, and the cases sit on both
// edges. Between them the numbers mostly differ, as 0x80 and 0x20AC do, but 0x81, 0x8D, 0x8F, 0x90
// and 0x9D keep their own number.
INSTANTIATE_TEST_SUITE_P(Bytes, KnownCharacterTest,
                         testing::Values(CharacterCase{0x00, 0x0000}, CharacterCase{0x41, 0x0041},
                                         CharacterCase{0x7F, 0x007F}, CharacterCase{0x80, 0x20AC},
                                         CharacterCase{0x81, 0x0081}, CharacterCase{0x8A, 0x0160},
                                         CharacterCase{0x8D, 0x008D}, CharacterCase{0x8F, 0x008F},
                                         CharacterCase{0x90, 0x0090}, CharacterCase{0x92, 0x2019},
                                         CharacterCase{0x99, 0x2122}, CharacterCase{0x9D, 0x009D},
                                         CharacterCase{0x9F, 0x0178}, CharacterCase{0xA0, 0x00A0},
                                         CharacterCase{0xE8, 0x00E8}, CharacterCase{0xFF, 0x00FF}));

// The parameter is a character, given by its number.
class NoByteTest : public testing::TestWithParam<char32_t> {};

TEST_P(NoByteTest, CharacterOutsideWindows1252HasNoByte)
{
    // The result is empty and not some substitute byte; the question mark for unknown characters
    // appears only in EncodeName. Nor may the number be cut to eight bits: 0x0100 would then pass
    // for byte 0. The value 0x110000 lies beyond the last Unicode character and is refused in the
    // same way.
    EXPECT_EQ(UnicodeToWindows1252(GetParam()), std::nullopt);
}

// U+0080 and U+0099 are controls that the code page replaced with other characters.
INSTANTIATE_TEST_SUITE_P(Characters, NoByteTest,
                         testing::Values(0x0080, 0x0099, 0x0100, 0x20AD, 0x4E2D, 0x1F600, 0x110000));

// The seven stored bytes with both readings of them: text as characters, raw as the unconverted
// bytes before the first zero.
struct NameCase {
    const char* name;
    std::array<Byte, 7> bytes;
    std::u32string text;
    std::string raw;
};

class DecodeNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(DecodeNameTest, NameEndsAtItsFirstZeroByte)
{
    // In "ZeroInside" the C and D behind the zero are ignored, and in "ZeroFirst" the name is
    // empty although six letters follow. "FullSeven" has no zero at all, so reading must also stop
    // after the seventh byte.
    EXPECT_EQ(DecodeName(GetParam().bytes), GetParam().text);
    EXPECT_EQ(NameBytes(GetParam().bytes), GetParam().raw);
    // A whole text of raw bytes decodes to the same characters as the name it came from.
    EXPECT_EQ(DecodeText(GetParam().raw), GetParam().text);
}

// The last argument turns the name field into the suffix of the test name; GoogleTest needs these
// to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, DecodeNameTest,
    testing::Values(NameCase{"FullSeven", {'C', 'l', 'e', 'a', 'n', ' ', '1'}, U"Clean 1", "Clean 1"},
                    NameCase{"ZeroInside", {'A', 'B', 0, 'C', 'D', 0, 0}, U"AB", "AB"},
                    NameCase{"ZeroFirst", {0, 'A', 'B', 'C', 'D', 'E', 'F'}, U"", ""},
                    NameCase{
                        "HighBytes", {0x80, 0xE9, 0x9D, 0, 0, 0, 0}, U"\u20AC\u00E9\u009D", "\x80\xE9\x9D"}),
    [](const auto& row) { return std::string(row.param.name); });

// A text and its UTF-8 form, shared by the test that only writes and the one that reads and
// writes.
struct Utf8Case {
    std::u32string text;
    std::string utf8;
};

class ToUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(ToUtf8Test, EncodesEachCharacter)
{
    // U+00E9 shows the two-byte form: its upper bits 00011 go into the lead, C0 + 03 = C3, and its
    // lower six bits 101001 into the continuation, 80 + 29 = A9.
    EXPECT_EQ(ToUtf8(GetParam().text), GetParam().utf8);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ToUtf8Test,
                         testing::Values(Utf8Case{U"", ""}, Utf8Case{U"A z", "A z"},
                                         Utf8Case{U"\u00E9", "\xC3\xA9"}, Utf8Case{U"\u20AC", "\xE2\x82\xAC"},
                                         Utf8Case{U"\u0081", "\xC2\x81"},
                                         Utf8Case{U"\uFFFD", "\xEF\xBF\xBD"},
                                         // The last and first character of each length.
                                         Utf8Case{U"\u007F",     "\x7F"},
                                         Utf8Case{U"\u0080",     "\xC2\x80"},
                                         Utf8Case{U"\u07FF",     "\xDF\xBF"},
                                         Utf8Case{U"\u0800",     "\xE0\xA0\x80"},
                                         Utf8Case{U"\uD7FF",     "\xED\x9F\xBF"},
                                         Utf8Case{U"\uE000",     "\xEE\x80\x80"},
                                         Utf8Case{U"\uFFFF",     "\xEF\xBF\xBF"},
                                         Utf8Case{U"\U00010000", "\xF0\x90\x80\x80"},
                                         Utf8Case{U"\U0001F600", "\xF0\x9F\x98\x80"},
                                         Utf8Case{U"\U0010FFFF", "\xF4\x8F\xBF\xBF"}));
// clang-format on

class Utf8BoundaryTest : public testing::TestWithParam<Utf8Case> {};

// Each lead byte's first and last well-formed sequence is read as its character and written back as it came.
TEST_P(Utf8BoundaryTest, IsReadAndWrittenBackAsItCame)
{
    // The reader's result is optional, so a refused sequence fails here as well. The zero
    // character is given with an explicit length, since a string made from a plain literal would
    // end before it and test the empty text instead.
    EXPECT_EQ(FromUtf8(GetParam().utf8), GetParam().text);
    EXPECT_EQ(ToUtf8(GetParam().text), GetParam().utf8);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(LeadBytes, Utf8BoundaryTest,
                         testing::Values(Utf8Case{std::u32string(1, U'\0'), std::string(1, '\0')},
                                         Utf8Case{U"\u007F",     "\x7F"},
                                         Utf8Case{U"\u0080",     "\xC2\x80"},   // C2, the first two-byte lead
                                         Utf8Case{U"\u00BF",     "\xC2\xBF"},
                                         Utf8Case{U"\u07C0",     "\xDF\x80"},   // DF, the last
                                         Utf8Case{U"\u07FF",     "\xDF\xBF"},
                                         Utf8Case{U"\u0800",     "\xE0\xA0\x80"},  // E0 needs A0 and above
                                         Utf8Case{U"\u0FFF",     "\xE0\xBF\xBF"},
                                         Utf8Case{U"\u1000",     "\xE1\x80\x80"},
                                         Utf8Case{U"\uD7FF",     "\xED\x9F\xBF"},  // below the surrogates
                                         Utf8Case{U"\uE000",     "\xEE\x80\x80"},  // above them
                                         Utf8Case{U"\uF000",     "\xEF\x80\x80"},  // EF, the last three-byte lead
                                         Utf8Case{U"\uFFFF",     "\xEF\xBF\xBF"},
                                         Utf8Case{U"\U00010000", "\xF0\x90\x80\x80"},  // F0 needs 90 and above
                                         Utf8Case{U"\U0003FFFF", "\xF0\xBF\xBF\xBF"},
                                         Utf8Case{U"\U00100000", "\xF4\x80\x80\x80"},  // F4, the last lead
                                         Utf8Case{U"\U0010FFFF", "\xF4\x8F\xBF\xBF"}));
// clang-format on

// Every character of every Windows-1252 byte read back from UTF-8; a character beyond the basic plane is
// read too.
TEST(FromUtf8, ReadsBackWhatToUtf8Writes)
{
    // Holds the characters of bytes 1 to 255, so one text mixes sequences of one, two and three
    // bytes. The zero character is left to the boundary cases above.
    std::u32string text;
    for (int b = 1; b < 256; ++b)
        text.push_back(Windows1252ToUnicode(static_cast<Byte>(b)));
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    // Empty input is well formed: it gives an empty text, not the empty optional that stands for
    // ill-formed input. A caller has to keep the two apart.
    EXPECT_EQ(FromUtf8(""), std::u32string());
    EXPECT_EQ(FromUtf8("\xF0\x9F\x98\x80"), std::u32string(U"\U0001F600"));
}

class IllFormedUtf8Test : public testing::TestWithParam<std::string> {};

TEST_P(IllFormedUtf8Test, GivesNothing)
{
    // One bad sequence refuses the whole text. For "a\xE2\x82" not even the valid a is returned.
    EXPECT_EQ(FromUtf8(GetParam()), std::nullopt);
}

// Decoded without range checks, several of these would give a plausible number: E0 80 AF gives 2F,
// the slash, ED A0 80 gives D800, and F4 90 80 80 gives 110000. Checking only for lead and
// continuation bits would let them through.
INSTANTIATE_TEST_SUITE_P(Texts, IllFormedUtf8Test,
                         testing::Values("\xC0\x80",          // overlong zero
                                         "\xE0\x80\xAF",      // overlong slash
                                         "\xED\xA0\x80",      // a surrogate
                                         "\xF4\x90\x80\x80",  // above U+10FFFF
                                         "a\xE2\x82",         // cut at the end
                                         "\x80",              // a lone continuation byte
                                         "\xC3\x28",          // lead without continuation
                                         "\xC1\xBF",          // overlong U+007F
                                         "\xE0\x9F\xBF",      // overlong U+07FF
                                         "\xF0\x8F\xBF\xBF",  // overlong U+FFFF
                                         "\xED\xBF\xBF",      // the last surrogate
                                         "\xF5\x80\x80\x80",  // F5 cannot lead
                                         "\xFF",              // nor can FF
                                         "\xF0\x90\x80"));    // a four-byte form cut short

// A text and the seven bytes that must be stored for it.
struct EncodeCase {
    const char* name;
    std::u32string text;
    std::array<Byte, 7> bytes;
};

class EncodeNameTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeNameTest, StoresSevenBytesPaddedWithBlanks)
{
    std::array<Byte, 7> out{};
    // 0x55 occurs in none of the expected rows, so a byte that EncodeName left untouched shows as
    // a difference. With zeros or blanks as the filling, missing padding could go unnoticed.
    out.fill(0x55);
    EncodeName(GetParam().text, out);
    EXPECT_EQ(out, GetParam().bytes);
}

// Each character takes one byte, whatever its UTF-8 length: the euro sign is the single byte 0x80,
// and an unknown character becomes one '?', so the b behind it stays in third place. Of nine
// letters the last two are dropped without an error.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeNameTest,
    testing::Values(
        EncodeCase{"Short", U"AB", {'A', 'B', ' ', ' ', ' ', ' ', ' '}},
        EncodeCase{"Empty", U"", {' ', ' ', ' ', ' ', ' ', ' ', ' '}},
        EncodeCase{"LongIsCut", U"ABCDEFGHI", {'A', 'B', 'C', 'D', 'E', 'F', 'G'}},
        EncodeCase{"CodePageCharacters", U"\u00E9\u20AC\u0081", {0xE9, 0x80, 0x81, ' ', ' ', ' ', ' '}},
        EncodeCase{"UnknownBecomesQuestionMark", U"a\u4E2Db", {'a', '?', 'b', ' ', ' ', ' ', ' '}}),
    [](const auto& row) { return std::string(row.param.name); });

// The state on asks for capitals and off for small letters; shown is the expected text.
struct CaseCase {
    const char* text;
    bool on;
    const char* shown;
};

class CasedByStateTest : public testing::TestWithParam<CaseCase> {};

TEST_P(CasedByStateTest, OnlyAsciiLettersChangeCase)
{
    EXPECT_EQ(CasedByState(GetParam().text, GetParam().on), GetParam().shown);
}

// In the last two cases the letter stands in a literal of its own because b and B are hex digits
// and would otherwise be read as part of the escape. The bytes 0xC4 and 0xE4 are a capital and a
// small letter in Windows-1252, yet must stay as they are, so a conversion that follows the locale
// would not do.
INSTANTIATE_TEST_SUITE_P(Names, CasedByStateTest,
                         testing::Values(CaseCase{"DLY1", false, "dly1"}, CaseCase{"dly1", true, "DLY1"},
                                         CaseCase{"P.EQ", false, "p.eq"}, CaseCase{"RevT", true, "REVT"},
                                         CaseCase{"----", true, "----"},
                                         CaseCase{"NONE   ", false, "none   "},
                                         CaseCase{"\xC4"
                                                  "b",
                                                  true,
                                                  "\xC4"
                                                  "B"},
                                         CaseCase{"\xE4"
                                                  "B",
                                                  false,
                                                  "\xE4"
                                                  "b"}));

}  // namespace

}  // namespace orvo
