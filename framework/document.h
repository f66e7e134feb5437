// CDocument: the document base, its title and path, the open and save steps and the file error messages.
#pragma once

#include "file_error_message.h"
#include "safe_file.h"

#include <QString>

#include <optional>

namespace orvo {

class CFrameWnd;

// The absolute, cleaned form of a path: how the framework records and compares document paths.
QString FullPathName(const QString& path);

class CDocument {
public:
    CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    virtual ~CDocument();

    // Opens the file for reading and closes it again; on failure, or when it is a folder, a device, a pipe
    // or a socket, reports it and returns false. It takes the file's stamp before the derived document reads
    // it, so that a change made while it is read counts as a change made since.
    virtual bool OnOpenDocument(const QString& path);
    // The base writes nothing and returns true: the derived document writes the file itself.
    virtual bool OnSaveDocument(const QString& path);

    // The full path of the file the document was last opened from or saved to; empty after New.
    const QString& GetPathName() const { return m_strPathName; }
    // The file's name after an open or a save, the template's document name after New.
    const QString& GetTitle() const { return m_strTitle; }

    // The file at the path as it was last read or written here; none after New.
    const std::optional<FileStamp>& PathStamp() const { return m_fileStamp; }
    // Makes path the document's file as it was when stamp was taken (a dump brought back from a recovery
    // file): a save there asks first when another program has changed the file since.
    void RestorePathName(const QString& path, const std::optional<FileStamp>& stamp);

    // Holds changes not yet saved: the derived document marks each change; New, a load and a successful
    // save clear the mark.
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // The framework's own calls on a document (New, the open path, Save and Save As, the title), declared in
    // peer/peer_access.h, which only the framework can include.
    class Internal;

protected:
    void ReportFileError(const QString& path, FileError error, bool saving) const;

private:
    void SetTitle(const QString& title);
    bool DoFileSave();                 // to the path, or Save As when there is none or it is read-only
    bool DoSave(const QString& path);  // an empty path asks for one ("All Files (*.*)", no extension added)
    // Before the document's own file is written again: when another program has changed it since it was
    // read or saved here, asks whether to overwrite it. False keeps that file and the document as they are.
    bool ConfirmOverwriteChanged(const QString& fullPath) const;

    CFrameWnd* m_pFrame = nullptr;
    QString m_strDefaultTitle;
    QString m_strTitle;
    QString m_strPathName;
    std::optional<FileStamp> m_fileStamp;   // of the file at the path, as it was last read or written here
    std::optional<FileStamp> m_stampTaken;  // of the file the last open or save step read or wrote, until
                                            // SetPathName makes it the document's
    bool m_bModified = false;
};

}  // namespace orvo
