// The message box: the button set and icon of a type, the application title as caption, the answer as an id.
#include "message_box.h"

#include "caption_width.h"
#include "dialog_template.h"
#include "message_box_widget.h"
#include "peer_access.h"
#include "test_seams.h"
#include "win_app.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>

namespace orvo {

namespace {

struct ButtonSet {
    MessageButtons buttons;
    QMessageBox::StandardButtons standard;
    QMessageBox::StandardButton defaultButton;
    bool mustAnswer;  // Escape and the close box do nothing; in the other sets they press Ok or Cancel
};

constexpr ButtonSet kButtonSets[] = {
    // clang-format off
    {MessageButtons::Ok,          QMessageBox::Ok,                                         QMessageBox::Ok,  false},
    {MessageButtons::YesNo,       QMessageBox::Yes | QMessageBox::No,                      QMessageBox::Yes, true},
    {MessageButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, false},
    // clang-format on
};

const ButtonSet& ButtonSetOf(MessageButtons buttons)
{
    for (const ButtonSet& set : kButtonSets) {
        if (set.buttons == buttons) return set;
    }
    return kButtonSets[0];
}

QMessageBox::Icon StandardIcon(MessageIcon icon)
{
    return icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon;
}

MessageButtons MessageButtonsOf(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
        return MessageButtons::YesNo;
    case MB_YESNOCANCEL:
        return MessageButtons::YesNoCancel;
    default:
        return MessageButtons::Ok;
    }
}

MessageIcon MessageIconOf(unsigned type)
{
    return (type & MB_NOICON) != 0 ? MessageIcon::None : MessageIcon::Warning;
}

int IdOf(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

QWidget* DefaultOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return OwnerOrMainFrame(nullptr);
}

int ShowMessageBox(const MessageBoxRequest& request)
{
    CMessageBoxWidget box(request);
    return IdOf(box.exec());
}

}  // namespace

CMessageBoxWidget::CMessageBoxWidget(const MessageBoxRequest& request)
    : QMessageBox(StandardIcon(request.icon), request.caption, request.text,
                  ButtonSetOf(request.buttons).standard, request.owner),
      m_bMustAnswer(ButtonSetOf(request.buttons).mustAnswer)
{
    setTextFormat(Qt::PlainText);
    setDefaultButton(ButtonSetOf(request.buttons).defaultButton);
    if (const CWinApp* app = CWinApp::Get()) CWinApp::Internal::ApplyDialogColors(*app, *this);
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

int AfxMessageBox(const QString& text, unsigned type, QWidget* owner)
{
    const CWinApp* app = CWinApp::Get();
    const QString caption =
        app == nullptr ? QApplication::applicationName() : CWinApp::Internal::AppTitle(*app);
    const MessageBoxRequest request{text, caption, MessageButtonsOf(type), MessageIconOf(type),
                                    owner != nullptr ? owner : DefaultOwner()};
    const MessageBoxAnswerer answerer = CurrentMessageBoxAnswerer();
    return answerer ? answerer(request) : ShowMessageBox(request);
}

}  // namespace orvo
