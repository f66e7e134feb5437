// The save-effect dialog: picks the program number, 1 to 100, to store the edited program under.
#pragma once

#include "number_step_dlg.h"

#include <QFont>

namespace orvo {

class CSaveEffectDlg : public CNumberStepDlg {
public:
    explicit CSaveEffectDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    QFont m_font;  // bold Arial for the number, made when the dialog opens
};

}  // namespace orvo
