// CPrintInfo: what a print or preview job tells the view's print hooks, and what they tell it back.
#pragma once

#include <vector>

class QImage;
class QPrinter;

namespace orvo {

class CPrintInfo {
public:
    void SetMaxPage(int page) { m_nMaxPage = page; }  // the job's pages are 1 to this
    int m_nCurPage = 1;                               // the page OnPrint draws

    // The rest is the job's own state, kept by the print job through peer/peer_access.h, which only the
    // framework can include.
    class Internal;

private:
    bool m_bPreview = false;
    QPrinter* m_pPrinter = nullptr;
    // Set by an answered printer dialog: the pages are drawn into images instead of printed.
    std::vector<QImage>* m_pPageImages = nullptr;
    int m_nMaxPage = 1;
    int m_nFromPage = 0;
    int m_nToPage = 0;
};

}  // namespace orvo
