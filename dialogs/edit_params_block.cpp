// The effect parameter editor's blocks: selecting one, showing and storing it, its on/off state and its
// variant.
#include "edit_params_dlg.h"

#include "dump_text.h"
#include "resource_ids.h"
#include "template_text.h"

#include <QString>

namespace orvo {

namespace {

// A record names variants 0 to 6 at most; "+" never goes beyond the last of them.
constexpr int kLastNamedVariant = static_cast<int>(kVariantNameCount) - 1;
static_assert(kLastNamedVariant == 6);

}  // namespace

// The block button shows the short name of the block's variant, cased by its state; variant 7 shows nothing.
void CEditParamsDlg::ShowBlockCaption(int block)
{
    int variant = 0;
    const bool off = IsBlockOff(block, variant);
    SetDlgItemText(kPrmIds[block], CasedLabel(ShortName(BlockType(block), variant), !off));
}

void CEditParamsDlg::ShowVariantName(int block)
{
    int variant = 0;
    const bool off = IsBlockOff(block, variant);
    SetDlgItemText(IDC_VARIANT_NAME, CasedLabel(VariantName(BlockType(block), variant), !off));
}

// Fills the detail area: state, variant name, and in column p the value text and name of parameter p.
void CEditParamsDlg::ShowBlock(int block)
{
    int variant = 0;
    CheckDlgButton(IDC_ON_OFF, !IsBlockOff(block, variant));
    ShowVariantName(block);
    const EffectType& type = BlockType(block);
    const ParameterGroup group = BlockParameters(block);
    for (int column = 0; column < static_cast<int>(kParameterCount); ++column) {
        FormatValue(group[column], type, column, kParamValueIds[column]);
        SetDlgItemText(kParamNameIds[column], TemplateText(type.parameterNames[column]));
    }
}

// Writes the six value texts back; a text that yields no value (always for the empty type) keeps its byte.
void CEditParamsDlg::StoreBlock(int block)
{
    const EffectType& type = BlockType(block);
    const ParameterGroup group = BlockParameters(block);
    for (int column = 0; column < static_cast<int>(kParameterCount); ++column) {
        ParseValue(group[column], type, column, kParamValueIds[column]);
    }
}

void CEditParamsDlg::OnPrm(int id, Notify)
{
    if (CurrentRow() == nullptr) return;
    SelectBlock(id - IDC_PRM_A);
}

// Selecting the block already selected also stores it and rewrites its texts from the stored bytes.
void CEditParamsDlg::SelectBlock(int block)
{
    StoreBlock(m_block);
    m_block = block;
    ShowBlock(m_block);
}

// The radio button shows the state set here, whatever the button's own toggling made of the click.
void CEditParamsDlg::OnOnOff()
{
    if (CurrentRow() == nullptr) return;
    int variant = 0;
    const bool nowOn = IsBlockOff(m_block, variant);
    CheckDlgButton(IDC_ON_OFF, nowOn);
    SetBlockOff(StateByte(m_block), kWorkBlocks[m_block].half, nowOn ? 0 : 1);
    RecaseText(IDC_VARIANT_NAME, nowOn);
    RecaseText(kPrmIds[m_block], nowOn);
}

void CEditParamsDlg::RecaseText(int id, bool on)
{
    SetDlgItemText(id, CasedLabel(ShownText(id), on));
}

// The next variant, as long as the type names it.
void CEditParamsDlg::OnVariantUp()
{
    if (CurrentRow() == nullptr) return;
    int variant = 0;
    IsBlockOff(m_block, variant);
    if (variant >= kLastNamedVariant || ShortName(BlockType(m_block), variant + 1).empty()) return;
    ShowVariant(variant + 1);
}

// The previous variant down to 0; from variant 7, which has no name, this leads to variant 6.
void CEditParamsDlg::OnVariantDown()
{
    if (CurrentRow() == nullptr) return;
    int variant = 0;
    IsBlockOff(m_block, variant);
    if (variant == 0) return;
    ShowVariant(variant - 1);
}

// Only the state changes: a block keeps its parameter bytes when its variant does.
void CEditParamsDlg::ShowVariant(int variant)
{
    SetBlockVariant(StateByte(m_block), kWorkBlocks[m_block].half, variant);
    ShowBlockCaption(m_block);
    ShowVariantName(m_block);
}

}  // namespace orvo
