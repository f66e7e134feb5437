// Tests of dump text as QString: every byte through QString and back, names, typed text and label case.
#include "qt_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace orvo {

namespace {

using Name = std::array<Byte, kNameSize>;

// QString holds UTF-16: a byte whose character is no single 16-bit unit, or a conversion by unit instead of
// by character, would not come back as itself.
TEST(DumpText, EveryByteOfANameComesBackAsItself)
{
    // Zero is left out because NameToQString stops at the first zero byte, so a name starting with
    // it would give an empty text instead of three characters.
    for (int b = 1; b <= 255; ++b) {
        // The tested byte stands on both sides of 'x', so a byte that turned into no unit or into
        // two would change the length of 3 checked below. The zeros after it end the name.
        const Name bytes{static_cast<Byte>(b), Byte{'x'}, static_cast<Byte>(b), 0, 0, 0, 0};
        const QString text = NameToQString(bytes);
        EXPECT_EQ(text.size(), 3) << b;
        EXPECT_EQ(DumpTextToQString(std::string(1, static_cast<char>(b))), text.left(1)) << b;
        Name back{};
        QStringToName(text, back);
        // The four zero bytes come back as blanks, since QStringToName pads a short text with
        // blanks and writes no terminator.
        EXPECT_EQ(back, (Name{static_cast<Byte>(b), Byte{'x'}, static_cast<Byte>(b), ' ', ' ', ' ', ' '}))
            << b;
    }
}

struct ShownCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite.
    const char* name;
    std::string bytes;
    QString shown;
};

class ShownTextTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextTest, BytesShowAsTheirWindows1252Characters)
{
    EXPECT_EQ(DumpTextToQString(GetParam().bytes), GetParam().shown);
}

// Byte 0x80 tells Windows-1252 from Latin-1: it must show as U+20AC, not as U+0080. In "Cr\xE8me"
// the hex escape ends at 'm' because that is no hex digit; a letter from a to f there would be
// read into the escape.
INSTANTIATE_TEST_SUITE_P(Texts, ShownTextTest,
                         testing::Values(ShownCase{"Ascii", "Lead 1", QStringLiteral("Lead 1")},
                                         ShownCase{"Accented", "Cr\xE8me", QString::fromUtf8("Cr\xC3\xA8me")},
                                         ShownCase{"EuroSign", "\x80", QString(QChar(0x20AC))}),
                         [](const testing::TestParamInfo<ShownCase>& row) { return row.param.name; });

TEST(DumpText, NameEndsAtItsFirstZeroByte)
{
    EXPECT_EQ(NameToQString(Name{'A', 'B', 0, 'C', 'D', 'E', 'F'}), QStringLiteral("AB"));
    // QString compares a null and an empty text as equal, so either result passes.
    EXPECT_EQ(NameToQString(Name{}), QString());
}

struct TypedCase {
    const char* name;
    QString typed;
    Name stored;
};

class TypedNameTest : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedNameTest, StoresSevenBytes)
{
    // Starts as zeros, so a position that QStringToName failed to pad would differ from the
    // expected blank.
    Name stored{};
    QStringToName(GetParam().typed, stored);
    EXPECT_EQ(stored, GetParam().stored);
}

// A character beyond U+FFFF is two UTF-16 units in a QString but one character of the name.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedNameTest,
    testing::Values(
        TypedCase{"ShortIsPaddedWithBlanks", QStringLiteral("Ab"), {'A', 'b', ' ', ' ', ' ', ' ', ' '}},
        TypedCase{"LongIsCut", QStringLiteral("Abcdefghij"), {'A', 'b', 'c', 'd', 'e', 'f', 'g'}},
        TypedCase{"Windows1252Characters",
                  QString::fromUtf8("\xE2\x82\xAC\xC3\xA8"),
                  {0x80, 0xE8, ' ', ' ', ' ', ' ', ' '}},
        TypedCase{
            "CharacterWithoutByte", QString::fromUtf8("a\xE4\xB8\xAD"), {'a', '?', ' ', ' ', ' ', ' ', ' '}},
        TypedCase{"CharacterBeyondU+FFFF",
                  QString::fromUtf8("\xF0\x9F\x98\x80z"),
                  {'?', 'z', ' ', ' ', ' ', ' ', ' '}}),
    [](const testing::TestParamInfo<TypedCase>& row) {
        // GoogleTest rejects '+' in a parameterized test name, so "CharacterBeyondU+FFFF" is
        // registered as "CharacterBeyondUFFFF".
        std::string name = row.param.name;
        std::erase(name, '+');
        return name;
    });

struct LabelCase {
    const char* name;
    QString text;
    bool on;
    QString shown;
};

class CasedLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(CasedLabelTest, OnlyAsciiLettersFollowTheState)
{
    EXPECT_EQ(CasedLabel(GetParam().text, GetParam().on), GetParam().shown);
    // toStdString gives UTF-8, so "é" arrives here as the two bytes C3 A9. They must be read as
    // one character, unlike the one-byte characters of DumpTextToQString.
    EXPECT_EQ(CasedLabel(GetParam().text.toStdString(), GetParam().on), GetParam().shown);
}

// In "été" only the 't' changes, to "éTé"; QString::toUpper would also raise the accented letters.
INSTANTIATE_TEST_SUITE_P(
    Labels, CasedLabelTest,
    testing::Values(LabelCase{"OnIsCapitals", QStringLiteral("Rm 1"), true, QStringLiteral("RM 1")},
                    LabelCase{"OffIsSmallLetters", QStringLiteral("RM 1"), false, QStringLiteral("rm 1")},
                    LabelCase{"OtherLettersStay", QString::fromUtf8("\xC3\xA9t\xC3\xA9"), true,
                              QString::fromUtf8("\xC3\xA9T\xC3\xA9")}),
    [](const testing::TestParamInfo<LabelCase>& row) { return row.param.name; });

}  // namespace

}  // namespace orvo
