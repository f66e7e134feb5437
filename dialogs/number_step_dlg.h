// The shape the small number dialogs share: a number between "-" and "+" that wraps at the ends of its range.
#pragma once

#include "dialog.h"

#include <QWidget>

namespace orvo {

// How one dialog shows its number: the range's top, the format, the number control's id, and the buttons a
// listener hears as "<quantity> down" and "<quantity> up", described by the number.
struct NumberStepSpec {
    int top;               // the range is 1 to top
    const char* format;    // printf-style, one int
    int numberId;          // the static that shows the number
    int minusId;           // the "-" button
    int plusId;            // the "+" button
    const char* quantity;  // what the number is, as a listener hears it
};

class CNumberStepDlg : public CDialog {
public:
    int m_nValue = 0;  // the number shown; set before the run, read after OK

protected:
    CNumberStepDlg(const DialogTemplate& dialogTemplate, const NumberStepSpec& spec, QWidget* parent);

    bool OnInitDialog() override;
    void OnMinus();
    void OnPlus();
    // Writes m_nValue into the number control in the dialog's format.
    void UpdateNumber();

private:
    NumberStepSpec m_spec;
};

}  // namespace orvo
