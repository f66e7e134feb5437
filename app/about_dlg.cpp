// The About box on its template.
#include "about_dlg.h"

#include "about_template.h"

namespace orvo {

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(AboutTemplate(), parent) {}

}  // namespace orvo
