// The print range dialog: the first and last program of a print or preview job.
#include "program_print_dlg.h"

#include "resource_ids.h"
#include "transfer_templates.h"

#include <QString>

namespace orvo {

namespace {

// A signed decimal whole number, blanks around it allowed; 0 when the field holds none.
int ReadWholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

CProgramPrintDlg::CProgramPrintDlg(QWidget* parent) : CDialog(ProgramPrintTemplate(), parent) {}

bool CProgramPrintDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PRINT_FROM, QString::number(m_nFrom));
    SetDlgItemText(IDC_PRINT_TO, QString::number(m_nTo));
    return true;
}

void CProgramPrintDlg::OnOK()
{
    m_nFrom = ReadWholeNumber(GetDlgItemText(IDC_PRINT_FROM));
    m_nTo = ReadWholeNumber(GetDlgItemText(IDC_PRINT_TO));
    if (m_nFrom != 0) CDialog::OnOK();
}

}  // namespace orvo
