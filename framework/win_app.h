// CWinApp: the one application object: start-up, the document template, New and Open, profile settings.
#pragma once

#include "menu_template.h"
#include "recent_file_list.h"

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;
namespace orvo {

class CDocument;
class CFormView;
class CFrameWnd;

// The document string's fields, separated by "\n".
struct DocString {
    QString windowTitle;
    QString docName;
    QString fileNewName;
    QString filterName;
    QString filterExt;
    QString regFileTypeId;
    QString regFileTypeName;

    static DocString Parse(const QString& text);
};

// A single-document template: the document string, the factories and the frame's resources.
struct DocTemplate {
    int resourceId = 0;
    QString documentString;
    std::function<std::unique_ptr<CDocument>()> createDocument;
    std::function<std::unique_ptr<CFrameWnd>()> createFrame;
    std::function<std::unique_ptr<CFormView>()> createView;
    MenuTemplate menu{};
    AcceleratorTable accelerators{};
    QIcon icon;
};

// The profile section of the application's settings: the frame's placement and the preview page count.
inline constexpr QLatin1String kSettingsSection("Settings");

// The owner a caller named, else the application's main frame, else none.
QWidget* OwnerOrMainFrame(QWidget* owner);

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

    void SetDialogBkColor(QColor background = QColor(192, 192, 192), QColor text = QColor(0, 0, 0));
    void ApplyDialogColors(QWidget& widget) const;  // what dialogs, form views and message boxes use

    void LoadStdProfileSettings(int recentCount);
    void SaveStdProfileSettings();  // when the application ends

    void AddDocTemplate(DocTemplate docTemplate);
    bool OnFileNew();
    CDocument* OpenDocumentFile(const QString& path);
    bool OnOpenRecentFile(int index);
    void OnFilePrintSetup();
    void CloseMainFrame();  // ID_APP_EXIT

    void AddToRecentFileList(const QString& path);
    QStringList GetRecentFiles() const;

    QPrinter& GetPrinter();
    int GetPreviewPages() const;  // 1 or 2
    void SetPreviewPages(int pages);

    QString GetProfileString(const QString& section, const QString& key, const QString& fallback = {}) const;
    bool WriteProfileString(const QString& section, const QString& key, const QString& value);
    int GetProfileInt(const QString& section, const QString& key, int fallback) const;
    bool WriteProfileInt(const QString& section, const QString& key, int value);
    void SetProfilePath(const QString& path);
    const QString& GetProfilePath() const { return m_strProfilePath; }

    void SetAppTitle(const QString& title) { m_strAppTitle = title; }
    const QString& GetAppTitle() const { return m_strAppTitle; }

    CFrameWnd* GetMainWnd() const { return m_pMainWnd.get(); }
    CDocument* GetDocument() const { return m_pDocument.get(); }
    CFormView* GetView() const;

    // By the framework, once the frame has closed.
    void OnMainFrameClosed();

private:
    bool CreateFrameDocView();
    void DestroyFrameDocView();
    void RefreshRecentFileMenu();
    bool IsOpenPath(const QString& fullPath) const;

    DocTemplate m_template;
    DocString m_docString;
    bool m_bHasTemplate = false;
    std::unique_ptr<CDocument> m_pDocument;
    std::unique_ptr<CFrameWnd> m_pMainWnd;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::optional<CRecentFileList> m_recentFiles;
    int m_nNumPreviewPages = 0;  // 0 until read from the profile or chosen in a preview
    QString m_strProfilePath;
    QString m_strAppTitle;
    std::optional<QColor> m_dialogBackground;
    std::optional<QColor> m_dialogText;
};

}  // namespace orvo
