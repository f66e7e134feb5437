// CWinApp: the application object: the template, New and Open, recent files, printer and profile settings.
#include "win_app.h"

#include "command_ids.h"
#include "document.h"
#include "form_view.h"
#include "frame_wnd.h"
#include "ini_file.h"
#include "peer_access.h"
#include "print_job.h"
#include "test_seams.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

#include <optional>
#include <utility>

namespace orvo {

namespace {

CWinApp* theApp = nullptr;  // the one application object of the run

constexpr QLatin1String kStyleName("Fusion");
constexpr QLatin1String kPreviewPagesKey("PreviewPages");

// The fields of the document string the framework reads; the others name a file type, which is never
// registered.
constexpr qsizetype kWindowTitleField = 0;
constexpr qsizetype kDocNameField = 1;

QString ExecutableName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// The leading whole number of a value: "12abc" is 12, "abc" is 0, so that an edited profile still reads.
int LeadingInt(const QString& value)
{
    qsizetype end = 0;
    if (end < value.size() && (value[end] == u'-' || value[end] == u'+')) ++end;
    while (end < value.size() && value[end].isDigit())
        ++end;
    bool ok = false;
    const int number = value.left(end).toInt(&ok);
    return ok ? number : 0;
}

// The editor keeps its settings in its profile alone. The toolkit's own dialogs would keep theirs (the file
// dialog's folders and columns) in a settings file beside it in the user's configuration folder; their user
// settings go to the null device instead, where no file can be made, so none is read or written.
void KeepToolkitSettingsUnsaved()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

}  // namespace

QWidget* OwnerOrMainFrame(QWidget* owner)
{
    if (owner != nullptr) return owner;
    const CWinApp* app = CWinApp::Get();
    return app == nullptr ? nullptr : app->GetMainWnd();
}

CWinApp::CWinApp() : m_strProfilePath(DefaultProfilePath(ExecutableName()))
{
    theApp = this;
    KeepToolkitSettingsUnsaved();
    // Installing a style polishes every widget again; a Fusion style already in place is kept.
    if (QApplication::style()->name().compare(kStyleName, Qt::CaseInsensitive) != 0) {
        QApplication::setStyle(QStyleFactory::create(kStyleName));
    }
}

CWinApp::~CWinApp()
{
    DestroyFrameDocView();
    if (theApp == this) theApp = nullptr;
}

CWinApp* CWinApp::Get()
{
    return theApp;
}

bool CWinApp::InitInstance()
{
    return true;
}

int CWinApp::Run()
{
    if (!InitInstance()) return 1;
    if (m_pMainWnd == nullptr) return 0;
    return QApplication::exec();
}

bool CWinApp::OnCommand(int id)
{
    if (m_recentFiles && id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + m_recentFiles->Capacity()) {
        OnOpenRecentFile(id - ID_FILE_MRU_FILE1);
    } else if (id == ID_FILE_NEW) {
        OnFileNew();
    } else if (id == ID_FILE_PRINT_SETUP) {
        OnFilePrintSetup();
    } else if (id == ID_APP_EXIT) {
        CloseMainFrame();
    } else {
        return false;
    }
    return true;
}

void CWinApp::SetDialogBkColor(QColor background, QColor text)
{
    m_dialogBackground = background;
    m_dialogText = text;
}

void CWinApp::Internal::ApplyDialogColors(const CWinApp& app, QWidget& widget)
{
    if (!app.m_dialogBackground || !app.m_dialogText) return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, *app.m_dialogBackground);
    palette.setColor(QPalette::WindowText, *app.m_dialogText);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void CWinApp::SetProfilePath(const QString& path)
{
    m_strProfilePath = path;
    m_profile.reset();
}

IniFile& CWinApp::Profile() const
{
    if (!m_profile) {
        // A profile that cannot be read gives no recent files and no page count, as an empty one does.
        std::optional<IniFile> read = ReadIniFile(m_strProfilePath);
        m_bProfileReadable = read.has_value();
        m_profile = std::move(read).value_or(IniFile());
        m_strProfileOnDisk = m_profile->ToText();
    }
    return *m_profile;
}

// An exit that changes nothing writes nothing: the file already holds every setting.
bool CWinApp::FlushProfile()
{
    const QString text = Profile().ToText();
    if (!m_bProfileReadable) return false;
    if (text == m_strProfileOnDisk) return true;
    if (!WriteIniFile(m_strProfilePath, *m_profile)) return false;
    m_strProfileOnDisk = text;
    return true;
}

void CWinApp::LoadStdProfileSettings(int recentCount)
{
    m_recentFiles.emplace(recentCount);
    m_recentFiles->ReadList(Profile());
    const std::optional<QString> previewPages = Profile().Value(kSettingsSection, kPreviewPagesKey);
    m_nNumPreviewPages = previewPages ? LeadingInt(*previewPages) : 0;
    RefreshRecentFileMenu();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_recentFiles) m_recentFiles->WriteList(Profile());
    if (m_nNumPreviewPages != 0)
        Profile().SetValue(kSettingsSection, kPreviewPagesKey, QString::number(m_nNumPreviewPages));
    FlushProfile();
}

// The list is written as soon as a command changes it.
void CWinApp::StoreRecentFileList()
{
    RefreshRecentFileMenu();
    if (!m_recentFiles) return;
    m_recentFiles->WriteList(Profile());
    FlushProfile();
}

void CWinApp::AddDocTemplate(DocTemplate docTemplate)
{
    m_template = std::move(docTemplate);
    const QStringList fields = m_template.documentString.split(u'\n');
    m_strWindowTitle = fields.value(kWindowTitleField);
    m_strDocName = fields.value(kDocNameField);
    m_bHasTemplate = true;
    if (!m_template.icon.isNull()) QApplication::setWindowIcon(m_template.icon);
}

bool CWinApp::CreateFrameDocView()
{
    if (!m_bHasTemplate) return false;
    m_pDocument = m_template.createDocument();
    m_pMainWnd = m_template.createFrame();
    std::unique_ptr<CFormView> view = m_template.createView();
    if (m_pDocument == nullptr || m_pMainWnd == nullptr || view == nullptr) {
        DestroyFrameDocView();
        return false;
    }
    CFormView::Internal::AttachDocument(*view, m_pDocument.get());
    CDocument::Internal::AttachToFrame(*m_pDocument, m_pMainWnd.get(), m_strDocName);
    if (!CFrameWnd::Internal::CreateFrame(*m_pMainWnd, m_template.menu, m_template.accelerators,
                                          m_template.icon, m_strWindowTitle, std::move(view),
                                          m_pDocument.get())) {
        DestroyFrameDocView();
        return false;
    }
    RefreshRecentFileMenu();
    return true;
}

void CWinApp::DestroyFrameDocView()
{
    m_pMainWnd.reset();  // the frame and its view go before the document they show
    m_pDocument.reset();
}

bool CWinApp::OnFileNew()
{
    const bool created = m_pMainWnd == nullptr;
    if (created) {
        if (!CreateFrameDocView()) return false;
        CFrameWnd::Internal::ShowFrame(*m_pMainWnd);
    } else if (!Internal::SaveAllModified(*this)) {
        return false;
    }
    if (!CDocument::Internal::OnNewDocument(*m_pDocument)) {
        if (created) DestroyFrameDocView();
        return false;
    }
    if (!created) CFrameWnd::Internal::ActivateFrame(*m_pMainWnd);
    CFormView::Internal::OnInitialUpdate(*GetView());
    return true;
}

bool CWinApp::IsOpenPath(const QString& fullPath) const
{
    return m_pDocument != nullptr && !m_pDocument->GetPathName().isEmpty() &&
           m_pDocument->GetPathName() == fullPath;
}

CDocument* CWinApp::OpenDocumentFile(const QString& path)
{
    const QString fullPath = FullPathName(path);
    if (!SaveModifiedBeforeOpen(fullPath)) return nullptr;
    return OpenFullPath(fullPath);
}

// Opening the file that is open only activates it, so nothing is asked then.
bool CWinApp::SaveModifiedBeforeOpen(const QString& fullPath)
{
    return m_pMainWnd == nullptr || IsOpenPath(fullPath) || Internal::SaveAllModified(*this);
}

CDocument* CWinApp::OpenFullPath(const QString& fullPath)
{
    const bool created = m_pMainWnd == nullptr;
    if (created) {
        if (!CreateFrameDocView()) return nullptr;
        CFrameWnd::Internal::ShowFrame(*m_pMainWnd);
    }
    if (IsOpenPath(fullPath)) {
        CFrameWnd::Internal::ActivateFrame(*m_pMainWnd);
        return m_pDocument.get();
    }
    if (!m_pDocument->OnOpenDocument(fullPath)) {
        if (created) DestroyFrameDocView();
        return nullptr;  // the document, its title and path stay as they were
    }
    m_pDocument->SetModifiedFlag(false);
    CDocument::Internal::SetPathName(*m_pDocument, fullPath);
    CFrameWnd::Internal::ActivateFrame(*m_pMainWnd);
    CFormView::Internal::OnInitialUpdate(*GetView());
    return m_pDocument.get();
}

bool CWinApp::OnOpenRecentFile(int index)
{
    if (!m_recentFiles || index < 0 || index >= m_recentFiles->Files().size()) return false;
    const QString path = m_recentFiles->Files()[index];
    const QString fullPath = FullPathName(path);
    // A document the user keeps open is no failure of the file: its entry stays.
    if (!SaveModifiedBeforeOpen(fullPath)) return false;
    if (OpenFullPath(fullPath) != nullptr) return true;
    m_recentFiles->Remove(static_cast<int>(m_recentFiles->Files().indexOf(path)));
    StoreRecentFileList();
    return false;
}

void CWinApp::OnFilePrintSetup()
{
    const PrintSetupAnswerer answerer = CurrentPrintSetupAnswerer();
    if (answerer) {
        answerer(Internal::Printer(*this));
        return;
    }
    RunPrintSetupDialog(Internal::Printer(*this), m_pMainWnd.get());
}

void CWinApp::CloseMainFrame()
{
    if (m_pMainWnd != nullptr) m_pMainWnd->close();
}

void CWinApp::Internal::AddToRecentFileList(CWinApp& app, const QString& path)
{
    if (!app.m_recentFiles) return;
    app.m_recentFiles->Add(FullPathName(path));
    app.StoreRecentFileList();
}

QStringList CWinApp::GetRecentFiles() const
{
    return m_recentFiles ? m_recentFiles->Files() : QStringList();
}

void CWinApp::RefreshRecentFileMenu()
{
    if (m_pMainWnd != nullptr) CFrameWnd::Internal::UpdateRecentFileMenu(*m_pMainWnd, GetRecentFiles());
}

QPrinter& CWinApp::Internal::Printer(CWinApp& app)
{
    if (app.m_pPrinter == nullptr) app.m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *app.m_pPrinter;
}

int CWinApp::Internal::PreviewPages(const CWinApp& app)
{
    return PreviewPagesShown(app.m_nNumPreviewPages);
}

// The page count is written as soon as the preview changes it.
void CWinApp::Internal::SetPreviewPages(CWinApp& app, int pages)
{
    const int shown = PreviewPagesShown(pages);
    if (shown == app.m_nNumPreviewPages) return;
    app.m_nNumPreviewPages = shown;
    app.Profile().SetValue(kSettingsSection, kPreviewPagesKey, QString::number(app.m_nNumPreviewPages));
    app.FlushProfile();
}

QString CWinApp::GetProfileString(const QString& section, const QString& key) const
{
    return Profile().Value(section, key).value_or(QString());
}

bool CWinApp::WriteProfileString(const QString& section, const QString& key, const QString& value)
{
    Profile().SetValue(section, key, value);
    return FlushProfile();
}

CFormView* CWinApp::GetView() const
{
    return m_pMainWnd == nullptr ? nullptr : CFrameWnd::Internal::ActiveView(*m_pMainWnd);
}

// A Cancel anywhere in the chain leaves the view as it was before the first question too.
bool CWinApp::Internal::SaveAllModified(CWinApp& app)
{
    CFormView* view = app.GetView();
    if (view != nullptr && !CFormView::Internal::SaveModified(*view)) return false;
    if (app.m_pDocument == nullptr || CDocument::Internal::SaveModified(*app.m_pDocument)) return true;
    if (view != nullptr) CFormView::Internal::OnSaveModifiedCancelled(*view);
    return false;
}

void CWinApp::Internal::OnMainFrameClosed(CWinApp& app)
{
    app.SaveStdProfileSettings();
    QCoreApplication::quit();
}

}  // namespace orvo
