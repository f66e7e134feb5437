// The program view's display: program number, chain, name and the six block labels with their check boxes.
#include "effect_catalogue.h"
#include "orvo_doc.h"
#include "orvo_view.h"
#include "qt_text.h"
#include "resource_ids.h"

#include <span>
#include <string_view>

namespace orvo {

namespace {

constexpr const char* kNumberFormat = "%03d";
constexpr const char* kChainFormat = "%02d";
constexpr int kChainCharacterBase = 128;  // chains above 20 show as a character and the chain less 128
constexpr const char* kBlankBlockText = "    ";
constexpr const char* kProgramBarName = "Program";

}  // namespace

void COrvoView::ShowProgramNumber()
{
    const QString number = QString::asprintf(kNumberFormat, m_nProgram);
    SetDlgItemText(IDC_PROGRAM_NUMBER, number);
    // The bar's thumb, which a listener hears as its value, follows every number shown, a store under another
    // number included.
    SetScrollPos(IDC_PROGRAM_SCROLL, m_nProgram);
    SetAccessibleDescription(IDC_PROGRAM_SCROLL, number);
}

void COrvoView::NameControls()
{
    SetAccessibleName(IDC_PROGRAM_SCROLL, QString::fromLatin1(kProgramBarName));
    for (std::size_t block = 0; block < kBlockIdCount; ++block) {
        const QString letter = QChar(static_cast<char16_t>(u'A' + block));
        SetAccessibleName(kBlockNextIds[block], QStringLiteral("Next variant of block ") + letter);
        SetAccessibleName(kBlockPrevIds[block], QStringLiteral("Previous variant of block ") + letter);
        SetAccessibleName(kBlockCheckIds[block], BlockListenerName(block, QString()));
    }
}

// The label, and the block's check box named after it: "Block A, COMP".
void COrvoView::ShowBlockLabel(std::size_t block, const QString& label)
{
    SetDlgItemText(kBlockNameIds[block], label);
    SetAccessibleName(kBlockCheckIds[block], BlockListenerName(block, label));
}

void COrvoView::ShowProgram()
{
    if (!IsLoaded()) return;
    SetDlgItemText(IDC_PROGRAM_CHAIN, ChainText());
    SetDlgItemText(IDC_PROGRAM_NAME, NameText());
    const ChainRow* row = ChainTableRow(Chain());
    if (row == nullptr) {
        ShowBlankBlocks();
        return;
    }
    static_assert(kBlockIdCount == kBlockCount, "one name and one check box per block of the chain row");
    for (std::size_t block = 0; block < kBlockIdCount; ++block)
        ShowBlock(block, *(*row)[block]);
}

// Chains 1 to 20 and 0 as two digits; a chain above 20 as the dump's chain character and the chain less 128.
QString COrvoView::ChainText() const
{
    const int chain = Chain();
    if (chain <= kLastChain) return QString::asprintf(kChainFormat, chain);
    const char character = static_cast<char>(Image().ChainCharacter());
    // The text is a character string: a zero byte ends it before the number, and the field stays empty.
    if (character == 0) return QString();
    return DumpTextToQString(std::string_view(&character, 1)) + QString::number(chain - kChainCharacterBase);
}

// The seven name bytes up to the first zero byte.
QString COrvoView::NameText() const
{
    return NameToQString(m_work.Name());
}

// A variant without a short name, and variant 7, show an empty label.
void COrvoView::ShowBlock(std::size_t block, const EffectType& type)
{
    const BlockState state = m_work.StateOf(block);
    ShowBlockLabel(block, CasedLabel(ShortName(type, state.variant), state.on));
    CheckDlgButton(kBlockCheckIds[block], state.on);
}

void COrvoView::CheckBlockBoxes()
{
    for (std::size_t block = 0; block < kBlockIdCount; ++block)
        CheckDlgButton(kBlockCheckIds[block], m_work.IsOn(block));
}

// A chain without blocks blanks the labels and leaves the check boxes as they are.
void COrvoView::ShowBlankBlocks()
{
    for (std::size_t block = 0; block < kBlockIdCount; ++block)
        ShowBlockLabel(block, QString::fromLatin1(kBlankBlockText));
}

}  // namespace orvo
