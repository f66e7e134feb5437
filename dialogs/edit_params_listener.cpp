// The effect parameter editor as a listener hears it: each control named for what it steps, with the value it
// steps as its description, both following the texts the screen shows.
#include "edit_params_dlg.h"
#include "qt_text.h"
#include "resource_ids.h"

#include <algorithm>
#include <iterator>

namespace orvo {

namespace {

// The position of `id` in `ids`, or the size of `ids` when it is not there.
template <std::size_t N> std::size_t IndexOf(const std::array<int, N>& ids, int id)
{
    return static_cast<std::size_t>(std::distance(ids.begin(), std::find(ids.begin(), ids.end(), id)));
}

// A column whose parameter has no name is named by its number.
QString ParameterName(std::size_t column, const QString& shownName)
{
    const QString name = shownName.trimmed();
    return name.isEmpty() ? QStringLiteral("Parameter %1").arg(column + 1) : name;
}

}  // namespace

void CEditParamsDlg::NameControls()
{
    SetAccessibleName(IDC_CHAIN_DOWN, QStringLiteral("Previous chain"));
    SetAccessibleName(IDC_CHAIN_UP, QStringLiteral("Next chain"));
    SetAccessibleName(IDC_VARIANT_UP, QStringLiteral("Next variant"));
    SetAccessibleName(IDC_VARIANT_DOWN, QStringLiteral("Previous variant"));
    for (std::size_t column = 0; column < kColumnIdCount; ++column)
        SetAccessibleName(kParamScrollIds[column], ParameterName(column, QString()));
}

void CEditParamsDlg::SetShownText(int id, const QString& text)
{
    SetDlgItemText(id, text);
    NameAfterText(id, text);
}

// A block button is named after its block and caption, a parameter's bar after its name static and described
// by its value static, the chain and variant buttons by the chain number and the variant name.
void CEditParamsDlg::NameAfterText(int id, const QString& text)
{
    if (const std::size_t block = IndexOf(kPrmIds, id); block < kPrmIds.size()) {
        SetAccessibleName(id, BlockListenerName(block, text));
    } else if (const std::size_t column = IndexOf(kParamNameIds, id); column < kParamNameIds.size()) {
        SetAccessibleName(kParamScrollIds[column], ParameterName(column, text));
    } else if (const std::size_t valued = IndexOf(kParamValueIds, id); valued < kParamValueIds.size()) {
        SetAccessibleDescription(kParamScrollIds[valued], text.trimmed());
    } else if (id == IDC_CHAIN_NUMBER) {
        SetAccessibleDescription(IDC_CHAIN_DOWN, text);
        SetAccessibleDescription(IDC_CHAIN_UP, text);
    } else if (id == IDC_VARIANT_NAME) {
        SetAccessibleDescription(IDC_VARIANT_UP, text.trimmed());
        SetAccessibleDescription(IDC_VARIANT_DOWN, text.trimmed());
    }
}

}  // namespace orvo
