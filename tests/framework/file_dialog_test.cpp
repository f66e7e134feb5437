// The real file dialog, without an answerer: its details columns can be read, the toolkit keeps no
// settings file of its own in the user's configuration folder, and its shared store is left as it was.
#include "dialog_template.h"
#include "file_dialog.h"
#include "qt_temp_folder.h"
#include "win_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvo {

namespace {

constexpr const char* kConfigHome = "XDG_CONFIG_HOME";

// The application object of the run, with the user's configuration folder in a folder of the test's own, so
// that no dialog of a test reads or writes the settings of the user who runs it.
class FileDialogTest : public testing::Test {
protected:
    FileDialogTest() : m_previousConfig(qgetenv(kConfigHome))
    {
        qputenv(kConfigHome, QFile::encodeName(m_config.Path()));
        m_app.emplace();
    }
    ~FileDialogTest() override
    {
        m_app.reset();
        qputenv(kConfigHome, m_previousConfig);
    }

    QtTempFolder m_config;
    QByteArray m_previousConfig;
    std::optional<CWinApp> m_app;
};

// Runs an open dialog on `folder`, lets `look` see it once its files are listed, then cancels it.
int RunOpenDialog(const QString& folder, const std::function<void(QFileDialog&)>& look)
{
    CFileDialog dialog(true, QString(), folder + QStringLiteral("/"), OFN_FILEMUSTEXIST,
                       QStringLiteral("All Files (*.*)|*.*||"));
    QTimer::singleShot(0, [&look]() {
        auto* open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (open == nullptr) return;
        auto* details = open->findChild<QTreeView*>();
        // The folder is read in the background; its one file is listed within a few rounds of events.
        for (int round = 0; round < 200 && details->model()->rowCount(details->rootIndex()) == 0; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        look(*open);
        open->reject();
    });
    return dialog.DoModal();
}

// Each details column is at least as wide as what it shows; before, sizes and dates were cut short.
TEST_F(FileDialogTest, DetailsColumnsAreWideEnoughToRead)
{
    const QtTempFolder folder;
    QFile file(folder.FilePath(QStringLiteral("a dump with a long name.syx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(29195, '\0'));
    file.close();
    std::vector<int> shortBy;
    int rows = 0;
    EXPECT_EQ(RunOpenDialog(folder.Path(),
                            [&](QFileDialog& open) {
                                auto* tree = open.findChild<QTreeView*>();
                                const QAbstractItemView* details = tree;  // where the size hint is public
                                rows = details->model()->rowCount(details->rootIndex());
                                for (int column = 0; column < tree->header()->count(); ++column) {
                                    shortBy.push_back(details->sizeHintForColumn(column) -
                                                      tree->header()->sectionSize(column));
                                }
                            }),
              IDCANCEL);
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(shortBy.size(), 4u);  // name, size, type, date
    for (const int missing : shortBy)
        EXPECT_LE(missing, 0);
}

// The dialog's folders and columns are not kept in a settings file beside the editor's profile.
TEST_F(FileDialogTest, LeavesNoToolkitSettingsFile)
{
    RunOpenDialog(m_config.Path(), [](QFileDialog&) {});
    EXPECT_FALSE(QFileInfo::exists(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()));
    EXPECT_TRUE(QDir(m_config.Path()).isEmpty());
}

using StoreValues = std::vector<std::pair<QString, QString>>;

constexpr const char* kToolkitOrganization = "QtProject";

StoreValues ToolkitStoreValues()
{
    QSettings store(QSettings::UserScope, QString::fromLatin1(kToolkitOrganization));
    StoreValues values;
    for (const QString& key : store.allKeys())
        values.emplace_back(key, store.value(key).toString());
    return values;
}

// Whether the store is there at all: on Windows the registry key HKEY_CURRENT_USER\Software\QtProject,
// elsewhere its file.
bool ToolkitStoreExists()
{
#ifdef _WIN32
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat)
        .childGroups()
        .contains(QStringLiteral("QtProject"));
#else
    return QFileInfo::exists(
        QSettings(QSettings::UserScope, QString::fromLatin1(kToolkitOrganization)).fileName());
#endif
}

void RemoveToolkitStore()
{
#ifdef _WIN32
    QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat)
        .remove(QStringLiteral("QtProject"));
#else
    QFile::remove(QSettings(QSettings::UserScope, QString::fromLatin1(kToolkitOrganization)).fileName());
#endif
}

// The store of every program built with the toolkit, in the test's folder where it is a file (on Windows the
// registry of the test's prefix), as another program left it: a run of the dialog leaves it so. Before, the
// dialog wrote its folders and columns into it as it ended, and on Windows the key stayed after an uninstall.
TEST_F(FileDialogTest, LeavesTheToolkitStoreAsItWas)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.Path());
    const struct {
        const char* name;
        StoreValues values;
    } rows[] = {
        {"no store", {}},
        {"another program's dialog folder",
         {{QStringLiteral("FileDialog/lastVisited"), QStringLiteral("file:///elsewhere")}}},
        {"another program's values beside the dialog's",
         {{QStringLiteral("FileDialog/viewMode"), QStringLiteral("List")},
          {QStringLiteral("Other/kept"), QStringLiteral("yes")}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RemoveToolkitStore();
        {
            QSettings store(QSettings::UserScope, QString::fromLatin1(kToolkitOrganization));
            for (const auto& [key, value] : row.values)
                store.setValue(key, value);
        }
        ASSERT_EQ(ToolkitStoreValues(), row.values);
        // On Windows a read opens the store's key for writing, which makes it.
        if (row.values.empty()) RemoveToolkitStore();
        ASSERT_EQ(ToolkitStoreExists(), !row.values.empty());
        const QtTempFolder folder;
        RunOpenDialog(folder.Path(), [](QFileDialog&) {});
        EXPECT_EQ(ToolkitStoreExists(), !row.values.empty());
        EXPECT_EQ(ToolkitStoreValues(), row.values);
    }
    RemoveToolkitStore();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

}  // namespace

}  // namespace orvo
