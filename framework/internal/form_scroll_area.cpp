// The frame's client area: the form stretches with a larger frame and scrolls in a smaller one.
#include "form_scroll_area.h"

namespace orvo {

// The area itself takes no focus: Tab goes from control to control, and each one it reaches is scrolled into
// view.
CFormScrollArea::CFormScrollArea(QWidget* view)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(view);
}

QSize CFormScrollArea::sizeHint() const
{
    return widget() == nullptr ? QScrollArea::sizeHint() : widget()->sizeHint();
}

}  // namespace orvo
