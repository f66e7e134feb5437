// The message box: the button set and icon of a type, the application title as caption, the answer as an id.
#include "message_box.h"

#include "dialog_template.h"
#include "frame_wnd.h"
#include "test_seams.h"
#include "win_app.h"

#include <QApplication>
#include <QMessageBox>

namespace {

struct ButtonSet {
  MessageButtons buttons;
  QMessageBox::StandardButtons standard;
  QMessageBox::StandardButton defaultButton;
};

constexpr ButtonSet kButtonSets[] = {
    {MessageButtons::Ok,          QMessageBox::Ok,                                        QMessageBox::Ok},
    {MessageButtons::OkCancel,    QMessageBox::Ok | QMessageBox::Cancel,                  QMessageBox::Ok},
    {MessageButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes},
    {MessageButtons::YesNo,       QMessageBox::Yes | QMessageBox::No,                     QMessageBox::Yes},
};

struct IconCode {
  unsigned code;
  MessageIcon icon;
  QMessageBox::Icon standard;
};

constexpr IconCode kIcons[] = {
    {MB_ICONERROR,       MessageIcon::Error,       QMessageBox::Critical},
    {MB_ICONQUESTION,    MessageIcon::Question,    QMessageBox::Question},
    {MB_ICONWARNING,     MessageIcon::Warning,     QMessageBox::Warning},
    {MB_ICONINFORMATION, MessageIcon::Information, QMessageBox::Information},
};

const ButtonSet& ButtonSetOf(MessageButtons buttons) {
  for (const ButtonSet& set : kButtonSets) {
    if (set.buttons == buttons) return set;
  }
  return kButtonSets[0];
}

QMessageBox::Icon StandardIcon(MessageIcon icon) {
  for (const IconCode& entry : kIcons) {
    if (entry.icon == icon) return entry.standard;
  }
  return QMessageBox::NoIcon;
}

int IdOf(int standardButton) {
  switch (standardButton) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
  }
}

QWidget* DefaultOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  const CWinApp* app = CWinApp::Get();
  return app == nullptr ? nullptr : app->GetMainWnd();
}

QString Caption() {
  const CWinApp* app = CWinApp::Get();
  return app == nullptr ? QApplication::applicationName() : app->GetAppTitle();
}

int ShowMessageBox(const MessageBoxRequest& request) {
  const ButtonSet& set = ButtonSetOf(request.buttons);
  QMessageBox box(StandardIcon(request.icon), request.caption, request.text, set.standard, request.owner);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(set.defaultButton);
  if (const CWinApp* app = CWinApp::Get()) app->ApplyDialogColors(box);
  return IdOf(box.exec());
}

}  // namespace

MessageButtons MessageButtonsOf(unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return MessageButtons::OkCancel;
    case MB_YESNOCANCEL: return MessageButtons::YesNoCancel;
    case MB_YESNO: return MessageButtons::YesNo;
    default: return MessageButtons::Ok;
  }
}

MessageIcon MessageIconOf(unsigned type) {
  if ((type & MB_NOICON) != 0) return MessageIcon::None;
  for (const IconCode& entry : kIcons) {
    if ((type & MB_ICONMASK) == entry.code) return entry.icon;
  }
  return MessageIcon::Warning;
}

int AfxMessageBox(const QString& text, unsigned type, QWidget* owner) {
  const MessageBoxRequest request{text, Caption(), MessageButtonsOf(type), MessageIconOf(type),
                                  owner != nullptr ? owner : DefaultOwner()};
  const MessageBoxAnswerer answerer = CurrentMessageBoxAnswerer();
  return answerer ? answerer(request) : ShowMessageBox(request);
}
