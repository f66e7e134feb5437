// The widgets a template's controls become, each placed by its rectangle in dialog units.
#pragma once

#include "dialog_template.h"
#include "dialog_units.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QScrollBar>

class QPainter;
class QWidget;

namespace orvo {

// A check box that reports the click and leaves its state to the handler.
class CManualCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

// A vertical scroll bar used as a pair of arrows. A handler may run a modal dialog while an arrow is held;
// the release then goes to that dialog, so the bar ends its press itself and does not keep repeating.
class CArrowScrollBar : public QScrollBar {
public:
    explicit CArrowScrollBar(QWidget* parent);

    // A bar its host gave a range reports its position as a value; one left at the first range is only a
    // pair of arrows and has no value of its own to report.
    bool HasValue() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;  // with a focus frame while the bar has the focus
};

// A group box whose frame line runs through the middle of the caption's height, with the caption drawn over
// it: the frame then encloses what the template places inside it. The toolkit's style draws the line below
// the caption instead, lower than the templates mean.
class CGroupFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawEtchedFrame(QPainter& painter, const QRect& frame) const;
};

inline constexpr int kArrowBarMin = 0;  // the range a bar has before a caller sets one
inline constexpr int kArrowBarMax = 1;
inline constexpr int kIconPixels = 32;  // an icon control shows the icon at its own size

// Creates the control as a child of `parent`, with its text, style and rectangle.
QWidget* CreateControl(const ControlTemplate& control, QWidget& parent, const DialogUnits& units);

}  // namespace orvo
