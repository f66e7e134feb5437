// The frame's client area: the form view at least at its own size, with scroll bars when the frame is
// smaller.
#pragma once

#include <QScrollArea>

namespace orvo {

class CFormScrollArea : public QScrollArea {
public:
    // Takes the form view, which it holds as any widget.
    explicit CFormScrollArea(QWidget* view);

    // The form's own size, so that the frame opens showing the whole form.
    QSize sizeHint() const override;
};

}  // namespace orvo
