// The effect parameter editor's blocks: selecting one, showing and storing it, its on/off state and its
// variant.
#include "edit_params_dlg.h"
#include "qt_text.h"
#include "resource_ids.h"
#include "template_text.h"

#include <QString>

namespace orvo {

// The block button shows the short name of the block's variant, cased by its state; variant 7 shows nothing.
void CEditParamsDlg::ShowBlockCaption(std::size_t block)
{
    const BlockState state = m_program.StateOf(block);
    SetShownText(kPrmIds[block], CasedLabel(ShortName(BlockType(block), state.variant), state.on));
}

void CEditParamsDlg::ShowVariantName(std::size_t block)
{
    const BlockState state = m_program.StateOf(block);
    SetShownText(IDC_VARIANT_NAME, CasedLabel(VariantName(BlockType(block), state.variant), state.on));
}

// Fills the detail area: state, variant name, and in column p the value text and name of parameter p.
void CEditParamsDlg::ShowBlock(std::size_t block)
{
    CheckDlgButton(IDC_ON_OFF, m_program.IsOn(block));
    ShowVariantName(block);
    const EffectType& type = BlockType(block);
    const ParameterGroup group = m_program.Parameters(block);
    static_assert(kParamValueIds.size() == kParameterCount && kParamNameIds.size() == kParameterCount,
                  "one value and one name static per parameter");
    for (std::size_t column = 0; column < kParameterCount; ++column) {
        FormatValue(group[column], type, column, kParamValueIds[column]);
        SetShownText(kParamNameIds[column], TemplateText(type.parameterNames[column]));
    }
}

// Writes the six value texts back; a text that yields no value (always for the empty type) keeps its byte.
void CEditParamsDlg::StoreBlock(std::size_t block)
{
    const EffectType& type = BlockType(block);
    const ParameterGroup group = m_program.Parameters(block);
    static_assert(kParamValueIds.size() == kParameterCount, "one value static per parameter");
    for (std::size_t column = 0; column < kParameterCount; ++column) {
        ParseValue(group[column], type, column, kParamValueIds[column]);
    }
}

void CEditParamsDlg::OnPrm(int id, Notify)
{
    if (CurrentRow() == nullptr) return;
    SelectBlock(IndexInSeries(id, IDC_PRM_A, 1));
}

// Selecting the block already selected also stores it and rewrites its texts from the stored bytes.
void CEditParamsDlg::SelectBlock(std::size_t block)
{
    StoreBlock(m_block);
    m_block = block;
    ShowBlock(m_block);
}

// The radio button shows the state set here, whatever the button's own toggling made of the click.
void CEditParamsDlg::OnOnOff()
{
    if (CurrentRow() == nullptr) return;
    const bool nowOn = !m_program.IsOn(m_block);
    CheckDlgButton(IDC_ON_OFF, nowOn);
    m_program.SetOn(m_block, nowOn);
    RecaseText(IDC_VARIANT_NAME, nowOn);
    RecaseText(kPrmIds[m_block], nowOn);
}

void CEditParamsDlg::RecaseText(int id, bool on)
{
    SetShownText(id, CasedLabel(ShownText(id), on));
}

// The next variant, as long as the type names it; never beyond kLastNamedVariant.
void CEditParamsDlg::OnVariantUp()
{
    if (CurrentRow() == nullptr) return;
    const int variant = m_program.StateOf(m_block).variant;
    if (variant >= kLastNamedVariant || ShortName(BlockType(m_block), variant + 1).empty()) return;
    ShowVariant(variant + 1);
}

// The previous variant down to 0; from variant 7, which has no name, this leads to variant 6.
void CEditParamsDlg::OnVariantDown()
{
    if (CurrentRow() == nullptr) return;
    const int variant = m_program.StateOf(m_block).variant;
    if (variant == 0) return;
    ShowVariant(variant - 1);
}

// Only the state changes: a block keeps its parameter bytes when its variant does.
void CEditParamsDlg::ShowVariant(int variant)
{
    m_program.SetState(m_block, {variant, m_program.IsOn(m_block)});
    ShowBlockCaption(m_block);
    ShowVariantName(m_block);
}

}  // namespace orvo
