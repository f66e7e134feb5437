// The message box: the application title as caption, a button set and an icon (the warning icon by default).
#pragma once

#include <QString>

class QWidget;

namespace orvo {

// Button sets (low bits).
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_YESNOCANCEL = 0x03;
inline constexpr unsigned MB_YESNO = 0x04;
inline constexpr unsigned MB_TYPEMASK = 0x0F;
// A call that names no icon shows the warning icon; MB_NOICON asks for none.
inline constexpr unsigned MB_NOICON = 0x100;

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { None, Warning };

// Returns IDOK, IDYES, IDNO or IDCANCEL. Tabs in the text lay out as tab stops.
int AfxMessageBox(const QString& text, unsigned type = MB_OK, QWidget* owner = nullptr);

}  // namespace orvo
