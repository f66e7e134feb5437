// Tests of the Windows-1252 conversion: every byte converts back to itself, and known characters map.
#include "text_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks the Windows-1252 conversion in both directions. All 256 byte values must survive decoding
// and encoding and decode to 256 different characters; a table then pins down chosen pairs, and
// characters outside the code page must turn into question marks.
TEST(TextCodecTest, EveryByteConvertsBackToItself) {
  std::vector<std::uint8_t> all;
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
  // end.
  for (int byte = 0; byte <= 0xFF; ++byte) all.push_back(static_cast<std::uint8_t>(byte));
  const QString text = DecodeWindows1252(all);
  // One character for each byte, the zero byte included: it must not end the text early.
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(EncodeWindows1252(text), all);
  for (int i = 0; i < text.size(); ++i) {
    for (int j = i + 1; j < text.size(); ++j) ASSERT_NE(text[i], text[j]) << i << " and " << j;  // one character each
  }
}

struct CharCase {
  std::string name;
  std::uint8_t byte;
  char16_t unicode;
};

class KnownCharTest : public testing::TestWithParam<CharCase> {};

TEST_P(KnownCharTest, MapsBothWays) {
  EXPECT_EQ(CharFromWindows1252(GetParam().byte).unicode(), GetParam().unicode);
  EXPECT_EQ(CharToWindows1252(QChar(GetParam().unicode)), GetParam().byte);
}

// Byte 0x81 has no character assigned in Windows-1252. It maps to U+0081, so it still converts
// back to itself, while 0x80 to 0x9F otherwise hold characters such as the euro sign at U+20AC.
INSTANTIATE_TEST_SUITE_P(
    Characters, KnownCharTest,
    testing::Values(CharCase{"Letter", 0x41, u'A'}, CharCase{"Blank", 0x20, u' '}, CharCase{"Zero", 0x00, 0x0000},
                    CharCase{"Euro", 0x80, 0x20AC}, CharCase{"Ellipsis", 0x85, 0x2026}, CharCase{"CapitalYDiaeresis", 0x9F, 0x0178},
                    CharCase{"UndefinedByte", 0x81, 0x0081}, CharCase{"NoBreakSpace", 0xA0, 0x00A0},
                    CharCase{"EAcute", 0xE9, 0x00E9}, CharCase{"YDiaeresis", 0xFF, 0x00FF}),
    [](const testing::TestParamInfo<CharCase>& info) { return info.param.name; });

TEST(TextCodecTest, CharacterWithoutAByteBecomesAQuestionMark) {
  EXPECT_EQ(CharToWindows1252(QChar(0x4E2D)), static_cast<std::uint8_t>('?'));
  EXPECT_EQ(CharToWindows1252(QChar(0x0080)), static_cast<std::uint8_t>('?'));  // 0x80 is the euro sign, not U+0080
}

}  // namespace
