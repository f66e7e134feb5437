// Tests of `orvo-tool hexdump`: the listing text, written to stdout or to a file, and the leading bytes in it.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "hex_listing.h"
#include "listing_text.h"
#include "tool_test_support.h"

namespace {

struct ImageCase {
    const char* label;
    std::function<void(DumpImage&)> fill;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.label; }

void FillCounting(DumpImage& image)
{
    for (std::size_t i = 0; i < image.bytes.size(); ++i) image.bytes[i] = static_cast<Byte>(i);
}

void FillRandom(DumpImage& image)
{
    std::mt19937 random(20240611);
    for (Byte& b : image.bytes) b = static_cast<Byte>(random());
}

// The edges of the character column: 1F and 7F are dots, 20 and 7E show as themselves.
void FillPrintableEdges(DumpImage& image)
{
    const Byte edges[] = {0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xFF, 0x00, '.'};
    for (std::size_t i = 0; i < image.bytes.size(); ++i) image.bytes[i] = edges[i % sizeof edges];
}

class ListingText : public testing::TestWithParam<ImageCase> {};

// The tool writes the listing straight into a buffer; it must match the editor's listing byte for byte.
TEST_P(ListingText, IsTheEditorsHexDumpFileText)
{
    DumpImage image;
    GetParam().fill(image);
    EXPECT_EQ(HexListingText(image), HexListingFileText(HexListing(ListedBytes(image))));
}

INSTANTIATE_TEST_SUITE_P(Images, ListingText, testing::Values(
    ImageCase{"empty dump",       [](DumpImage&) {}},
    ImageCase{"counting bytes",   FillCounting},
    ImageCase{"random bytes",     FillRandom},
    ImageCase{"printable edges",  FillPrintableEdges},
    ImageCase{"all FF",           [](DumpImage& image) { image.bytes.fill(0xFF); }}));

TEST(ListingText, HasTheFixedLengthAndLastLineOfTheListing)
{
    DumpImage image;
    image.bytes.fill(0x41);
    const std::string text = HexListingText(image);
    ASSERT_EQ(text.size(), 65736u);  // 913 lines of 70 characters and CR LF
    const std::string last = text.substr(912 * 72);
    EXPECT_EQ(last, "3900  41 41 41 41 41 41 41 41 41 41 .. .. .. .. .. .. AAAAAAAAAA......\r\n");
}

TEST(HexdumpCommand, WritesTheSameTextToStdoutAndToOut)
{
    TempFolder folder;
    DumpImage image;
    FillCounting(image);
    image.bytes[0] = 0xF0;
    WriteBytes(folder.File("dump.syx"), DumpFileBytes(image));
    const ToolRun shown = RunToolWith({"hexdump", folder.File("dump.syx")});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const ToolRun written = RunToolWith({"hexdump", folder.File("dump.syx"), "-o", folder.File("HEX.TXT")});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    const Bytes file = ReadBytes(folder.File("HEX.TXT"));
    EXPECT_EQ(std::string(file.begin(), file.end()), shown.out);
    const ToolRun optionFirst = RunToolWith({"hexdump", "-o", folder.File("HEX2.TXT"), folder.File("dump.syx")});
    ASSERT_EQ(optionFirst.status, 0) << optionFirst.err;
    EXPECT_EQ(ReadBytes(folder.File("HEX2.TXT")), file);
}

// The listing ends with the end byte and the first five bytes of the leading area: the leading bytes
// of the file and the F0 that ended them.
TEST(HexdumpCommand, EndsWithTheEndByteAndTheLeadingBytes)
{
    TempFolder folder;
    DumpImage image;
    WriteBytes(folder.File("dump.syx"), DumpFileBytes(image, "ABC"));
    const ToolRun run = RunToolWith({"hexdump", folder.File("dump.syx")});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out.size(), 65736u);
    EXPECT_EQ(run.out.substr(912 * 72),
              "3900  00 00 00 00 F7 41 42 43 F0 00 .. .. .. .. .. .. .....ABC........\r\n");
}

}  // namespace
