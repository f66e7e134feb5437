// The effect parameter editor: its handler table, the whole-dialog display, the chain steps, the name and OK.
#include "edit_params_dlg.h"

#include "edit_params_template.h"
#include "effect_defaults.h"
#include "qt_text.h"
#include "resource_ids.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace orvo {

CEditParamsDlg::CEditParamsDlg(QWidget* parent) : CDialog(EditParamsTemplate(), parent)
{
    using D = CEditParamsDlg;
    static const MessageEntry<D> kMessages[] = {
        // clang-format off
        {IDC_PRM_A,          Notify::Clicked,     &D::OnPrm},
        {IDC_PRM_B,          Notify::Clicked,     &D::OnPrm},
        {IDC_PRM_C,          Notify::Clicked,     &D::OnPrm},
        {IDC_PRM_D,          Notify::Clicked,     &D::OnPrm},
        {IDC_PRM_E,          Notify::Clicked,     &D::OnPrm},
        {IDC_PRM_F,          Notify::Clicked,     &D::OnPrm},
        {IDC_ON_OFF,         Notify::Clicked,     &D::OnOnOff},
        {IDC_CHAIN_DOWN,     Notify::Clicked,     &D::OnChainDown},
        {IDC_CHAIN_UP,       Notify::Clicked,     &D::OnChainUp},
        {IDC_NAME_EDIT,      Notify::TextChanged, &D::OnNameChange},
        {IDC_VARIANT_UP,     Notify::Clicked,     &D::OnVariantUp},
        {IDC_VARIANT_DOWN,   Notify::Clicked,     &D::OnVariantDown},
        {IDC_PARAM_SCROLL_1, Notify::LineUp,      &D::OnVScroll},
        {IDC_PARAM_SCROLL_1, Notify::LineDown,    &D::OnVScroll},
        {IDC_PARAM_SCROLL_2, Notify::LineUp,      &D::OnVScroll},
        {IDC_PARAM_SCROLL_2, Notify::LineDown,    &D::OnVScroll},
        {IDC_PARAM_SCROLL_3, Notify::LineUp,      &D::OnVScroll},
        {IDC_PARAM_SCROLL_3, Notify::LineDown,    &D::OnVScroll},
        {IDC_PARAM_SCROLL_4, Notify::LineUp,      &D::OnVScroll},
        {IDC_PARAM_SCROLL_4, Notify::LineDown,    &D::OnVScroll},
        {IDC_PARAM_SCROLL_5, Notify::LineUp,      &D::OnVScroll},
        {IDC_PARAM_SCROLL_5, Notify::LineDown,    &D::OnVScroll},
        {IDC_PARAM_SCROLL_6, Notify::LineUp,      &D::OnVScroll},
        {IDC_PARAM_SCROLL_6, Notify::LineDown,    &D::OnVScroll},
        // clang-format on
    };
    BindMessages(this, kMessages);
    NameControls();
}

// The name field refuses at typing a character the name's bytes cannot hold.
bool CEditParamsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FilterText(IDC_NAME_EDIT, HasDumpBytes);
    Refresh();
    return true;
}

// Shows chain, name and the six block buttons, and selects block A; false, showing nothing, without a chain
// row.
bool CEditParamsDlg::Refresh()
{
    m_chain = m_program.Chain() - 1;
    if (CurrentRow() == nullptr) return false;
    ShowChainNumber();
    // Setting the text notifies the change, so the name field is limited from the first display on.
    SetDlgItemText(IDC_NAME_EDIT, NameToQString(m_program.Name()));
    static_assert(kPrmIds.size() == kBlockCount, "one block button per block");
    for (std::size_t block = 0; block < kBlockCount; ++block)
        ShowBlockCaption(block);
    m_block = 0;
    ShowBlock(m_block);
    return true;
}

void CEditParamsDlg::ShowChainNumber()
{
    SetShownText(IDC_CHAIN_NUMBER, QString::asprintf("%02d", m_chain + 1));
}

void CEditParamsDlg::OnNameChange()
{
    LimitText(IDC_NAME_EDIT, static_cast<int>(kNameSize));
}

void CEditParamsDlg::OnChainDown()
{
    if (CurrentRow() == nullptr) return;
    ChangeChain(m_chain == 0 ? kChainCount - 1 : m_chain - 1);
}

void CEditParamsDlg::OnChainUp()
{
    if (CurrentRow() == nullptr) return;
    ChangeChain(m_chain == kChainCount - 1 ? 0 : m_chain + 1);
}

// A new chain resets every block: default bytes of its new type, on, variant 0. Values stepped in the
// selected block but not stored are dropped with the rest, and the name field shows the stored name again.
void CEditParamsDlg::ChangeChain(int chainIndex)
{
    m_chain = chainIndex;
    m_program.SetChain(static_cast<Byte>(m_chain + 1));
    ShowChainNumber();
    for (std::size_t block = 0; block < kBlockCount; ++block) {
        LoadDefaults(BlockType(block).typeId, m_program.Parameters(block));
        m_program.SetState(block, BlockState{});
    }
    Refresh();
}

// A type without defaults (the empty type) writes nothing: the group keeps its bytes.
void CEditParamsDlg::LoadDefaults(int typeId, ParameterGroup group)
{
    if (const std::optional<ParameterBytes> defaults = DefaultParameters(typeId))
        std::copy(defaults->begin(), defaults->end(), group.begin());
}

// Without a chain row nothing was shown, so nothing shown is stored either.
void CEditParamsDlg::OnOK()
{
    if (CurrentRow() != nullptr) {
        StoreName();
        StoreBlock(m_block);
    }
    CDialog::OnOK();
}

// The name as typed, padded with blanks to seven characters; no case change. The field's filter lets in only
// characters that have a byte.
void CEditParamsDlg::StoreName()
{
    QStringToName(GetDlgItemText(IDC_NAME_EDIT), m_program.Name());
}

const ChainRow* CEditParamsDlg::CurrentRow() const
{
    return ChainTableRow(m_chain + 1);
}

const EffectType& CEditParamsDlg::BlockType(std::size_t block) const
{
    return *(*CurrentRow())[block];
}

}  // namespace orvo
