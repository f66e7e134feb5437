// The message box: the button set and icon of a type, the application title as caption, the answer as an id.
#include "message_box.h"

#include "dialog_template.h"
#include "test_seams.h"
#include "win_app.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace orvo {

namespace {

struct ButtonSet {
    MessageButtons buttons;
    QMessageBox::StandardButtons standard;
    QMessageBox::StandardButton defaultButton;
    bool mustAnswer;  // no button answers Escape or the close box
};

constexpr ButtonSet kButtonSets[] = {
    // clang-format off
    {MessageButtons::Ok,          QMessageBox::Ok,                                          QMessageBox::Ok,  false},
    {MessageButtons::OkCancel,    QMessageBox::Ok | QMessageBox::Cancel,                    QMessageBox::Ok,  false},
    {MessageButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, false},
    {MessageButtons::YesNo,       QMessageBox::Yes | QMessageBox::No,                       QMessageBox::Yes, true},
    // clang-format on
};

struct IconCode {
    unsigned code;
    MessageIcon icon;
    QMessageBox::Icon standard;
};

constexpr IconCode kIcons[] = {
    // clang-format off
    {MB_ICONERROR,       MessageIcon::Error,       QMessageBox::Critical},
    {MB_ICONQUESTION,    MessageIcon::Question,    QMessageBox::Question},
    {MB_ICONWARNING,     MessageIcon::Warning,     QMessageBox::Warning},
    {MB_ICONINFORMATION, MessageIcon::Information, QMessageBox::Information},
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
    for (const IconCode& entry : kIcons) {
        if (entry.icon == icon) return entry.standard;
    }
    return QMessageBox::NoIcon;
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
    if (const CWinApp* app = CWinApp::Get()) app->ApplyDialogColors(*this);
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

MessageButtons MessageButtonsOf(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return MessageButtons::OkCancel;
    case MB_YESNOCANCEL:
        return MessageButtons::YesNoCancel;
    case MB_YESNO:
        return MessageButtons::YesNo;
    default:
        return MessageButtons::Ok;
    }
}

MessageIcon MessageIconOf(unsigned type)
{
    if ((type & MB_NOICON) != 0) return MessageIcon::None;
    for (const IconCode& entry : kIcons) {
        if ((type & MB_ICONMASK) == entry.code) return entry.icon;
    }
    return MessageIcon::Warning;
}

int AfxMessageBox(const QString& text, unsigned type, QWidget* owner)
{
    const CWinApp* app = CWinApp::Get();
    const QString caption = app == nullptr ? QApplication::applicationName() : app->GetAppTitle();
    const MessageBoxRequest request{text, caption, MessageButtonsOf(type), MessageIconOf(type),
                                    owner != nullptr ? owner : DefaultOwner()};
    const MessageBoxAnswerer answerer = CurrentMessageBoxAnswerer();
    return answerer ? answerer(request) : ShowMessageBox(request);
}

}  // namespace orvo
