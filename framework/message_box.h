// The message box: the application title as caption, a button set and an icon (the warning icon by default).
#pragma once

#include <QMessageBox>
#include <QString>

class QCloseEvent;
class QKeyEvent;
class QWidget;
namespace orvo {

struct MessageBoxRequest;

// Button sets (low bits).
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_OKCANCEL = 0x01;
inline constexpr unsigned MB_YESNOCANCEL = 0x03;
inline constexpr unsigned MB_YESNO = 0x04;
inline constexpr unsigned MB_TYPEMASK = 0x0F;
// Icons; a call that names none shows the warning icon, MB_NOICON asks for none.
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;
inline constexpr unsigned MB_NOICON = 0x100;

enum class MessageButtons { Ok, OkCancel, YesNoCancel, YesNo };
enum class MessageIcon { None, Error, Question, Warning, Information };

MessageButtons MessageButtonsOf(unsigned type);
MessageIcon MessageIconOf(unsigned type);

// The box the user sees. A box with Yes and No but no Cancel must be answered with one of them: Escape and
// the close box do nothing there, where the toolkit would take either for No.
class CMessageBoxWidget : public QMessageBox {
public:
    explicit CMessageBoxWidget(const MessageBoxRequest& request);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_bMustAnswer;
};

// Returns IDOK, IDCANCEL, IDYES or IDNO. Tabs in the text lay out as tab stops.
int AfxMessageBox(const QString& text, unsigned type = MB_OK, QWidget* owner = nullptr);

}  // namespace orvo
