// CDocument: the document base, its title and path, the open and save steps and the file error messages.
#pragma once

#include "file_error_message.h"

#include <QString>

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
    // or a socket, reports it and returns false.
    virtual bool OnOpenDocument(const QString& path);
    // The base writes nothing and returns true: the derived document writes the file itself.
    virtual bool OnSaveDocument(const QString& path);

    // The full path of the file the document was last opened from or saved to; empty after New.
    const QString& GetPathName() const { return m_strPathName; }
    // The file's name after an open or a save, the template's document name after New.
    const QString& GetTitle() const { return m_strTitle; }

    // Holds changes not yet saved: the derived document marks each change; New, a load and a successful
    // save clear the mark.
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // The framework's own calls on a document (New, the open path, Save and Save As, the title), declared in
    // framework_internal.h, which only the framework can include.
    class Internal;

protected:
    void ReportFileError(const QString& path, FileError error, bool saving) const;

private:
    void SetTitle(const QString& title);
    bool DoFileSave();                 // to the path, or Save As when there is none or it is read-only
    bool DoSave(const QString& path);  // an empty path asks for one ("All Files (*.*)", no extension added)

    CFrameWnd* m_pFrame = nullptr;
    QString m_strDefaultTitle;
    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
};

}  // namespace orvo
