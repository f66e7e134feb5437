// Build-time tool: writes the desktop icons (PNG at each size, and an SVG) from the window icon's pixels.
// make_icons NAME DIR SIZE... writes DIR/<SIZE>x<SIZE>/apps/NAME.png for each SIZE and
// DIR/scalable/apps/NAME.svg.
#include "app_icon.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace orvo {

namespace {

constexpr int kLargestPng = 1024;
constexpr int kDecimalBase = 10;

// Whole multiples of the drawn size keep the pixels sharp; smaller sizes are averaged down.
QImage ScaledIcon(const QImage& icon, int size)
{
    const Qt::TransformationMode mode =
        size % kAppIconSize == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, mode);
}

bool WritePngs(const QImage& icon, const QString& name, const QString& dir, const std::vector<int>& sizes)
{
    for (const int size : sizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(dir).arg(size);
        if (!QDir().mkpath(folder)) return false;
        if (!ScaledIcon(icon, size).save(folder + u'/' + name + QStringLiteral(".png"), "PNG")) return false;
    }
    return true;
}

// One rectangle for each run of equal pixels in a row; transparent pixels are left out.
void WriteSvgRow(QTextStream& out, const QImage& icon, int y)
{
    int x = 0;
    while (x < icon.width()) {
        const QRgb colour = icon.pixel(x, y);
        int end = x + 1;
        while (end < icon.width() && icon.pixel(end, y) == colour)
            ++end;
        if (qAlpha(colour) != 0)
            out << QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                       .arg(x)
                       .arg(y)
                       .arg(end - x)
                       .arg(QColor(colour).name());
        x = end;
    }
}

bool WriteSvg(const QImage& icon, const QString& name, const QString& dir)
{
    const QString folder = dir + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(folder)) return false;
    QFile file(folder + u'/' + name + QStringLiteral(".svg"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&file);
    out << QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 %1 %1\" shape-rendering=\"crispEdges\">\n")
               .arg(kAppIconSize);
    for (int y = 0; y < icon.height(); ++y)
        WriteSvgRow(out, icon, y);
    out << "</svg>\n";
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

// The sizes of the PNGs, each a whole number of pixels from 1 to kLargestPng; empty when one is not.
std::vector<int> ReadSizes(int count, char* texts[])
{
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        const long size = std::strtol(texts[i], &end, kDecimalBase);
        if (*end != '\0' || size < 1 || size > kLargestPng) return {};
        sizes.push_back(static_cast<int>(size));
    }
    return sizes;
}

}  // namespace

}  // namespace orvo

int main(int argc, char* argv[])
{
    constexpr int kFirstSize = 3;
    const std::vector<int> sizes =
        argc > kFirstSize ? orvo::ReadSizes(argc - kFirstSize, argv + kFirstSize) : std::vector<int>();
    if (sizes.empty()) {
        std::fprintf(stderr, "usage: make_icons NAME DIR SIZE...\n");
        return 2;
    }
    const QImage icon = QImage(orvo::kAppIconXpm).convertToFormat(QImage::Format_ARGB32);
    const QString name = QString::fromLocal8Bit(argv[1]);
    const QString dir = QString::fromLocal8Bit(argv[2]);
    if (icon.isNull() || !orvo::WritePngs(icon, name, dir, sizes) || !orvo::WriteSvg(icon, name, dir)) {
        std::fprintf(stderr, "make_icons: cannot write the icons to %s\n", argv[2]);
        return 1;
    }
    return 0;
}
