// CDocument: title and path, the new, open and save steps, and the framework's file error messages.
#include "document.h"

#include "command_ids.h"
#include "dialog_template.h"
#include "file_dialog.h"
#include "frame_wnd.h"
#include "message_box.h"
#include "safe_file.h"
#include "win_app.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvo {

namespace {

constexpr const char* kSaveAsFilter = "All Files (*.*)|*.*||";
constexpr const char* kSaveAsTitle = "Save As";
constexpr const char* kSaveChangesQuestion = "Save changes to %1?";

}  // namespace

QString FullPathName(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

CDocument::CDocument() = default;

CDocument::~CDocument() = default;

bool CDocument::OnNewDocument()
{
    m_strPathName.clear();
    SetTitle(m_strDefaultTitle);
    SetModifiedFlag(false);
    return true;
}

// Opening never waits, not even on a fifo that nobody writes; a document is read from a regular file
// only, so that its reading cannot wait either.
bool CDocument::OnOpenDocument(const QString& path)
{
    const FileResult probe = ProbeRegularFile(QFile::encodeName(path).toStdString());
    if (!probe.ok()) ReportFileError(path, probe.error, false);
    return probe.ok();
}

bool CDocument::OnSaveDocument(const QString& /*path*/)
{
    return true;
}

bool CDocument::OnCommand(int id)
{
    if (id == ID_FILE_SAVE) {
        DoFileSave();
        return true;
    }
    if (id == ID_FILE_SAVE_AS) {
        DoSave(QString());
        return true;
    }
    return false;
}

void CDocument::SetTitle(const QString& title)
{
    m_strTitle = title;
    if (m_pFrame != nullptr) m_pFrame->UpdateFrameTitle();
}

void CDocument::SetPathName(const QString& path)
{
    m_strPathName = FullPathName(path);
    SetTitle(QFileInfo(m_strPathName).fileName());
    if (CWinApp* app = CWinApp::Get()) app->AddToRecentFileList(m_strPathName);
}

bool CDocument::DoFileSave()
{
    const QFileInfo file(m_strPathName);
    if (m_strPathName.isEmpty() || (file.exists() && !file.isWritable())) return DoSave(QString());
    return DoSave(m_strPathName);
}

bool CDocument::DoSave(const QString& path)
{
    QString target = path;
    if (target.isEmpty()) {
        CFileDialog dialog(false, QString(), m_strPathName.isEmpty() ? m_strTitle : m_strPathName,
                           OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, QString::fromLatin1(kSaveAsFilter));
        dialog.SetTitle(QString::fromLatin1(kSaveAsTitle));
        if (dialog.DoModal() != IDOK) return false;
        target = dialog.GetPathName();
    }
    if (!OnSaveDocument(target)) return false;
    SetModifiedFlag(false);
    SetPathName(target);
    return true;
}

// The title names the document as its frame shows it: the file's name, or the name of a new document.
bool CDocument::SaveModified()
{
    if (!IsModified()) return true;
    switch (AfxMessageBox(QString::fromLatin1(kSaveChangesQuestion).arg(m_strTitle), MB_YESNOCANCEL)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CDocument::ReportFileError(const QString& path, FileError error, bool saving) const
{
    AfxMessageBox(FileErrorMessage(path, error, saving), MB_OK);
}

void CDocument::AttachToFrame(CFrameWnd* frame, const QString& defaultTitle)
{
    m_pFrame = frame;
    m_strDefaultTitle = defaultTitle;
}

}  // namespace orvo
