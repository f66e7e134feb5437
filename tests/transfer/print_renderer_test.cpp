// Tests of the page renderer: where a page's lines land on the device, drawn with the painter's font.
#include "page_layout.h"
#include "print_job.h"
#include "print_renderer.h"
#include "program_layout.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <ostream>

namespace orvo {

namespace {

constexpr int kPageWidth = 900;
constexpr int kPageLines = 70;  // the page is this many character heights tall
constexpr int kChainWithoutBlocks = 50;

// Programs 1 to 7 on chains 1 to 7, all blocks on; program 3 on a chain above 20 when asked.
DumpImage SampleImage(bool program3WithoutBlocks)
{
    DumpImage image;
    for (int n = 1; n <= 7; ++n) {
        const auto record = ProgramRecordAt(image, n);
        record[kChainByte] = static_cast<Byte>(n);
        record[kVolumeByte] = static_cast<Byte>(90 + n);
        record[kThresholdByte] = static_cast<Byte>(n);
        const char name[] = "Sample";
        std::copy(name, name + 6, record.begin() + kNameOffset);
        for (std::size_t i = kParameterOffset; i < kProgramSize; ++i)
            record[i] = static_cast<Byte>(i);
    }
    if (program3WithoutBlocks) ProgramRecordAt(image, 3)[kChainByte] = kChainWithoutBlocks;
    return image;
}

struct Ink {
    int top = -1;     // first row with a non-white pixel, -1 when the page is blank
    int bottom = -1;  // last such row
    int left = -1;    // first such column
};

Ink FindInk(const QImage& page)
{
    Ink ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) == qRgb(255, 255, 255)) continue;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            if (ink.left < 0 || x < ink.left) ink.left = x;
        }
    }
    return ink;
}

bool HasInkInBand(const QImage& page, int top, int bottom)
{
    for (int y = top; y < bottom && y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

struct PageCase {
    const char* name;
    bool loaded;
    bool program3WithoutBlocks;
    int from, to, page;
    int lastLine;  // in character heights: the top of the page's last line
};

// Names the case in test output.
void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

class PrintProgramPageTest : public testing::TestWithParam<PageCase> {};

TEST_P(PrintProgramPageTest, DrawsEachLineBelowItsTopLeftCorner)
{
    const PageCase& c = GetParam();
    QImage page(kPageWidth, 1, QImage::Format_RGB32);
    const QFont font = PrinterFont();
    const QFontMetrics metrics(font, &page);
    const int h = metrics.ascent() + metrics.descent();
    const int w = metrics.maxWidth();
    page = QImage(kPageWidth, kPageLines * h, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setFont(font);
        PrintProgramPage(painter, SampleImage(c.program3WithoutBlocks), c.loaded, MakePageTable(c.from, c.to),
                         c.page);
    }
    const Ink ink = FindInk(page);
    ASSERT_GE(ink.top, 0) << "blank page";
    // The header's top edge is at 2h: drawing at the baseline instead would put ink above it.
    EXPECT_GE(ink.top, 2 * h);
    EXPECT_LT(ink.top, 3 * h);
    EXPECT_GE(ink.left, 2 * w);
    EXPECT_TRUE(HasInkInBand(page, c.lastLine * h, (c.lastLine + 1) * h));
    EXPECT_LT(ink.bottom, (c.lastLine + 1) * h);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, PrintProgramPageTest,
                         testing::Values(
                             //       name                    loaded  chain>20  from to page  last line
                             PageCase{"FivePrograms",          true,  false,     1,  5,  1,   61},
                             PageCase{"SecondPageOfTwo",       true,  false,     1,  7,  2,   25},
                             PageCase{"ChainWithoutBlocks",    true,  true,      3,  3,  1,    7},
                             PageCase{"HeaderOnlyWithoutDump", false, false,     1,  5,  1,    2}),
                         [](const testing::TestParamInfo<PageCase>& row) { return row.param.name; });
// clang-format on

}  // namespace

}  // namespace orvo
