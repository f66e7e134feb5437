// CPrintInfo: what a print or preview job tells the view's print hooks, and what they tell it back.
#pragma once

#include <vector>

class QImage;
class QPrinter;

namespace orvo {

class CPrintInfo {
public:
    void SetMinPage(int page) { m_nMinPage = page; }
    void SetMaxPage(int page) { m_nMaxPage = page; }
    int GetMinPage() const { return m_nMinPage; }
    int GetMaxPage() const { return m_nMaxPage; }

    // The pages the user chose; they default to the whole of minPage..maxPage.
    void SetPageRange(int fromPage, int toPage);
    int GetFromPage() const { return m_nFromPage > 0 ? m_nFromPage : m_nMinPage; }
    int GetToPage() const { return m_nToPage > 0 ? m_nToPage : m_nMaxPage; }

    bool m_bPreview = false;
    int m_nCurPage = 1;
    QPrinter* m_pPrinter = nullptr;
    std::vector<QImage>* m_pPageImages =
        nullptr;  // set by an answered printer dialog: draw pages into images

private:
    int m_nMinPage = 1;
    int m_nMaxPage = 1;
    int m_nFromPage = 0;
    int m_nToPage = 0;
};

}  // namespace orvo
