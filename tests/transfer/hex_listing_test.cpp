// Tests of the hexadecimal listing: the bytes it covers, the form of its lines and its file text.
#include "hex_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace orvo {

namespace {

// Checks the listing as plain text, without a dialog. ListedBytes selects the part of the image to
// show, HexListing turns those bytes into 70-character lines, and HexListingFileText joins the
// lines for the file. The tests follow that path, using short hand-made data for the form of one
// line and whole images for the line count, the last line and the file size.
DumpImage PatternedImage()
{
    DumpImage image;
    // 31 is odd, so the low byte of i * 31 + 7 runs through 256 different values before it
    // repeats.
    for (std::size_t i = 0; i < image.bytes.size(); ++i)
        image.bytes[i] = static_cast<Byte>(i * 31 + 7);
    return image;
}

TEST(ListedBytes, AreImageOffsetsFiveTo14606)
{
    const DumpImage image = PatternedImage();
    const std::span<const Byte> listed = ListedBytes(image);
    ASSERT_EQ(listed.size(), 14602u);
    // Comparing addresses shows that the span views the image itself, so the image must outlive
    // it.
    EXPECT_EQ(listed.data(), image.bytes.data() + 5);
    EXPECT_EQ(&listed.back(), &image.bytes[14606]);
}

class WholeListing : public testing::TestWithParam<Byte> {};

// 14602 bytes at 16 a line need 912 full lines and one more for the last 10. The length must stay
// 70 whatever the bytes are, since the file size depends on it.
TEST_P(WholeListing, HasNineHundredThirteenLinesOfSeventyCharacters)
{
    DumpImage image;
    image.bytes.fill(GetParam());
    const std::vector<std::string> lines = HexListing(ListedBytes(image));
    ASSERT_EQ(lines.size(), 913u);
    for (std::size_t n = 0; n < lines.size(); ++n)
        ASSERT_EQ(lines[n].size(), 70u) << "line " << n;
}

INSTANTIATE_TEST_SUITE_P(Contents, WholeListing, testing::Values(0x00, 0x20, 0x7F, 0xFF));

TEST(HexListing, ShowsDisplacementCellsAndCharacters)
{
    const std::string text = "Hello, A3 dump!";
    std::vector<Byte> data(text.begin(), text.end());
    // The text has 15 characters; this sixteenth byte fills the line, so no padding appears, and
    // it shows as a dot.
    data.push_back(0x01);
    EXPECT_EQ(
        HexListing(data),
        (std::vector<std::string>{"0000  48 65 6C 6C 6F 2C 20 41 33 20 64 75 6D 70 21 01 Hello, A3 dump!."}));
}

struct ByteCase {
    Byte value;
    const char* cell;
    char character;
};

// Readable case names for the test list.
void PrintTo(const ByteCase& c, std::ostream* os)
{
    *os << "byte " << c.cell;
}

class ListedByte : public testing::TestWithParam<ByteCase> {};

// The byte under test sits at position 5 among 'x' bytes, so its cell starts at column 6 + 15 = 21
// and its character is at column 59.
TEST_P(ListedByte, ShowsInUpperCaseHexAndAsItselfOnlyWhenPrintable)
{
    std::vector<Byte> data(16, 'x');
    data[5] = GetParam().value;
    const std::string line = HexListing(data).at(0);
    EXPECT_EQ(line.substr(6 + 5 * 3, 3), GetParam().cell);
    EXPECT_EQ(line[54 + 5], GetParam().character);
}

// The values sit on both sides of the printable range, 0x20 to 0x7E. 0x2E is a real full stop and
// looks the same as the replacement character; only its cell tells them apart.
INSTANTIATE_TEST_SUITE_P(Bytes, ListedByte,
                         testing::Values(ByteCase{0x00, "00 ", '.'}, ByteCase{0x0A, "0A ", '.'},
                                         ByteCase{0x1F, "1F ", '.'}, ByteCase{0x20, "20 ", ' '},
                                         ByteCase{0x2E, "2E ", '.'}, ByteCase{0x41, "41 ", 'A'},
                                         ByteCase{0x7E, "7E ", '~'}, ByteCase{0x7F, "7F ", '.'},
                                         ByteCase{0x80, "80 ", '.'}, ByteCase{0xE9, "E9 ", '.'},
                                         ByteCase{0xFF, "FF ", '.'}));

struct DisplacementCase {
    std::size_t line;
    const char* start;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay in the
// same namespace as the struct.
void PrintTo(const DisplacementCase& c, std::ostream* os)
{
    *os << "line " << c.line;
}

class Displacements : public testing::TestWithParam<DisplacementCase> {};

TEST_P(Displacements, CountSixteenBytesALineInFourUpperCaseDigits)
{
    // The temporary image lives until the end of this statement, long enough for HexListing to
    // build strings of its own. The span must not be kept beyond it.
    const std::vector<std::string> lines = HexListing(ListedBytes(DumpImage()));
    EXPECT_EQ(lines.at(GetParam().line).substr(0, 6), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(Lines, Displacements,
                         testing::Values(DisplacementCase{0, "0000  "}, DisplacementCase{1, "0010  "},
                                         DisplacementCase{171, "0AB0  "}, DisplacementCase{255, "0FF0  "},
                                         DisplacementCase{912, "3900  "}));

// The ten letters occupy offsets 14597 to 14606, exactly the end of the listed range.
TEST(HexListing, LastLineOfTheDumpPadsSixPositionsPastTheEnd)
{
    DumpImage image;
    const std::string tail = "abcdefghij";
    // Displacement 0x3900 is image offset 5 + 0x3900.
    std::copy(tail.begin(), tail.end(), image.bytes.begin() + 5 + 0x3900);
    const std::vector<std::string> lines = HexListing(ListedBytes(image));
    ASSERT_EQ(lines.size(), 913u);
    EXPECT_EQ(lines.back(), "3900  61 62 63 64 65 66 67 68 69 6A .. .. .. .. .. .. abcdefghij......");
}

TEST(HexListingFileText, EndsEveryLineWithCrLfAndNothingMore)
{
    const std::vector<std::string> lines = HexListing(ListedBytes(PatternedImage()));
    const std::string text = HexListingFileText(lines);
    ASSERT_EQ(text.size(), 65736u);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // Line n starts at 72 * n, 70 characters plus CR LF for each line before it.
        ASSERT_EQ(text.substr(72 * n, 70), lines[n]) << "line " << n;
        ASSERT_EQ(text.substr(72 * n + 70, 2), "\r\n") << "line " << n;
    }
    // No lines give no text at all, not a lone line end.
    EXPECT_EQ(HexListingFileText({}), "");
}

}  // namespace

}  // namespace orvo
