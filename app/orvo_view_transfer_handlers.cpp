// The program view's transfer handlers: cut, paste and the memory dump.
#include "cut_programs_dlg.h"
#include "hex_dump_dlg.h"
#include "orvo_doc.h"
#include "orvo_view.h"
#include "paste_programs_dlg.h"

namespace orvo {

void COrvoView::OnCut()
{
    if (!IsLoaded()) return;
    CCutProgramsDlg dialog(GetDocument()->Programs(), this);
    dialog.DoModal();
}

// A paste may have replaced the current program: it is loaded again, dropping unstored changes; the mark
// stays.
void COrvoView::OnPaste()
{
    if (!IsLoaded()) return;
    COrvoDoc* document = GetDocument();
    CPasteProgramsDlg dialog(
        document->Programs(),
        [document](int n, std::span<const Byte, kProgramSize> record) { document->PasteRecord(n, record); },
        this);
    dialog.DoModal();
    if (!dialog.m_bPasted) return;
    LoadProgram(m_nProgram);
    ShowProgramNumber();
    ShowProgram();
}

// Needs no dump: without one the listing shows the empty image.
void COrvoView::OnMemoryDump()
{
    CHexDumpDlg dialog(Image().bytes, this);
    dialog.DoModal();
}

}  // namespace orvo
