// The About box: the application icon, one line of text and OK.
#pragma once

#include "dialog.h"

class QWidget;

namespace orvo {

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace orvo
