// Tests of dialog units: the font fallback, and control and dialog geometry from the template font's metrics.
#include "dialog_units.h"
#include "form_view.h"
#include "sample_dialog.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace orvo {

namespace {

// A face name as a template gives it, and what it must resolve to on a machine without that face.
struct FallbackCase {
    std::string requested;
    QString fallback;  // the face used when the requested one is not installed
};

class FontFallbackTest : public testing::TestWithParam<FallbackCase> {};

// The expected face depends on the machine: a requested face that is installed must be kept, and
// only a missing one is replaced. The test thus passes with or without the original fonts.
TEST_P(FontFallbackTest, UsesTheNamedFaceOrOneOfTheSameKind)
{
    const QString requested = QString::fromStdString(GetParam().requested);
    const bool installed = QFontDatabase::families().contains(requested, Qt::CaseInsensitive);
    EXPECT_EQ(ResolveFontFamily(GetParam().requested), installed ? requested : GetParam().fallback);
}

// The replacement keeps the kind of face: fixed pitch for fixed pitch, serif for serif. An unknown
// name gets the sans serif face, and "Liberation Mono" must come out as itself either way.
INSTANTIATE_TEST_SUITE_P(Families, FontFallbackTest,
                         testing::Values(FallbackCase{"MS Sans Serif", "Liberation Sans"},
                                         FallbackCase{"Courier New", "Liberation Mono"},
                                         FallbackCase{"Arial", "Liberation Sans"},
                                         FallbackCase{"Times New Roman", "Liberation Serif"},
                                         FallbackCase{"Lucida Console", "Liberation Mono"},
                                         FallbackCase{"Liberation Mono", "Liberation Mono"},
                                         FallbackCase{"No Such Face", "Liberation Sans"}));

// The rule, from the font's metrics: a quarter of the mean width of the 52 letters, an eighth of the height.
struct Rule {
    // Kept as a fraction; rounding it here would multiply the error by the number of units in X.
    double averageWidth;
    int height;

    // Works out the metrics apart from DialogUnits, so that the tests compare two separate
    // calculations.
    explicit Rule(const QFont& font)
    {
        const QFontMetrics metrics(font);
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        averageWidth = metrics.horizontalAdvance(letters) / 52.0;
        height = metrics.height();
    }
    // Rounds once, at the end: with a mean width of 6.5, 30 units give 48.75 and so 49 pixels.
    int X(int units) const { return static_cast<int>(std::lround(units * averageWidth / 4)); }
    // The divisor 8.0 keeps the fraction: with a height of 13, 20 units give 32.5, which rounds to
    // 33, where whole-number division would give 32.
    int Y(int units) const { return static_cast<int>(std::lround(units * height / 8.0)); }
};

// Eight vertical units cancel the divisor and give the line height exactly. Four horizontal units
// give the mean letter width, rounded to a pixel.
TEST(DialogUnitsTest, FourUnitsAreOneAverageLetterAndEightUnitsOneLine)
{
    const QFont font = TemplateFont("MS Sans Serif", 8);
    const DialogUnits units(font);
    const QFontMetrics metrics(font);
    const Rule rule(font);
    EXPECT_EQ(units.ToPixelsY(8), metrics.height());
    EXPECT_EQ(units.ToPixelsX(4), static_cast<int>(std::lround(rule.averageWidth)));
    EXPECT_EQ(units.ToPixelsX(0), 0);
    EXPECT_GT(rule.averageWidth, metrics.horizontalAdvance(u'i'));  // a mean, not the narrowest letter
    EXPECT_LT(rule.averageWidth, metrics.horizontalAdvance(u'W'));
}

TEST(DialogUnitsTest, EveryControlTakesItsRectangleFromTheTemplateFont)
{
    CSampleDlg dialog;
    const Rule rule(TemplateFont("MS Sans Serif", 8));
    for (const ControlTemplate& control : SampleTemplate().controls) {
        // Labels share this id, so looking it up could not tell which of them is meant.
        if (control.id == IDC_STATIC) continue;
        SCOPED_TRACE(control.id);
        // Each of the four values is rounded by itself, so the right edge is X(x) + X(cx), not X(x
        // + cx). With a mean width of 6, X(1) + X(1) is 4 but X(2) is 3.
        const QRect expected(rule.X(control.x), rule.Y(control.y), rule.X(control.cx), rule.Y(control.cy));
        EXPECT_EQ(dialog.GetDlgItem(control.id)->geometry(), expected);
    }
    // Equality holds only for a dialog that need not be widened for its caption.
    EXPECT_EQ(dialog.size(), QSize(rule.X(SampleTemplate().cx), rule.Y(SampleTemplate().cy)));
}

TEST(DialogUnitsTest, DialogUsesTheTemplateFontAndCaption)
{
    CSampleDlg dialog;
    EXPECT_EQ(dialog.font().family(), ResolveFontFamily("MS Sans Serif"));
    EXPECT_EQ(dialog.font().pointSize(), 8);
    // The edit control must show the template's face too, not the application's.
    EXPECT_EQ(dialog.GetDlgItem(kEditId)->font().family(), ResolveFontFamily("MS Sans Serif"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sample"));
}

TEST(DialogUnitsTest, FormViewAsksForItsTemplateSizeOrWithoutOneForItsControlsAndAMarginOfFourUnits)
{
    const Rule rule(TemplateFont("MS Sans Serif", 8));
    // The template size must win over the contents: the one control ends at 36 by 28 units, far
    // inside 300 by 100.
    const DialogTemplate sized{
        101, "", "MS Sans Serif", 8, 0, 0, 300, 100, {{1, ControlKind::Static, "", 19, 16, 17, 12}}};
    EXPECT_EQ(CFormView(sized).sizeHint(), QSize(rule.X(300), rule.Y(100)));
    // With a size of 0 by 0 the controls decide. Their right edges are 24, 70 and 18 units and
    // their bottoms 14, 34 and 48, so the hint is 70 + 4 by 48 + 4 units. Different controls set
    // the width and the height, so both edges must be searched over the whole list.
    const DialogTemplate sizeless{102,
                                  "",
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  0,
                                  0,
                                  {{1, ControlKind::Static, "", 4, 4, 20, 10},
                                   {2, ControlKind::PushButton, "OK", 30, 20, 40, 14},
                                   {3, ControlKind::CheckBox, "", 10, 40, 8, 8}}};
    // The button reaches farthest right and the check box farthest down.
    EXPECT_EQ(CFormView(sizeless).sizeHint(),
              QSize(rule.X(30) + rule.X(40) + rule.X(4), rule.Y(40) + rule.Y(8) + rule.Y(4)));
}

// Guards against units measured once with one font and reused for all templates: this template has
// another face and size than the sample.
TEST(DialogUnitsTest, FixedPitchTemplateMeasuresWithItsOwnFont)
{
    const DialogTemplate fixed{
        300, "Listing", "Courier New",
        10,  0,         0,
        100, 50,        {{1, ControlKind::ListBox, "", 4, 16, 96, 24, ControlStyle::MultipleSel}}};
    CDialog dialog(fixed);
    const Rule rule(TemplateFont("Courier New", 10));
    EXPECT_EQ(dialog.GetDlgItem(1)->geometry(), QRect(rule.X(4), rule.Y(16), rule.X(96), rule.Y(24)));
    // Equal widths for the narrowest and widest letters show that the control really got a
    // fixed-pitch face, be it the named one or its replacement.
    EXPECT_TRUE(QFontMetrics(dialog.GetDlgItem(1)->font()).horizontalAdvance(u'i') ==
                QFontMetrics(dialog.GetDlgItem(1)->font()).horizontalAdvance(u'W'));
}

}  // namespace

}  // namespace orvo
