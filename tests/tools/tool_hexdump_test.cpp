// Tests of `orvo-tool hexdump`: the listing text, written to stdout or to a file, and the leading bytes in
// it.
#include "hex_listing.h"
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace orvo {

namespace {

void FillCounting(DumpImage& image)
{
    for (std::size_t i = 0; i < image.bytes.size(); ++i)
        image.bytes[i] = static_cast<Byte>(i);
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
    const ToolRun optionFirst =
        RunToolWith({"hexdump", "-o", folder.File("HEX2.TXT"), folder.File("dump.syx")});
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

}  // namespace orvo
