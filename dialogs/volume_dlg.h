// The volume dialog: picks a program volume of 1 to 10.
#pragma once

#include "number_step_dlg.h"

namespace orvo {

class CVolumeDlg : public CNumberStepDlg {
public:
    explicit CVolumeDlg(QWidget* parent = nullptr);
};

}  // namespace orvo
