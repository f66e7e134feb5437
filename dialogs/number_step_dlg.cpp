// The shared number step: "-" and "+" move the number by one and wrap around at 1 and at the top.
#include "number_step_dlg.h"

#include <QString>

namespace orvo {

CNumberStepDlg::CNumberStepDlg(const DialogTemplate& dialogTemplate, const NumberStepSpec& spec,
                               QWidget* parent)
    : CDialog(dialogTemplate, parent), m_spec(spec)
{
    const QString quantity = QString::fromLatin1(m_spec.quantity);
    SetAccessibleName(m_spec.minusId, quantity + QStringLiteral(" down"));
    SetAccessibleName(m_spec.plusId, quantity + QStringLiteral(" up"));
}

bool CNumberStepDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateNumber();
    return true;
}

// Below 1 the number becomes the top; compared before subtracting so that no value can overflow.
void CNumberStepDlg::OnMinus()
{
    m_nValue = m_nValue < 2 ? m_spec.top : m_nValue - 1;
    UpdateNumber();
}

// Above the top the number becomes 1; a starting value above the range thus also goes to 1.
void CNumberStepDlg::OnPlus()
{
    m_nValue = m_nValue >= m_spec.top ? 1 : m_nValue + 1;
    UpdateNumber();
}

void CNumberStepDlg::UpdateNumber()
{
    const QString number = QString::asprintf(m_spec.format, m_nValue);
    SetDlgItemText(m_spec.numberId, number);
    SetAccessibleDescription(m_spec.minusId, number);
    SetAccessibleDescription(m_spec.plusId, number);
}

}  // namespace orvo
