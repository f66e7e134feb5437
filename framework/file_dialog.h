// CFileDialog: the open-file and save-as dialogs, asked for with a title, a filter, a default extension and
// option flags.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace orvo {

inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x0002;
inline constexpr unsigned OFN_HIDEREADONLY = 0x0004;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x0800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;

// What the dialog is asked to show; the filter is in the form "Name|pattern|Name|pattern||".
struct FileDialogRequest {
    bool open = true;
    QString title;
    QString filter;
    QString defaultExt;  // e.g. "*.syx" or "syx"; empty adds no extension
    QString initialName;
    QString folder;  // where it starts when initialName names none; empty: the toolkit's choice
    unsigned flags = 0;
    QWidget* owner = nullptr;
};

// "Name|pattern|...||" as the toolkit's name filters; "*.*" matches every file.
QStringList NameFiltersFromPairs(const QString& filter);

class CFileDialog {
public:
    CFileDialog(bool openFileDialog, const QString& defaultExt = {}, const QString& fileName = {},
                unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const QString& filter = {},
                QWidget* owner = nullptr);

    void SetTitle(const QString& title) { m_request.title = title; }
    int DoModal();  // IDOK or IDCANCEL
    const QString& GetPathName() const { return m_strPathName; }

private:
    FileDialogRequest m_request;
    QString m_strPathName;
};

}  // namespace orvo
