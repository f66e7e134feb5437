// Dialog units: the template font of a dialog and the conversion of its rectangles to pixels.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>

namespace orvo {

// The named family when it is installed, else the Liberation face of the same kind (sans, serif or mono).
QString ResolveFontFamily(std::string_view family);

// The font a template names, at its point size, with the fallback above.
QFont TemplateFont(std::string_view family, int points);

// Horizontally a quarter of the average width of A-Z and a-z, vertically an eighth of the font's height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;

private:
    double m_averageWidth;
    int m_height;
};

// The dialog units of TemplateFont(family, points), measured once per font.
const DialogUnits& TemplateUnits(std::string_view family, int points);

}  // namespace orvo
