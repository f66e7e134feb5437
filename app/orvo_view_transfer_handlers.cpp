// The program view's transfer handlers: cut, paste and the memory dump.
#include "cut_programs_dlg.h"
#include "edit_step.h"
#include "hex_dump_dlg.h"
#include "orvo_doc.h"
#include "orvo_view.h"
#include "paste_programs_dlg.h"

#include <memory>
#include <utility>

namespace orvo {

void COrvoView::OnCut()
{
    if (!IsLoaded()) return;
    CCutProgramsDlg dialog(GetDocument()->Programs(), this);
    dialog.DoModal();
}

// Each paste is a step. It may have replaced the current program, which is loaded again at once, dropping
// unstored changes; the mark stays.
void COrvoView::OnPaste()
{
    if (!IsLoaded()) return;
    CPasteProgramsDlg dialog(
        GetDocument()->Programs(),
        [this](int n, std::span<const Byte, kProgramSize> record) { PasteOver(n, record); }, this);
    dialog.DoModal();
}

void COrvoView::PasteOver(int n, std::span<const Byte, kProgramSize> record)
{
    std::unique_ptr<RecordChange> change = ChangeOfRecord(n, GetDocument()->Record(n), record);
    ViewState after = CurrentState();
    after.work = n == m_nProgram ? WorkProgramOf(record) : LoadWorkProgram(Image(), m_nProgram);
    Commit(PasteStepText(n), after, std::move(change));
}

// Needs no dump: without one the listing shows the empty image.
void COrvoView::OnMemoryDump()
{
    CHexDumpDlg dialog(Image().bytes, this);
    dialog.DoModal();
}

}  // namespace orvo
