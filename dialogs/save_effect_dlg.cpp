// The save-effect dialog: three digits in bold Arial between "-" (1061) and "+" (1062).
#include "save_effect_dlg.h"

#include "dump_image.h"
#include "number_templates.h"
#include "resource_ids.h"

namespace orvo {

namespace {
constexpr NumberStepSpec kSaveEffectSpec{kLastProgram,   "%03d",        IDC_SAVE_NUMBER,
                                         IDC_SAVE_MINUS, IDC_SAVE_PLUS, "Program number"};
}  // namespace

CSaveEffectDlg::CSaveEffectDlg(QWidget* parent)
    : CNumberStepDlg(SaveEffectTemplate(), kSaveEffectSpec, parent)
{
    static const MessageEntry<CSaveEffectDlg> kMessages[] = {
        {IDC_SAVE_MINUS, Notify::Clicked, &CSaveEffectDlg::OnMinus},
        {IDC_SAVE_PLUS, Notify::Clicked, &CSaveEffectDlg::OnPlus},
    };
    BindMessages(this, kMessages);
}

// The number's font keeps the control's default size; only the face and the weight change.
bool CSaveEffectDlg::OnInitDialog()
{
    m_font = GetDlgItem(IDC_SAVE_NUMBER)->font();
    m_font.setFamily(ResolveFontFamily("Arial"));
    m_font.setWeight(QFont::Bold);  // 700
    m_font.setItalic(false);
    m_font.setUnderline(false);
    m_font.setStrikeOut(false);
    SetItemFont(IDC_SAVE_NUMBER, m_font);
    return CNumberStepDlg::OnInitDialog();
}

}  // namespace orvo
