// CPrintInfo: the page range a user chose, kept within the job's pages.
#include "print_info.h"

#include <algorithm>

namespace orvo {

void CPrintInfo::SetPageRange(int fromPage, int toPage)
{
    const int first = std::clamp(fromPage, m_nMinPage, std::max(m_nMinPage, m_nMaxPage));
    const int last = std::clamp(toPage, first, std::max(m_nMinPage, m_nMaxPage));
    m_nFromPage = first;
    m_nToPage = last;
}

}  // namespace orvo
