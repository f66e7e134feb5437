// The print range dialog: the first and last program of a print or preview job.
#pragma once

#include "dialog.h"

class QWidget;

namespace orvo {

class CProgramPrintDlg : public CDialog {
public:
    explicit CProgramPrintDlg(QWidget* parent = nullptr);

    int m_nFrom = 0;
    int m_nTo = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;  // stays open while the first field holds no number or 0
};

}  // namespace orvo
