// The framework's calls on its own classes: what the application object, the frame, the document, the view
// and the print job ask of one another. Only the framework and its own tests include it: framework/peer/ is
// on no other room's include path, and the rooms above use the public headers in framework/.
#pragma once

#include "document.h"
#include "form_view.h"
#include "frame_wnd.h"
#include "menu_template.h"
#include "print_info.h"
#include "win_app.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QIcon;
class QImage;
class QPrinter;
class QWidget;

namespace orvo {

// The owner a caller named, else the application's main frame, else none.
QWidget* OwnerOrMainFrame(QWidget* owner);

// Each class below is nested in the class it serves, which gives it that class's own access; its functions
// are the only way in from the rest of the framework.

class CWinApp::Internal {
public:
    static const QString& AppTitle(const CWinApp& app) { return app.m_strAppTitle; }
    // What dialogs, form views and message boxes use.
    static void ApplyDialogColors(const CWinApp& app, QWidget& widget);
    static void AddToRecentFileList(CWinApp& app, const QString& path);
    static QPrinter& Printer(CWinApp& app);
    static int PreviewPages(const CWinApp& app);  // 1 or 2
    static void SetPreviewPages(CWinApp& app, int pages);
    // The view's question, then the document's; false when the user keeps the document as it is.
    static bool SaveAllModified(CWinApp& app);
    static void OnMainFrameClosed(CWinApp& app);  // writes the profile settings and ends the event loop
};

class CDocument::Internal {
public:
    // The frame whose caption shows the title, and the template's document name.
    static void AttachToFrame(CDocument& document, CFrameWnd* frame, const QString& defaultTitle);
    // No path, and the template's document name as title.
    static bool OnNewDocument(CDocument& document);
    // ID_FILE_SAVE and ID_FILE_SAVE_AS; true when the command is handled.
    static bool OnCommand(CDocument& document, int id);
    static const QString& Title(const CDocument& document) { return document.m_strTitle; }
    // Records the full path, sets the title to the file name and adds it to the recent files.
    static void SetPathName(CDocument& document, const QString& path);
    // Before the document is left: a modified one asks whether to save it first. True lets the caller go
    // on; false, when the user cancels or the save fails or is cancelled, keeps everything as it is.
    static bool SaveModified(CDocument& document);
};

class CFormView::Internal {
public:
    static void AttachDocument(CFormView& view, CDocument* document) { view.m_pDocument = document; }
    static void OnInitialUpdate(CFormView& view) { view.OnInitialUpdate(); }
    static bool SaveModified(CFormView& view) { return view.SaveModified(); }
    // The document's question that followed the view's kept the document after all.
    static void OnSaveModifiedCancelled(CFormView& view) { view.OnSaveModifiedCancelled(); }
    // ID_FILE_PRINT and ID_FILE_PRINT_PREVIEW, then the view's own commands; true when the command is
    // handled.
    static bool OnCommand(CFormView& view, int id);
};

class CFrameWnd::Internal {
public:
    static bool CreateFrame(CFrameWnd& frame, const MenuTemplate& menu, const AcceleratorTable& accelerators,
                            const QIcon& icon, const QString& windowTitle, std::unique_ptr<CFormView> view,
                            CDocument* document);
    static CFormView* ActiveView(const CFrameWnd& frame) { return frame.m_pView; }
    static void ShowFrame(CFrameWnd& frame);  // with the show command of the last placement set
    static void ActivateFrame(CFrameWnd& frame);
    static void UpdateFrameTitle(CFrameWnd& frame);  // "<document title> - <window title>"
    static void UpdateRecentFileMenu(CFrameWnd& frame, const QStringList& files);
};

// The print job's own state in CPrintInfo.
class CPrintInfo::Internal {
public:
    static constexpr int kFirstPage = 1;

    static CPrintInfo ForJob(QPrinter& printer, bool preview);
    static bool IsPreview(const CPrintInfo& info) { return info.m_bPreview; }
    static QPrinter& Printer(const CPrintInfo& info) { return *info.m_pPrinter; }
    static int MaxPage(const CPrintInfo& info) { return info.m_nMaxPage; }
    // The pages the user chose, kept within the job's pages; they default to all of them.
    static void SetPageRange(CPrintInfo& info, int fromPage, int toPage);
    static int FromPage(const CPrintInfo& info)
    {
        return info.m_nFromPage > 0 ? info.m_nFromPage : kFirstPage;
    }
    static int ToPage(const CPrintInfo& info)
    {
        return info.m_nToPage > 0 ? info.m_nToPage : info.m_nMaxPage;
    }
    // Set by an answered printer dialog: the pages are drawn into images instead of printed.
    static std::vector<QImage>* PageImages(const CPrintInfo& info) { return info.m_pPageImages; }
    static void SetPageImages(CPrintInfo& info, std::vector<QImage>* images) { info.m_pPageImages = images; }
};

}  // namespace orvo
