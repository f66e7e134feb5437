// The message box: the button set and icon of a type, the application title as caption, the answer as an id.
#include "message_box.h"

#include "dialog_template.h"
#include "message_box_widget.h"
#include "peer_access.h"
#include "test_seams.h"
#include "win_app.h"

#include <QApplication>

namespace orvo {

namespace {

// Turns the packed type bits of a call into a request with caption, button set, icon and owner,
// then gets one answer to it. An installed answerer takes the request and its result is returned
// unchanged; otherwise a modal box is built from the same request and the pressed button is mapped
// back to an id. With no application object, the caption falls back to Qt's application name and
// no dialog colors are applied.
struct ButtonSet {
    MessageButtons buttons;
    QMessageBox::StandardButtons standard;
};

constexpr ButtonSet kButtonSets[] = {
    // clang-format off
    {MessageButtons::Ok,          QMessageBox::Ok},
    {MessageButtons::YesNo,       QMessageBox::Yes | QMessageBox::No},
    {MessageButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    // clang-format on
};

QMessageBox::StandardButtons StandardButtons(MessageButtons buttons)
{
    for (const ButtonSet& set : kButtonSets) {
        if (set.buttons == buttons) return set.standard;
    }
    // A set without a row gets the first one, so Ok has to stay at the top of the table.
    return kButtonSets[0].standard;
}

QMessageBox::Icon StandardIcon(MessageIcon icon)
{
    return icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon;
}

MessageButtons MessageButtonsOf(unsigned type)
{
    // The mask drops the icon flag before the comparison: 0x104 & 0x0F is 0x04, which gives YesNo.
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
        // Cancel and every result without a case of its own count as a refusal, not as consent.
        return IDCANCEL;
    }
}

QWidget* DefaultOwner()
{
    // A modal dialog comes before the main frame, so that a box raised from inside it is owned by
    // that dialog.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return OwnerOrMainFrame(nullptr);
}

int ShowMessageBox(const MessageBoxRequest& request)
{
    CMessageBoxWidget box(StandardIcon(request.icon), request.caption, request.text,
                          StandardButtons(request.buttons), request.owner);
    if (const CWinApp* app = CWinApp::Get()) CWinApp::Internal::ApplyDialogColors(*app, box);
    return IdOf(box.exec());
}

}  // namespace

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
