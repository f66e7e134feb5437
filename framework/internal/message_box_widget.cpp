// The message box's widget: its default button, the answers it takes and its room for the caption.
#include "message_box_widget.h"

#include "caption_width.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>

namespace orvo {

CMessageBoxWidget::CMessageBoxWidget(Icon icon, const QString& caption, const QString& text,
                                     StandardButtons buttons, QWidget* owner)
    : QMessageBox(icon, caption, text, buttons, owner),
      m_bMustAnswer(!buttons.testAnyFlags(QMessageBox::Ok | QMessageBox::Cancel))
{
    setTextFormat(Qt::PlainText);
    setDefaultButton(buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    MakeRoomForCaption();
}

// A box with a short text would be narrower than its caption needs, and the window manager would cut the
// caption short; a row of that width below the buttons widens it.
void CMessageBoxWidget::MakeRoomForCaption()
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid == nullptr) return;
    const QMargins margins = grid->contentsMargins();
    const int width = CaptionWidth(windowTitle()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

void CMessageBoxWidget::keyPressEvent(QKeyEvent* event)
{
    if (m_bMustAnswer && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void CMessageBoxWidget::closeEvent(QCloseEvent* event)
{
    if (m_bMustAnswer) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

}  // namespace orvo
