// CPrintInfo: the page range a user chose, kept within the job's pages.
#include "print_info.h"

#include "peer_access.h"

#include <algorithm>

namespace orvo {

CPrintInfo CPrintInfo::Internal::ForJob(QPrinter& printer, bool preview)
{
    CPrintInfo info;
    info.m_pPrinter = &printer;
    info.m_bPreview = preview;
    return info;
}

void CPrintInfo::Internal::SetPageRange(CPrintInfo& info, int fromPage, int toPage)
{
    const int last = std::max(kFirstPage, info.m_nMaxPage);
    const int first = std::clamp(fromPage, kFirstPage, last);
    info.m_nFromPage = first;
    info.m_nToPage = std::clamp(toPage, first, last);
}

}  // namespace orvo
