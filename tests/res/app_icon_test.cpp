// The application icon is an XPM image that an XPM reader accepts: header, colours and pixel rows agree.
#include "app_icon.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace orvo {

namespace {

struct XpmHeader {
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
};

XpmHeader ReadHeader(const char* line)
{
    XpmHeader header;
    std::istringstream in(line);
    in >> header.width >> header.height >> header.colours >> header.charsPerPixel;
    return header;
}

TEST(AppIcon, DeclaresItsSizeAndColoursInTheHeader)
{
    const XpmHeader header = ReadHeader(kAppIconXpm[0]);
    EXPECT_EQ(header.width, kAppIconSize);
    EXPECT_EQ(header.height, kAppIconSize);
    EXPECT_EQ(header.colours, kAppIconColourCount);
    EXPECT_EQ(header.charsPerPixel, 1);
}

// A reader rejects the whole image when a row is short or a pixel names an undefined colour.
TEST(AppIcon, PaintsEveryPixelWithADefinedColourAndUsesEachColour)
{
    std::map<char, std::string> colours;
    for (int i = 1; i <= kAppIconColourCount; ++i) {
        const std::string_view line = kAppIconXpm[i];
        ASSERT_GE(line.size(), 5u) << line;
        EXPECT_EQ(line.substr(1, 3), " c ") << line;
        EXPECT_TRUE(colours.emplace(line[0], std::string(line.substr(4))).second)
            << "colour '" << line[0] << "' twice";
    }
    std::set<char> used;
    for (int row = 0; row < kAppIconSize; ++row) {
        const std::string_view pixels = kAppIconXpm[1 + kAppIconColourCount + row];
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kAppIconSize)) << "row " << row;
        for (char pixel : pixels) {
            EXPECT_TRUE(colours.count(pixel)) << "row " << row << " pixel '" << pixel << "'";
            used.insert(pixel);
        }
    }
    EXPECT_EQ(used.size(), colours.size()) << "a declared colour paints no pixel";
}

}  // namespace

}  // namespace orvo
