// The desktop icons show the window icon: the PNGs are its pixels scaled, the SVG paints the same pixels.
#include "app_icon.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <array>

namespace orvo {

namespace {

QImage WindowIcon()
{
    return QImage(kAppIconXpm).convertToFormat(QImage::Format_ARGB32);
}

QString IconPath(const QString& folder, const char* extension)
{
    return QStringLiteral(ORVO_ICON_DIR "/%1/apps/" ORVO_APP_ID ".%2").arg(folder, QLatin1String(extension));
}

QImage PngIcon(int size)
{
    return QImage(IconPath(QStringLiteral("%1x%1").arg(size), "png"), "PNG")
        .convertToFormat(QImage::Format_ARGB32);
}

// A transparent pixel may carry any colour.
bool SamePixel(QRgb a, QRgb b)
{
    return (qAlpha(a) == 0 && qAlpha(b) == 0) || a == b;
}

// The mean of each channel, weighted by opacity: what a small icon keeps of the picture.
std::array<double, 4> MeanColour(const QImage& image)
{
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::array<double, 4> sum{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = premultiplied.pixel(x, y);
            sum[0] += qRed(pixel), sum[1] += qGreen(pixel), sum[2] += qBlue(pixel), sum[3] += qAlpha(pixel);
        }
    for (double& channel : sum)
        channel /= image.width() * image.height();
    return sum;
}

class SharpIcon : public testing::TestWithParam<int> {};

// Sizes that are whole multiples of the drawn icon repeat each of its pixels as a square, unblurred.
TEST_P(SharpIcon, RepeatsEachWindowIconPixelAsASquare)
{
    const int size = GetParam();
    const QImage icon = WindowIcon();
    const QImage png = PngIcon(size);
    ASSERT_EQ(png.size(), QSize(size, size));
    const int factor = size / kAppIconSize;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ASSERT_TRUE(SamePixel(png.pixel(x, y), icon.pixel(x / factor, y / factor)))
                << "pixel " << x << "," << y << " of the " << size << " icon";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SharpIcon, testing::Values(32, 64, 128, 256));

class SmallIcon : public testing::TestWithParam<int> {};

TEST_P(SmallIcon, KeepsTheWindowIconsColoursOnAverage)
{
    const int size = GetParam();
    const QImage png = PngIcon(size);
    ASSERT_EQ(png.size(), QSize(size, size));
    const std::array<double, 4> expected = MeanColour(WindowIcon());
    const std::array<double, 4> actual = MeanColour(png);
    constexpr double kTolerance = 6;  // of 255: averaging down rounds each pixel
    for (std::size_t channel = 0; channel < expected.size(); ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], kTolerance) << "channel " << channel;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallIcon, testing::Values(16, 22, 24));

// The SVG is read back by its own rule (one filled rectangle per run) and compared pixel by pixel.
TEST(ScalableIcon, PaintsTheWindowIconPixels)
{
    QFile file(IconPath(QStringLiteral("scalable"), "svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 32 32\"")));
    QImage painted(kAppIconSize, kAppIconSize, QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    static const QRegularExpression rect(QStringLiteral(
        "<rect x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" height=\"1\" fill=\"(#[0-9a-f]{6})\"/>"));
    for (const QRegularExpressionMatch& match : rect.globalMatch(svg)) {
        const int x = match.captured(1).toInt(), y = match.captured(2).toInt();
        for (int i = 0; i < match.captured(3).toInt(); ++i)
            painted.setPixel(x + i, y, QColor(match.captured(4)).rgba());
    }
    const QImage icon = WindowIcon();
    for (int y = 0; y < kAppIconSize; ++y)
        for (int x = 0; x < kAppIconSize; ++x)
            ASSERT_TRUE(SamePixel(painted.pixel(x, y), icon.pixel(x, y))) << "pixel " << x << "," << y;
}

}  // namespace

}  // namespace orvo
