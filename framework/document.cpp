// CDocument: title and path, the new, open and save steps, and the framework's file error messages.
#include "document.h"

#include "command_ids.h"
#include "dialog_template.h"
#include "file_dialog.h"
#include "frame_wnd.h"
#include "local_path.h"
#include "message_box.h"
#include "peer_access.h"
#include "safe_file.h"
#include "win_app.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <string>
#include <utility>

namespace orvo {

namespace {

// Takes a document through New, open and save while its path, title, modified mark and file stamp
// stay in step. An open or a save leaves the file's stamp in m_stampTaken, and SetPathName then
// moves it to m_fileStamp along with the new path. A later save to that path compares m_fileStamp
// with the file on disk and asks before it overwrites a changed one. The Save command and a Yes in
// SaveModified share DoFileSave, which ends in DoSave.
constexpr const char* kSaveAsFilter = "All Files (*.*)|*.*||";
constexpr const char* kSaveAsTitle = "Save As";
constexpr const char* kSaveChangesQuestion = "Save changes to %1?";
constexpr const char* kChangedOnDiskQuestion =
    "%1 has been changed by another program since it was opened or saved.\n\nDo you want to overwrite it?";

}  // namespace

QString FullPathName(const QString& path)
{
    // Symbolic links are not resolved, so two names of one file compare as different. With /home/a
    // as the current folder, "x/../b.syx" becomes "/home/a/b.syx".
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

CDocument::CDocument() = default;

CDocument::~CDocument() = default;

bool CDocument::Internal::OnNewDocument(CDocument& document)
{
    document.m_strPathName.clear();
    document.m_fileStamp.reset();
    document.SetTitle(document.m_strDefaultTitle);
    document.SetModifiedFlag(false);
    return true;
}

// Opening never waits, not even on a fifo that nobody writes; a document is read from a regular file
// only, so that its reading cannot wait either.
bool CDocument::OnOpenDocument(const QString& path)
{
    const FileResult probe = ProbeRegularFile(LocalPath(path));
    if (!probe.ok()) {
        ReportFileError(path, probe.error, false);
        return false;
    }
    // Kept apart from m_fileStamp, which goes on describing the current document's file until
    // SetPathName is called.
    m_stampTaken = StampOfFile(LocalPath(path));
    return true;
}

// DoSave takes true as written and clears the modified mark, so an override must return false when
// its write fails.
bool CDocument::OnSaveDocument(const QString& /*path*/)
{
    return true;
}

bool CDocument::Internal::OnCommand(CDocument& document, int id)
{
    if (id == ID_FILE_SAVE) {
        document.DoFileSave();
        return true;
    }
    if (id == ID_FILE_SAVE_AS) {
        document.DoSave(QString());
        return true;
    }
    return false;
}

void CDocument::SetTitle(const QString& title)
{
    m_strTitle = title;
    if (m_pFrame != nullptr) CFrameWnd::Internal::UpdateFrameTitle(*m_pFrame);
}

void CDocument::Internal::SetPathName(CDocument& document, const QString& path)
{
    document.m_strPathName = FullPathName(path);
    // The exchange empties m_stampTaken, so a stamp serves one path only; a call with no open or
    // save step before it records none, and the next save then asks nothing.
    document.m_fileStamp = std::exchange(document.m_stampTaken, std::nullopt);
    document.SetTitle(QFileInfo(document.m_strPathName).fileName());
    if (CWinApp* app = CWinApp::Get()) CWinApp::Internal::AddToRecentFileList(*app, document.m_strPathName);
}

void CDocument::RestorePathName(const QString& path, const std::optional<FileStamp>& stamp)
{
    m_stampTaken = stamp;
    Internal::SetPathName(*this, path);
}

bool CDocument::DoFileSave()
{
    const QFileInfo file(m_strPathName);
    // A file that has vanished is written again under its old path; only an existing one that
    // can't be written leads to Save As.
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
    if (!ConfirmOverwriteChanged(FullPathName(target))) return false;
    if (!OnSaveDocument(target)) return false;
    // Taken after the write, or the document's own save would look like another program's change
    // at the next one.
    m_stampTaken = StampOfFile(LocalPath(target));
    SetModifiedFlag(false);
    Internal::SetPathName(*this, target);
    return true;
}

// A file that is gone, or another name chosen in Save As, overwrites nothing of another program's.
bool CDocument::ConfirmOverwriteChanged(const QString& fullPath) const
{
    if (fullPath != m_strPathName || !m_fileStamp) return true;
    const std::optional<FileStamp> now = StampOfFile(LocalPath(fullPath));
    if (!now || *now == *m_fileStamp) return true;
    const QString question = QString::fromLatin1(kChangedOnDiskQuestion).arg(QFileInfo(fullPath).fileName());
    return AfxMessageBox(question, MB_YESNO) == IDYES;
}

// The title names the document as its frame shows it: the file's name, or the name of a new document.
bool CDocument::Internal::SaveModified(CDocument& document)
{
    if (!document.IsModified()) return true;
    switch (
        AfxMessageBox(QString::fromLatin1(kSaveChangesQuestion).arg(document.m_strTitle), MB_YESNOCANCEL)) {
    case IDYES:
        // A cancelled or failed save gives false too, so the unsaved changes are not dropped.
        return document.DoFileSave();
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

void CDocument::Internal::AttachToFrame(CDocument& document, CFrameWnd* frame, const QString& defaultTitle)
{
    // The frame is not owned and SetTitle calls into it, so it must outlive any title change. The
    // default title shows only from the next OnNewDocument.
    document.m_pFrame = frame;
    document.m_strDefaultTitle = defaultTitle;
}

}  // namespace orvo
