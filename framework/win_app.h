// CWinApp: the one application object: start-up, the document template, New and Open, profile settings.
#pragma once

#include "ini_file.h"
#include "menu_template.h"
#include "recent_file_list.h"

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
namespace orvo {

class CDocument;
class CFormView;
class CFrameWnd;

// A single-document template: the document string, the factories and the frame's resources.
struct DocTemplate {
    QString documentString;  // fields separated by "\n": the window title, then the document name
    std::function<std::unique_ptr<CDocument>()> createDocument;
    std::function<std::unique_ptr<CFrameWnd>()> createFrame;
    std::function<std::unique_ptr<CFormView>()> createView;
    MenuTemplate menu{};
    AcceleratorTable accelerators{};
    QIcon icon;
};

// The profile section of the application's settings: the frame's placement and the preview page count.
inline constexpr QLatin1String kSettingsSection("Settings");

class CWinApp {
public:
    // Construct after the QApplication and before Run; exactly one exists at a time.
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    static CWinApp* Get();

    virtual bool InitInstance();
    int Run();  // InitInstance, then the event loop until the frame closes
    // ID_FILE_NEW, ID_FILE_PRINT_SETUP, the recent files and ID_APP_EXIT; true when handled.
    virtual bool OnCommand(int id);

    void SetAppTitle(const QString& title) { m_strAppTitle = title; }
    void SetDialogBkColor(QColor background, QColor text);
    void LoadStdProfileSettings(int recentCount);
    void AddDocTemplate(DocTemplate docTemplate);
    bool OnFileNew();
    CDocument* OpenDocumentFile(const QString& path);

    // The profile is read once, on its first use, and held for the run. A missing key reads as empty; a
    // write keeps every other line of the profile, and writes the file only when its text changes.
    QString GetProfileString(const QString& section, const QString& key) const;
    bool WriteProfileString(const QString& section, const QString& key, const QString& value);

    CFrameWnd* GetMainWnd() const { return m_pMainWnd.get(); }

    // What tests drive and observe the editor through: where the profile lies, and what the run holds.
    void SetProfilePath(const QString& path);
    CDocument* GetDocument() const { return m_pDocument.get(); }
    CFormView* GetView() const;
    QStringList GetRecentFiles() const;

    // The framework's own calls on the application object, declared in peer/peer_access.h, which only the
    // framework can include.
    class Internal;

private:
    bool OnOpenRecentFile(int index);
    bool SaveModifiedBeforeOpen(const QString& fullPath);
    CDocument* OpenFullPath(const QString& fullPath);
    void OnFilePrintSetup();
    void CloseMainFrame();  // ID_APP_EXIT
    void SaveStdProfileSettings();
    IniFile& Profile() const;
    bool FlushProfile();  // false when the profile could not be read at first, or the write fails
    void StoreRecentFileList();
    bool CreateFrameDocView();
    void DestroyFrameDocView();
    void RefreshRecentFileMenu();
    bool IsOpenPath(const QString& fullPath) const;

    DocTemplate m_template;
    QString m_strWindowTitle;  // the document string's first field
    QString m_strDocName;      // its second field: the title of a document without a file
    bool m_bHasTemplate = false;
    std::unique_ptr<CDocument> m_pDocument;
    std::unique_ptr<CFrameWnd> m_pMainWnd;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::optional<CRecentFileList> m_recentFiles;
    int m_nNumPreviewPages = 0;  // 0 until read from the profile or chosen in a preview
    QString m_strProfilePath;
    mutable std::optional<IniFile> m_profile;  // as read at the first use, with the run's changes
    mutable bool m_bProfileReadable = false;   // a profile that could not be read is never replaced
    mutable QString m_strProfileOnDisk;        // the text the file holds as far as the run knows
    QString m_strAppTitle;
    std::optional<QColor> m_dialogBackground;
    std::optional<QColor> m_dialogText;
};

}  // namespace orvo
