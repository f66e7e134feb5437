// Start-up, the single-document template that ties document, frame and view, and the Open and About commands.
#include "orvo_app.h"

#include "about_dlg.h"
#include "app_icon.h"
#include "command_ids.h"
#include "dialog_template.h"
#include "file_dialog.h"
#include "main_frame.h"
#include "menu_resources.h"
#include "orvo_doc.h"
#include "orvo_view.h"
#include "recovery_offer.h"
#include "resource_ids.h"
#include "string_table.h"
#include "template_text.h"

#include <QPixmap>

#include <memory>
#include <string_view>

namespace orvo {

namespace {

constexpr int kRecentFiles = 4;
constexpr QColor kDialogBackground(192, 192, 192);
constexpr QColor kDialogText(0, 0, 0);
constexpr const char* kOpenFilter = "System Exclusive (*.syx)|*.syx|All Files (*.*)|*.*||";
constexpr const char* kOpenDefaultExt = "*.syx";
constexpr unsigned kOpenFlags =
    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;

QString ResourceText(int id)
{
    return TemplateText(LoadResourceString(id));
}

// Decoding the image is costly and it never changes, so the icon is built once. It is never destroyed, so
// that no pixmap outlives the toolkit's application object.
const QIcon& AppIcon()
{
    static const QIcon* const icon = new QIcon(QPixmap(kAppIconXpm));
    return *icon;
}

}  // namespace

// Unsaved work of an editor that stopped is offered first, so that a start file opened after it goes
// through the question about saving it. A start file goes the way of a file chosen in Open: a refused one
// leaves the editor as it was, with its message.
bool COrvoApp::InitInstance()
{
    SetAppTitle(ResourceText(AFX_IDS_APP_TITLE));
    SetDialogBkColor(kDialogBackground, kDialogText);
    LoadStdProfileSettings(kRecentFiles);
    AddDocTemplate(MakeDocTemplate());
    OnFileNew();
    auto* document = static_cast<COrvoDoc*>(GetDocument());
    auto* view = static_cast<COrvoView*>(GetView());
    if (document != nullptr && view != nullptr) OfferUnsavedWork(*document, *view);
    if (!m_strStartFile.isEmpty()) OpenDocumentFile(m_strStartFile);
    return true;
}

DocTemplate COrvoApp::MakeDocTemplate()
{
    DocTemplate docTemplate;
    docTemplate.documentString = ResourceText(IDR_MAINFRAME);
    docTemplate.createDocument = [] { return std::make_unique<COrvoDoc>(); };
    docTemplate.createFrame = [] { return std::make_unique<CMainFrame>(); };
    docTemplate.createView = [] { return std::make_unique<COrvoView>(); };
    docTemplate.menu = MainMenu();
    docTemplate.accelerators = MainAccelerators();
    docTemplate.icon = AppIcon();
    return docTemplate;
}

// Open and About are the application's own; New, print setup, recent files and Exit are the framework's.
bool COrvoApp::OnCommand(int id)
{
    switch (id) {
    case ID_FILE_OPEN:
        OnFileOpen();
        return true;
    case ID_APP_ABOUT:
        OnAppAbout();
        return true;
    default:
        return CWinApp::OnCommand(id);
    }
}

void COrvoApp::OnFileOpen()
{
    CFileDialog dialog(true, QString::fromLatin1(kOpenDefaultExt), QString(), kOpenFlags,
                       QString::fromLatin1(kOpenFilter), GetMainWnd());
    dialog.SetTitle(ResourceText(IDS_OPEN_EXCLUSIVE_FILE));
    if (dialog.DoModal() == IDOK) OpenDocumentFile(dialog.GetPathName());
}

void COrvoApp::OnAppAbout()
{
    CAboutDlg about(GetMainWnd());
    about.DoModal();
}

}  // namespace orvo
