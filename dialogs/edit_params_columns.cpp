// The effect parameter editor's six value columns: display, step and parse of the value texts through the
// codec.
#include "edit_params_dlg.h"
#include "resource_ids.h"

#include <QString>

namespace orvo {

namespace {

// The longest value text is six characters; a value static is read up to seven.
constexpr int kShownTextLimit = 7;

}  // namespace

std::string CEditParamsDlg::ShownText(int id) const
{
    return GetDlgItemText(id).left(kShownTextLimit).toStdString();
}

void CEditParamsDlg::FormatValue(Byte raw, const EffectType& type, std::size_t parameter, int valueId)
{
    SetShownText(valueId, QString::fromStdString(DisplayText(type.typeId, parameter, raw)));
}

// The text changes only when the step is taken.
void CEditParamsDlg::StepValue(const EffectType& type, std::size_t parameter, int valueId,
                               StepDirection direction)
{
    if (const auto stepped = StepText(type.typeId, parameter, ShownText(valueId), direction)) {
        SetShownText(valueId, QString::fromStdString(*stepped));
    }
}

// The byte changes only when the text yields a value.
void CEditParamsDlg::ParseValue(Byte& raw, const EffectType& type, std::size_t parameter, int valueId)
{
    if (const auto parsed = ParseText(type.typeId, parameter, ShownText(valueId))) raw = *parsed;
}

// Scroll bar 1098 + c steps column c; only the two arrows count: the up arrow steps the value up.
void CEditParamsDlg::OnVScroll(int id, Notify code)
{
    const std::size_t column = IndexInSeries(id, IDC_PARAM_SCROLL_1, 1);
    switch (code) {
    case Notify::LineUp:
        OnParam(column, StepDirection::Up);
        break;
    case Notify::LineDown:
        OnParam(column, StepDirection::Down);
        break;
    default:
        break;
    }
}

// One rule for all twelve column handlers; a block of the empty type is never stepped.
void CEditParamsDlg::OnParam(std::size_t column, StepDirection direction)
{
    if (CurrentRow() == nullptr) return;
    const EffectType& type = BlockType(m_block);
    if (type.typeId == kEmptyTypeId) return;
    StepValue(type, column, kParamValueIds[column], direction);
}

}  // namespace orvo
