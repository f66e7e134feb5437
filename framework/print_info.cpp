// CPrintInfo: the page range a user chose, kept within the job's pages.
#include "print_info.h"

#include <algorithm>

namespace orvo {

void CPrintInfo::SetPageRange(int fromPage, int toPage)
{
    const int last = std::max(kFirstPage, m_nMaxPage);
    const int first = std::clamp(fromPage, kFirstPage, last);
    m_nFromPage = first;
    m_nToPage = std::clamp(toPage, first, last);
}

}  // namespace orvo
