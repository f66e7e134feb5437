// CFileDialog: the open-file and save-as dialogs, through the file dialog answerer when one is installed.
#include "file_dialog.h"

#include "dialog_template.h"
#include "peer_access.h"
#include "test_seams.h"
#include "win_app.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>
#include <QTreeView>

namespace orvo {

namespace {

constexpr QChar kFilterSeparator = u'|';
constexpr qsizetype kFieldsPerFilter = 2;  // a name and its patterns
constexpr int kNameColumn = 0;             // of the details view; size, type and date follow

// "*.*" stands for every file, also those without a dot in their names.
QString PatternsOf(const QString& patterns)
{
    QStringList result;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        result << (pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : pattern.trimmed());
    }
    return result.join(u' ');
}

// The toolkit reads the patterns from the last parentheses of a name, so the name's own are replaced.
QString NameWithoutPatterns(const QString& name)
{
    static const QRegularExpression kTrailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    return QString(name).remove(kTrailingPatterns);
}

QString SuffixOf(const QString& defaultExt)
{
    QString suffix = defaultExt;
    if (suffix.startsWith(QLatin1String("*"))) suffix.remove(0, 1);
    if (suffix.startsWith(QLatin1String("."))) suffix.remove(0, 1);
    return suffix;
}

// The details columns take the width of what they show, and the name column the rest: the toolkit sizes them
// for shorter texts than its own sizes and dates, which it then cuts short.
void FitDetailsColumns(QFileDialog& dialog)
{
    auto* details = dialog.findChild<QTreeView*>();
    if (details == nullptr) return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    for (int column = kNameColumn + 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// The folder of the dump last opened or saved, as long as it is there, unless the name given has a folder.
QString StartFolder(const QString& initialName)
{
    const CWinApp* app = CWinApp::Get();
    if (app == nullptr || initialName.contains(u'/') || initialName.contains(u'\\')) return {};
    const QStringList recent = app->GetRecentFiles();
    if (recent.isEmpty()) return {};
    const QFileInfo folder(QFileInfo(recent.first()).absolutePath());
    return folder.isDir() ? folder.filePath() : QString();
}

// The toolkit's own store, where its file dialog keeps its folders and columns when it is destroyed.
constexpr const char* kToolkitOrganization = "QtProject";
constexpr const char* kToolkitDialogGroup = "FileDialog";

#ifdef _WIN32
// The store is the registry key HKEY_CURRENT_USER\Software\QtProject with its subkeys.
QString UserSoftware()
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software");
}

bool ToolkitStoreExists()
{
    return QSettings(UserSoftware(), QSettings::NativeFormat)
        .childGroups()
        .contains(QString::fromLatin1(kToolkitOrganization));
}

// The keys go only when no value is left under them: another program's values stay.
void RemoveEmptyToolkitStore()
{
    const QString organization = QString::fromLatin1(kToolkitOrganization);
    if (!QSettings(UserSoftware() + u'\\' + organization, QSettings::NativeFormat).allKeys().isEmpty())
        return;
    QSettings(UserSoftware(), QSettings::NativeFormat).remove(organization);
}
#else
QString ToolkitStoreFile()
{
    return QSettings(QSettings::UserScope, QString::fromLatin1(kToolkitOrganization)).fileName();
}

bool ToolkitStoreExists()
{
    return QFileInfo::exists(ToolkitStoreFile());
}

void RemoveEmptyToolkitStore()
{
    if (QSettings(QSettings::UserScope, QString::fromLatin1(kToolkitOrganization)).allKeys().isEmpty())
        QFile::remove(ToolkitStoreFile());
}
#endif

using SettingsValues = QMap<QString, QVariant>;

SettingsValues ToolkitDialogSettings()
{
    QSettings settings(QSettings::UserScope, QString::fromLatin1(kToolkitOrganization));
    settings.beginGroup(QString::fromLatin1(kToolkitDialogGroup));
    SettingsValues values;
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// The toolkit's file dialog keeps its folders and columns in a store shared by every program built with the
// toolkit, even when the platform's own dialog is shown; the editor keeps its own start folder. Its store is
// put back as it was when the guard ends, after the dialog's end: this run's values go, others' stay.
class ToolkitDialogSettingsKept {
public:
    ToolkitDialogSettingsKept() : m_storeExisted(ToolkitStoreExists()), m_values(ToolkitDialogSettings()) {}
    ToolkitDialogSettingsKept(const ToolkitDialogSettingsKept&) = delete;
    ToolkitDialogSettingsKept& operator=(const ToolkitDialogSettingsKept&) = delete;
    ~ToolkitDialogSettingsKept()
    {
        if (ToolkitDialogSettings() != m_values) PutBack();
        if (!m_storeExisted) RemoveEmptyToolkitStore();
    }

private:
    void PutBack() const
    {
        QSettings settings(QSettings::UserScope, QString::fromLatin1(kToolkitOrganization));
        settings.remove(QString::fromLatin1(kToolkitDialogGroup));
        settings.beginGroup(QString::fromLatin1(kToolkitDialogGroup));
        for (auto value = m_values.cbegin(); value != m_values.cend(); ++value)
            settings.setValue(value.key(), value.value());
        settings.endGroup();
        settings.sync();
    }

    bool m_storeExisted;
    SettingsValues m_values;
};

std::optional<QString> RunFileDialog(const FileDialogRequest& request)
{
    const ToolkitDialogSettingsKept kept;  // outlives the dialog, which writes its settings as it ends
    QFileDialog dialog(request.owner, request.title);
    FitDetailsColumns(dialog);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open && (request.flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                                                : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & OFN_OVERWRITEPROMPT) == 0);
    const QStringList filters = NameFiltersFromPairs(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(SuffixOf(request.defaultExt));
    if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
    if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

}  // namespace

QStringList NameFiltersFromPairs(const QString& filter)
{
    const QStringList fields = filter.split(kFilterSeparator);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < fields.size(); i += kFieldsPerFilter) {
        if (fields[i].isEmpty()) break;  // "||" ends the list
        filters << QStringLiteral("%1 (%2)").arg(NameWithoutPatterns(fields[i]), PatternsOf(fields[i + 1]));
    }
    return filters;
}

CFileDialog::CFileDialog(bool openFileDialog, const QString& defaultExt, const QString& fileName,
                         unsigned flags, const QString& filter, QWidget* owner)
    : m_request{openFileDialog,         {}, filter, defaultExt, fileName, StartFolder(fileName), flags,
                OwnerOrMainFrame(owner)}
{
}

int CFileDialog::DoModal()
{
    const FileDialogAnswerer answerer = CurrentFileDialogAnswerer();
    const std::optional<QString> path = answerer ? answerer(m_request) : RunFileDialog(m_request);
    if (!path) return IDCANCEL;
    m_strPathName = *path;
    return IDOK;
}

}  // namespace orvo
