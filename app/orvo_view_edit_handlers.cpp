// The program view's edit handlers: block state and variant, volume, threshold, parameters and storing.
#include "edit_params_dlg.h"
#include "edit_step.h"
#include "effect_catalogue.h"
#include "orvo_doc.h"
#include "orvo_view.h"
#include "qt_text.h"
#include "resource_ids.h"
#include "save_effect_dlg.h"
#include "threshold_dlg.h"
#include "volume_dlg.h"

namespace orvo {

namespace {

constexpr int kByteMask = 0xFF;

}  // namespace

// Works with or without a dump; the label changes case and the box follows. With a dump the program is
// changed as any other edit changes it, so that leaving it asks first; without one there is nothing to store.
void COrvoView::OnBlockCheck(int id, Notify /*code*/)
{
    const std::size_t block = IndexInSeries(id, IDC_BLOCK_CHECK_A, 1);
    const bool on = !IsDlgButtonChecked(id);
    ViewState after = CurrentState();
    after.work.SetOn(block, on);
    after.modified = m_bModified || IsLoaded();
    Commit(SwitchBlockStepText(block, on), after);
    CheckDlgButton(id, on);  // also where the box disagreed with a block the click leaves as it was
}

void COrvoView::OnBlockNext(int id, Notify /*code*/)
{
    StepVariant(IndexInSeries(id, IDC_BLOCK_NEXT_A, 2), +1);
}

void COrvoView::OnBlockPrev(int id, Notify /*code*/)
{
    StepVariant(IndexInSeries(id, IDC_BLOCK_PREV_A, 2), -1);
}

// "+" stops before variant 7 and before a variant without a short name, "-" at variant 0. A step that is
// made marks the program changed; stepping back to where it was leaves the mark set, as a dialog's OK with
// the value unchanged does.
void COrvoView::StepVariant(std::size_t block, int delta)
{
    if (!IsLoaded()) return;
    const EffectType* type = ChainTableLookup(Chain(), block);
    if (type == nullptr) return;
    const BlockState state = m_work.StateOf(block);
    const int next = state.variant + delta;
    if (delta > 0 && (next > kLastNamedVariant || ShortName(*type, next).empty())) return;
    if (delta < 0 && state.variant == 0) return;
    WorkProgram work = m_work;
    work.SetState(block, {next, state.on});
    Commit(VariantStepText(block, delta), Edited(work));
}

void COrvoView::OnVolume()
{
    CVolumeDlg dialog(this);
    EditProgramByte(dialog, &WorkProgram::Volume, &WorkProgram::SetVolume, kVolumeStep);
}

void COrvoView::OnThreshold()
{
    CThresholdDlg dialog(this);
    EditProgramByte(dialog, &WorkProgram::Threshold, &WorkProgram::SetThreshold, kThresholdStep);
}

// The dialog starts from the byte read as unsigned; OK writes back the low byte and marks the program
// changed.
void COrvoView::EditProgramByte(CNumberStepDlg& dialog, Byte (WorkProgram::*get)() const,
                                void (WorkProgram::*set)(Byte), const char* stepText)
{
    if (!IsLoaded()) return;
    dialog.m_nValue = (m_work.*get)();
    if (dialog.DoModal() != IDOK) return;
    WorkProgram work = m_work;
    (work.*set)(static_cast<Byte>(dialog.m_nValue & kByteMask));
    Commit(QString::fromLatin1(stepText), Edited(work));
}

void COrvoView::OnSaveEffect()
{
    if (!IsLoaded()) return;
    StoreProgram();
}

// The working copy becomes the program under the chosen number; it is not reloaded. False on Cancel. A chain
// without a layout writes nothing (PackProgram's rule), while number and mark change.
bool COrvoView::StoreProgram()
{
    CSaveEffectDlg dialog(this);
    dialog.m_nValue = m_nProgram;
    if (dialog.DoModal() != IDOK) return false;
    const int n = dialog.m_nValue;
    const ProgramRecord before = GetDocument()->Record(n);
    ProgramRecord after = before;
    PackProgram(m_work, after);
    Commit(StoreStepText(n), {n, m_work, false}, ChangeOfRecord(n, before, after));
    return true;
}

// Only for chains 1 to 20; the editor works on a copy that replaces the working copy on OK.
void COrvoView::OnEditParameters()
{
    if (!IsLoaded() || ChainTableRow(Chain()) == nullptr) return;
    CEditParamsDlg dialog(this);
    dialog.m_program = m_work;
    if (dialog.DoModal() != IDOK) return;
    Commit(QString::fromLatin1(kEditParametersStep), Edited(dialog.m_program));
}

}  // namespace orvo
