// The program view's print hooks: the range asked before each job, and one page of programs per call.
#include "dialog_template.h"
#include "orvo_doc.h"
#include "orvo_view.h"
#include "print_renderer.h"
#include "program_print_dlg.h"

namespace orvo {

// Cancel in the range dialog does not end the job: it prints the current program alone.
void COrvoView::AskPrintRange()
{
    CProgramPrintDlg dialog(this);
    dialog.m_nFrom = m_nPrintFrom;
    dialog.m_nTo = m_nPrintTo;
    if (dialog.DoModal() == IDOK) {
        m_nPrintFrom = dialog.m_nFrom;
        m_nPrintTo = dialog.m_nTo;
    } else {
        m_nPrintFrom = m_nProgram;
        m_nPrintTo = m_nProgram;
    }
}

// The page table keeps every page within programs 1 to 100 and within its 30 entries.
bool COrvoView::OnPreparePrinting(CPrintInfo& info)
{
    AskPrintRange();
    m_pages = MakePageTable(m_nPrintFrom, m_nPrintTo);
    info.SetMaxPage(m_pages.pageCount);
    return DoPreparePrinting(info);
}

void COrvoView::OnPrint(QPainter& painter, CPrintInfo& info)
{
    PrintProgramPage(painter, Image(), IsLoaded(), m_pages, info.m_nCurPage);
}

}  // namespace orvo
