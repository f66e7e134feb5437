// The undo history's step: puts the dump's record and the view back as they were, or as the step left them.
#include "edit_step.h"

#include "orvo_doc.h"
#include "orvo_view.h"

#include <algorithm>
#include <utility>

namespace orvo {

// Any one difference makes the states unequal: the same program with the same working bytes still
// differs when only the modified mark does.
bool SameViewState(const ViewState& a, const ViewState& b)
{
    return a.program == b.program && a.work.bytes == b.work.bytes && a.modified == b.modified;
}

// Both spans are copied into the result, so it stays valid after WriteRecord overwrites the dump
// bytes that a span may refer to.
std::unique_ptr<RecordChange> ChangeOfRecord(int program, std::span<const Byte, kProgramSize> before,
                                             std::span<const Byte, kProgramSize> after)
{
    if (std::equal(before.begin(), before.end(), after.begin())) return nullptr;
    auto change = std::make_unique<RecordChange>();
    change->program = program;
    std::copy(before.begin(), before.end(), change->before.begin());
    std::copy(after.begin(), after.end(), change->after.begin());
    return change;
}

namespace {

// Counts from zero: block 0 gives "A" and block 5 gives "F".
QString BlockLetter(std::size_t block)
{
    return QChar(static_cast<char16_t>(u'A' + block));
}

}  // namespace

QString SwitchBlockStepText(std::size_t block, bool on)
{
    return QStringLiteral("Switch Block %1 %2")
        .arg(BlockLetter(block), QString::fromLatin1(on ? "On" : "Off"));
}

// Only the sign of delta counts: +1 gives "Next", while -1 and also 0 give "Previous".
QString VariantStepText(std::size_t block, int delta)
{
    return QStringLiteral("%1 Variant of Block %2")
        .arg(QString::fromLatin1(delta > 0 ? "Next" : "Previous"), BlockLetter(block));
}

QString StoreStepText(int program)
{
    return QStringLiteral("Store Program %1").arg(program);
}

QString PasteStepText(int program)
{
    return QStringLiteral("Paste into Program %1").arg(program);
}

// The step takes over the record, which may be null, but only refers to the view, so the view must
// outlive it.
CEditStep::CEditStep(const QString& text, COrvoView& view, const ViewState& before, const ViewState& after,
                     std::unique_ptr<RecordChange> record)
    : QUndoCommand(text), m_view(view), m_before(before), m_after(after), m_record(std::move(record))
{
}

void CEditStep::undo()
{
    // The record goes back first, so the dump already holds the old bytes when RestoreState shows
    // the program again.
    if (m_record) m_view.GetDocument()->WriteRecord(m_record->program, m_record->before);
    m_view.RestoreState(m_before);
}

// Also the step's first run, when the history takes it: the edit is then made here.
void CEditStep::redo()
{
    // Writes the whole stored record, not a difference, so running it over a dump that already
    // holds these bytes changes nothing.
    if (m_record) m_view.GetDocument()->WriteRecord(m_record->program, m_record->after);
    m_view.RestoreState(m_after);
}

}  // namespace orvo
