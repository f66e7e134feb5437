// The noise-threshold dialog: picks a program noise threshold of 1 to 10.
#pragma once

#include "number_step_dlg.h"

namespace orvo {

class CThresholdDlg : public CNumberStepDlg {
public:
    explicit CThresholdDlg(QWidget* parent = nullptr);
};

}  // namespace orvo
