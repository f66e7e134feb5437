// Tests of the application object with a stub document, frame and view: New, the open path, recent files,
// Save and Save As, command routing and the profile written when the frame closes.
#include "command_ids.h"
#include "dialog.h"
#include "document.h"
#include "file_dialog.h"
#include "form_view.h"
#include "frame_wnd.h"
#include "qt_temp_folder.h"
#include "test_seams.h"
#include "win_app.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvo {

namespace {

// The template is built on the first call and lives until the program ends, so the reference
// handed to the views stays valid.
const DialogTemplate& FormTemplate()
{
    static const DialogTemplate kForm{
        101, "", "MS Sans Serif", 8, 0, 0, 300, 100, {{1070, ControlKind::Static, "", 19, 16, 17, 12}}};
    return kForm;
}

// The text after a tab becomes the item's key binding. The "Recent File" item is the placeholder
// whose place the recent files take: it shows grey while the list is empty.
const MenuTemplate kMenu{2,
                         {{"&File",
                           0,
                           {{"&Open...\tCtrl+O", ID_FILE_OPEN, {}},
                            {"&Save\tCtrl+S", ID_FILE_SAVE, {}},
                            {"Save &As...", ID_FILE_SAVE_AS, {}},
                            {},
                            {"Recent File", ID_FILE_MRU_FILE1, {}},
                            {},
                            {"E&xit", ID_APP_EXIT, {}}}}}};
// Ctrl+N is bound here and not in the menu, so the accelerator test has to look for it among the
// frame's own actions. Copy has two keys under one command.
const AcceleratorTable kKeys{
    2, {{"Ctrl+N", ID_FILE_NEW}, {"Ctrl+C", ID_EDIT_COPY}, {"Ctrl+Insert", ID_EDIT_COPY}}};
constexpr int kRecentFiles = 4;
// Fields parted by newlines. The captions use the first as the application's name and the second
// as the name of an untitled document: "Orvo - A3 SysEx Editor". The fourth and fifth are empty,
// and the Save As request shows only the "All Files" filter and no default extension.
const QString kDocString =
    QStringLiteral("A3 SysEx Editor\nOrvo\nOrvo Document\n\n\nOrvo.Document\nOrvo Document");

class CStubDoc : public CDocument {
public:
    bool OnOpenDocument(const QString& path) override
    {
        // Recorded before the path is tried, so the list counts attempts, including those that
        // fail.
        m_opened << path;
        // The base class goes first: a missing file fails there, with a message to the user. The
        // suffix refuses a file that does exist, and does so silently, which gives the tests both
        // kinds of failure.
        return CDocument::OnOpenDocument(path) &&
               !path.endsWith(QLatin1String(".bad"));  // ".bad": rejected by the loader
    }
    // Reports success without writing anything, so a saved path turns up in the document and the
    // recent files although no such file is on the disk.
    bool OnSaveDocument(const QString& path) override
    {
        m_saved << path;
        return true;
    }
    QStringList m_opened;
    QStringList m_saved;
};

class CStubView : public CFormView {
public:
    CStubView() : CFormView(FormTemplate()) {}
    // Counts the updates and does nothing else. A successful New or Open adds one, so the count is
    // 1 after Start, 2 after a file is opened and 3 after another New.
    void OnInitialUpdate() override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

class CStubFrame : public CFrameWnd {
public:
    explicit CStubFrame(bool creates) : m_bCreates(creates) {}
    // The answer chosen at construction decides whether the frame's creation succeeds;
    // Start(false) uses it to make New fail.
    bool OnCreate() override
    {
        ++m_nCreates;
        return m_bCreates;
    }
    void OnClose() override
    {
        ++m_nCloses;
        // The base class must still run: the exit test expects the frame to be hidden and the
        // profile written, not just the close counted.
        CFrameWnd::OnClose();
    }
    bool m_bCreates;
    int m_nCreates = 0;
    int m_nCloses = 0;
};

class AppTest : public testing::Test {
protected:
    // Runs before Start, because the profile is read there and must already point into the test's
    // own folder. The title set here differs from the name in the document string, and the
    // captions the tests expect show the latter.
    void SetUp() override
    {
        m_app.SetProfilePath(ProfilePath());
        m_app.SetAppTitle(QStringLiteral("A3 System Exclusive  Editor"));
    }

    // A test that needs a profile writes it before this call, since the settings are loaded first.
    // The template is then added, and New creates the document, frame and view from it. False
    // means that New failed.
    bool Start(bool frameCreates = true)
    {
        m_app.LoadStdProfileSettings(kRecentFiles);
        m_app.AddDocTemplate(
            DocTemplate{kDocString, [] { return std::make_unique<CStubDoc>(); },
                        [frameCreates] { return std::make_unique<CStubFrame>(frameCreates); },
                        [] { return std::make_unique<CStubView>(); }, kMenu, kKeys, QIcon()});
        return m_app.OnFileNew();
    }

    QString ProfilePath() const { return m_dir.FilePath(QStringLiteral("orvo.INI")); }

    // Makes an empty file and gives back its absolute path, the form that the tests compare with
    // the document's path. A folder within the name must exist already. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    QString MakeFile(const QString& name)
    {
        QFile file(m_dir.FilePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QFileInfo(file).absoluteFilePath();
    }

    // Replaces what the profile held. The text reaches the disk when the file object is destroyed
    // at the end, so it can be read once this returns.
    void WriteProfile(const QByteArray& text)
    {
        QFile file(ProfilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray ProfileText()
    {
        QFile file(ProfilePath());
        // The marker tells a profile that could not be opened from one that is there but empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // The casts hold because Start registers factories that make just these stub types. After a
    // failed Start the application has no document or frame, so these helpers must not be called
    // then.
    CStubDoc& Doc() { return static_cast<CStubDoc&>(*m_app.GetDocument()); }
    CStubView& View() { return static_cast<CStubView&>(*m_app.GetView()); }
    CStubFrame& Frame() { return static_cast<CStubFrame&>(*m_app.GetMainWnd()); }

    // The File menu's visible entries as the user sees them: the menu shows an item's key binding after a
    // tab.
    QStringList FileMenuTexts()
    {
        QStringList texts;
        // File is the first and only menu of the template, so the first action of the menu bar
        // leads to it.
        for (QAction* action : Frame().menuBar()->actions().first()->menu()->actions()) {
            if (!action->isVisible() || action->isSeparator()) continue;
            const QString keys = action->shortcut().toString(QKeySequence::NativeText);
            // Puts the entry together again from its parts: "&Open..." bound to Ctrl+O gives
            // "&Open...\tCtrl+O", and the disabled placeholder gives "Recent File (grey)".
            texts << action->text() + (keys.isEmpty() ? "" : "\t" + keys) +
                         (action->isEnabled() ? "" : " (grey)");
        }
        return texts;
    }

    // Declared first, so destroyed last: the folder is still there while the application and the
    // guards go. The members below follow the same rule, each one before those that use it.
    QtTempFolder m_dir;
    QStringList m_messages;
    std::vector<FileDialogRequest> m_fileRequests;
    // Empty means that the user cancels the file dialog. A path set here is given to all later
    // requests until it is changed, so a test must count the requests to know whether a dialog was
    // shown.
    std::optional<QString> m_nextFileAnswer;
    // Takes the place of the real message box, which would wait for a user. The lambda writes to
    // m_messages, which is declared above it and so outlives the guard.
    const SeamGuard m_boxes = InstallMessageBoxAnswerer([this](const MessageBoxRequest& request) {
        m_messages << request.text;
        return IDOK;
    });
    const SeamGuard m_files = InstallFileDialogAnswerer([this](const FileDialogRequest& request) {
        m_fileRequests.push_back(request);
        return m_nextFileAnswer;
    });
    // Comes after the guards, so the answerers are in place before the application is constructed
    // and are removed only after it is destroyed.
    CWinApp m_app;
};

TEST_F(AppTest, NewShowsTheDocumentNameInTheCaption)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Orvo - A3 SysEx Editor"));
    EXPECT_TRUE(Doc().GetPathName().isEmpty());
    EXPECT_EQ(View().m_nUpdates, 1);
    EXPECT_EQ(Frame().m_nCreates, 1);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(View().GetDocument(), m_app.GetDocument());
}

// The frame's refusal must leave nothing half made: neither a frame nor a document may stay behind
// in the application.
TEST_F(AppTest, FailedCreationFailsNew)
{
    EXPECT_FALSE(Start(false));
    EXPECT_EQ(m_app.GetMainWnd(), nullptr);
    EXPECT_EQ(m_app.GetDocument(), nullptr);
}

TEST_F(AppTest, OpenRecordsPathTitleAndRecentFile)
{
    ASSERT_TRUE(Start());
    const QString path = MakeFile(QStringLiteral("a.syx"));
    EXPECT_EQ(m_app.OpenDocumentFile(path), m_app.GetDocument());
    EXPECT_EQ(Doc().GetPathName(), path);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("a.syx - A3 SysEx Editor"));
    EXPECT_EQ(m_app.GetRecentFiles(), QStringList{path});
    // One update comes from the New in Start, the other from the opened file.
    EXPECT_EQ(View().m_nUpdates, 2);
    EXPECT_TRUE(m_messages.isEmpty());
}

// The parameter is added to the test folder's path, so the rows are different spellings of the one
// file a.syx.
class SamePathTest : public AppTest, public testing::WithParamInterface<std::string> {};

// The open file, however its path is spelt, only brings the frame forward: stored programs must not be lost.
TEST_P(SamePathTest, IsNotLoadedAgain)
{
    ASSERT_TRUE(Start());
    MakeFile(QStringLiteral("a.syx"));
    // The spelling "/sub/../a.syx" leads through this folder, and on Linux such a path resolves
    // only if the folder exists.
    ASSERT_TRUE(QDir(m_dir.Path()).mkdir(QStringLiteral("sub")));
    ASSERT_NE(m_app.OpenDocumentFile(m_dir.FilePath(QStringLiteral("a.syx"))), nullptr);
    EXPECT_EQ(m_app.OpenDocumentFile(m_dir.Path() + QString::fromStdString(GetParam())), m_app.GetDocument());
    // The document sees one attempt only, so the second call was answered before it reached the
    // loader. The update count below stays at 2 for the same reason.
    EXPECT_EQ(Doc().m_opened.size(), 1);
    EXPECT_EQ(View().m_nUpdates, 2);
}

INSTANTIATE_TEST_SUITE_P(Spellings, SamePathTest,
                         testing::Values("/a.syx", "/./a.syx", "/sub/../a.syx", "//a.syx"));

// One way for an open to fail, tried while another document is open. The two rows differ in who
// refuses the file: the framework, which tells the user, or the document, which the framework adds
// no message to.
struct FailCase {
    std::string name;
    QString file;  // opened after "a.syx" was opened
    bool exists;
    int messages;  // framework messages shown
};

class FailedOpenTest : public AppTest, public testing::WithParamInterface<FailCase> {};

TEST_P(FailedOpenTest, KeepsThePreviousDocument)
{
    ASSERT_TRUE(Start());
    const QString good = MakeFile(QStringLiteral("a.syx"));
    ASSERT_NE(m_app.OpenDocumentFile(good), nullptr);
    // A row whose file is not to exist gets only the path, so the open fails for want of a file.
    const QString bad = GetParam().exists ? MakeFile(GetParam().file) : m_dir.FilePath(GetParam().file);
    EXPECT_EQ(m_app.OpenDocumentFile(bad), nullptr);
    EXPECT_EQ(Doc().GetPathName(), good);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("a.syx - A3 SysEx Editor"));
    // Still 2, from New and the good file: a failed open must not have the view start anew on a
    // document that did not change.
    EXPECT_EQ(View().m_nUpdates, 2);
    EXPECT_EQ(m_app.GetRecentFiles(), QStringList{good});
    EXPECT_EQ(m_messages.size(), GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedOpenTest,
                         testing::Values(FailCase{"Missing", "missing.syx", false, 1},
                                         FailCase{"RejectedByTheDocument", "wrong.bad", true, 0}),
                         [](const testing::TestParamInfo<FailCase>& row) { return row.param.name; });

TEST_F(AppTest, RecentEntryThatFailsToOpenIsRemoved)
{
    const QString there = MakeFile(QStringLiteral("there.syx"));
    // The first entry names a file that is never made, the second one that exists. The menu lists
    // both at first, as an entry is dropped only when opening it fails.
    WriteProfile("[Recent File List]\nFile1=" + m_dir.FilePath(QStringLiteral("gone.syx")).toUtf8() +
                 "\nFile2=" + there.toUtf8() + "\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(FileMenuTexts(), (QStringList{"&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "&1 gone.syx",
                                            "&2 there.syx", "E&xit"}));
    // True although the open fails: the command was handled, and the failure shows in the message
    // and the shortened list.
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_MRU_FILE1));
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_app.GetRecentFiles(), QStringList{there});
    EXPECT_EQ(FileMenuTexts(),
              (QStringList{"&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "&1 there.syx", "E&xit"}));
    // The same command now opens the other file, because the entries below a removed one move up.
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_MRU_FILE1));
    EXPECT_EQ(Doc().GetPathName(), there);
}

TEST_F(AppTest, RecentFileMenuShowsTheFourNewestOrTheGreyPlaceholder)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(FileMenuTexts(), (QStringList{"&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...",
                                            "Recent File (grey)", "E&xit"}));
    // Five files for a list of four: the oldest, a.syx, drops out and the newest comes first. The
    // last name has an ampersand, which the menu must show doubled, as "e&&f.syx", or it would
    // mark a shortcut letter.
    for (const char* name : {"a.syx", "b.syx", "c.syx", "d.syx", "e&f.syx"}) {
        ASSERT_NE(m_app.OpenDocumentFile(MakeFile(QString::fromLatin1(name))), nullptr);
    }
    EXPECT_EQ(FileMenuTexts(), (QStringList{"&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "&1 e&&f.syx",
                                            "&2 d.syx", "&3 c.syx", "&4 b.syx", "E&xit"}));
}

// Only names that clash get their folder: the two take.syx entries show "b" and "a" before the
// name, while other.syx stays bare.
TEST_F(AppTest, RecentFileMenuTellsFilesOfOneNameApart)
{
    ASSERT_TRUE(Start());
    for (const char* folder : {"a", "b"}) {
        ASSERT_TRUE(QDir(m_dir.Path()).mkdir(QString::fromLatin1(folder)));
        ASSERT_NE(m_app.OpenDocumentFile(MakeFile(QString::fromLatin1(folder) + "/take.syx")), nullptr);
    }
    ASSERT_NE(m_app.OpenDocumentFile(MakeFile(QStringLiteral("other.syx"))), nullptr);
    EXPECT_EQ(FileMenuTexts(), (QStringList{"&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...",
                                            "&1 other.syx", "&2 " + QDir::toNativeSeparators("b/take.syx"),
                                            "&3 " + QDir::toNativeSeparators("a/take.syx"), "E&xit"}));
}

class LiteralTitleTest : public AppTest, public testing::WithParamInterface<std::string> {};

// The toolkit's modified placeholder "[*]" must not take anything from the file's name.
TEST_P(LiteralTitleTest, CaptionShowsTheFileNameAsItIs)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows forbids '*' in a file's name";
#endif
    ASSERT_TRUE(Start());
    const QString name = QString::fromStdString(GetParam());
    ASSERT_NE(m_app.OpenDocumentFile(MakeFile(name)), nullptr);
    const QString shown = name + QStringLiteral(" - A3 SysEx Editor");
    ASSERT_NE(Frame().windowHandle(), nullptr);
    // Asks the native window for its title, since that is the text after the toolkit has dealt
    // with the placeholder; the widget's own title may still hold an escaped form.
    EXPECT_EQ(Frame().windowHandle()->title(), shown);
    // In the modified state an unescaped "[*]" would turn into a plain "*", so the caption is
    // checked again with the flag set.
    Frame().setWindowModified(true);
    EXPECT_EQ(Frame().windowHandle()->title(), shown);
}

// Covers the placeholder within a name, two in a row, which the toolkit reads as an escape for
// one, and one at the end of a name.
INSTANTIATE_TEST_SUITE_P(Names, LiteralTitleTest, testing::Values("take[*]1.syx", "[*][*].syx", "a[*]"));

TEST_F(AppTest, NewAfterOpenDropsThePathAndSaveAsksForAName)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(m_app.OpenDocumentFile(MakeFile(QStringLiteral("a.syx"))), nullptr);
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_NEW));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Orvo - A3 SysEx Editor"));
    EXPECT_TRUE(Doc().GetPathName().isEmpty());
    // Start, the open and the second New have each updated the view once.
    EXPECT_EQ(View().m_nUpdates, 3);
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_SAVE));
    // Has to be an ASSERT: the lines below index the first request, which must exist.
    ASSERT_EQ(m_fileRequests.size(), 1u);
    EXPECT_FALSE(m_fileRequests[0].open);
    EXPECT_EQ(m_fileRequests[0].filter, QStringLiteral("All Files (*.*)|*.*||"));
    EXPECT_TRUE(m_fileRequests[0].defaultExt.isEmpty());
    EXPECT_EQ(m_fileRequests[0].initialName, QStringLiteral("Orvo"));
    EXPECT_TRUE(Doc().m_saved.isEmpty());  // the dialog was cancelled
}

// The chosen name has a blank and no extension, and must come through unchanged. Save As gives the
// document its path, so the Save that follows finds a name and needs no dialog.
TEST_F(AppTest, SaveAsSavesUnderTheChosenNameAndSaveReusesIt)
{
    ASSERT_TRUE(Start());
    const QString target = m_dir.FilePath(QStringLiteral("new dump"));
    m_nextFileAnswer = target;
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(Doc().m_saved, QStringList{target});
    EXPECT_EQ(Doc().GetPathName(), target);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("new dump - A3 SysEx Editor"));
    EXPECT_EQ(m_app.GetRecentFiles(), QStringList{target});
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_SAVE));
    EXPECT_EQ(Doc().m_saved, (QStringList{target, target}));
    EXPECT_EQ(m_fileRequests.size(), 1u);  // Save asked nothing
}

// Open and Save As start in the folder of the dump last opened or saved, as long as that folder is there; a
// name with a folder of its own starts there instead. Before, they started wherever the editor was started.
TEST_F(AppTest, FileDialogsStartWhereTheLastDumpWas)
{
    ASSERT_TRUE(Start());
    // The first of five requests, and no dump has been opened yet, so its folder is empty. All the
    // dialogs in this test are cancelled, as no answer is set; the folder can therefore come only
    // from the opened file.
    EXPECT_EQ(CFileDialog(true).DoModal(), IDCANCEL);
    ASSERT_TRUE(QDir(m_dir.Path()).mkdir(QStringLiteral("dumps")));
    const QString dumps = QFileInfo(m_dir.FilePath(QStringLiteral("dumps"))).absoluteFilePath();
    ASSERT_NE(m_app.OpenDocumentFile(MakeFile(QStringLiteral("dumps/a.syx"))), nullptr);
    CFileDialog(true).DoModal();
    // The suggested name has a folder of its own, so the request leaves the folder empty rather
    // than naming the last dump's.
    CFileDialog(false, QString(), m_dir.FilePath(QStringLiteral("b.syx"))).DoModal();
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_NEW));
    // New has dropped the document's path, yet the dialog still starts in the dumps folder: the
    // last folder outlives the document it came from.
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_SAVE_AS));
    // With the remembered folder gone, the last request must fall back to an empty one.
    ASSERT_TRUE(QDir(dumps).removeRecursively());
    CFileDialog(true).DoModal();
    QStringList folders;
    for (const FileDialogRequest& request : m_fileRequests)
        folders << request.folder;
    EXPECT_EQ(folders, (QStringList{"", dumps, "", dumps, ""}));
}

TEST_F(AppTest, CommandsWithoutHandlerDoNothing)
{
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Frame().RouteCommand(ID_EDIT_COPY));
    EXPECT_FALSE(Frame().RouteCommand(ID_FILE_OPEN));  // the application's own class handles Open
    Frame().RouteCommand(ID_FILE_MRU_FILE1 + 3);       // no fourth recent file: nothing is opened
    EXPECT_TRUE(Doc().m_opened.isEmpty());
    EXPECT_TRUE(m_messages.isEmpty());
}

// A listener hears an item's name without its keys: the keys after the tab become the item's key binding,
// which the menu shows where the tab put them.
TEST_F(AppTest, MenuItemsCarryTheirKeysAsBindingNotInTheirNames)
{
    ASSERT_TRUE(Start());
    QStringList named;
    for (QAction* action : Frame().menuBar()->actions().first()->menu()->actions()) {
        EXPECT_FALSE(action->text().contains(u'\t')) << action->text().toStdString();
        // Items without a binding are left out, so the comparison below also proves that no other
        // item of the menu has gained a key.
        if (!action->shortcut().isEmpty())
            named << action->text() + " = " + action->shortcut().toString(QKeySequence::PortableText);
    }
    EXPECT_EQ(named, (QStringList{"&Open... = Ctrl+O", "&Save = Ctrl+S"}));
}

TEST_F(AppTest, AcceleratorRunsItsCommand)
{
    ASSERT_TRUE(Start());
    QAction* newAction = nullptr;
    for (QAction* action : Frame().actions()) {
        // Looks through all the shortcuts of an action, because one action may carry several.
        if (action->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+N")))) newAction = action;
    }
    ASSERT_NE(newAction, nullptr);
    // Runs the action directly, so the test does not depend on keyboard focus. The second update
    // shows that New was carried out.
    newAction->trigger();
    EXPECT_EQ(View().m_nUpdates, 2);
}

TEST_F(AppTest, ExitClosesTheFrameAndWritesTheProfile)
{
    // The window position is there to show that the exit keeps a setting which no command touched.
    WriteProfile("[Settings]\nWindowPos=0,1,-1,-1,-1,-1,1,2,3,4\n");
    ASSERT_TRUE(Start());
    const QString path = MakeFile(QStringLiteral("my dump, 1.syx"));
    ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
    const SeamGuard preview = InstallPreviewAnswerer([](const PreviewRequest&) { return 2; });
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_PRINT_PREVIEW));  // the user chose two pages side by side
    EXPECT_TRUE(Frame().RouteCommand(ID_APP_EXIT));
    // The frame can still be asked after the exit: closing hides it and does not destroy it at
    // once.
    EXPECT_EQ(Frame().m_nCloses, 1);
    EXPECT_FALSE(Frame().isVisible());
    // The new setting joins the section that was already there, after its old key, and the recent
    // files get a section of their own. The blank and the comma in the path are written as they
    // are.
    EXPECT_EQ(ProfileText(),
              "[Settings]\nWindowPos=0,1,-1,-1,-1,-1,1,2,3,4\nPreviewPages=2\n[Recent File List]\nFile1=" +
                  path.toUtf8() + "\n");
}

// The profile is read once at start: what another program writes into it later is not read back, and an exit
// that changes no setting leaves the file untouched. Before, every look-up read the file again, and the exit
// read it twice and wrote it twice.
TEST_F(AppTest, ProfileIsReadOnceAndAnUnchangedExitWritesNothing)
{
    const QByteArray text = "[Settings]\nWindowPos=0,1,-1,-1,-1,-1,1,2,3,4\n";
    WriteProfile(text);
    ASSERT_TRUE(Start());
    // With the file gone, the look-up below can succeed only from what was read at start.
    ASSERT_TRUE(QFile::remove(ProfilePath()));
    EXPECT_EQ(m_app.GetProfileString(QStringLiteral("Settings"), QStringLiteral("WindowPos")),
              QStringLiteral("0,1,-1,-1,-1,-1,1,2,3,4"));
    WriteProfile(text);
    // A fixed time far in the past, so that even a write in the very same second as the test's own
    // would be noticed.
    const QDateTime written = QDateTime::fromSecsSinceEpoch(1'000'000'000);
    {
        QFile file(ProfilePath());
        // Opened for reading and writing, which keeps the contents; opening it for writing alone
        // would empty the file. The block closes it before the application goes on.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // Writing the value that is already stored counts as success but must not touch the file.
    EXPECT_TRUE(m_app.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("WindowPos"),
                                         QStringLiteral("0,1,-1,-1,-1,-1,1,2,3,4")));
    EXPECT_TRUE(Frame().RouteCommand(ID_APP_EXIT));
    // A file written anew would carry the time of the write.
    EXPECT_EQ(QFileInfo(ProfilePath()).lastModified(), written);
}

// A command that changes a setting writes it at once: the recent-file list when a file is opened.
TEST_F(AppTest, OpenWritesTheRecentFileListAtOnce)
{
    ASSERT_TRUE(Start());
    const QString path = MakeFile(QStringLiteral("a.syx"));
    ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(ProfileText(), "[Recent File List]\nFile1=" + path.toUtf8() + "\n");
}

TEST_F(AppTest, ProfileSettingsAreReadAtStart)
{
    // The names are in lower case, unlike the "Settings" and "PreviewPages" that the application
    // writes, so they are found only if case is ignored.
    WriteProfile("[settings]\npreviewpages=2\n");
    ASSERT_TRUE(Start());
    // No preview is shown with 0 pages, so the 2 below proves both that the answerer ran and that
    // the stored setting reached it.
    int shownWith = 0;
    const SeamGuard preview = InstallPreviewAnswerer([&shownWith](const PreviewRequest& request) {
        shownWith = request.pagesShown;
        return 1;
    });
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(shownWith, 2);
    EXPECT_TRUE(m_app.GetRecentFiles().isEmpty());
}

#ifndef Q_OS_WIN  // a fifo under a path: Windows has none
// A profile that is a fifo nobody writes holds the start up for no moment: the editor starts with its
// defaults and never writes into the fifo.
TEST_F(AppTest, FifoProfileGivesTheDefaults)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(ProfilePath()).constData(), 0600), 0);
    constexpr unsigned kReadGuardSeconds = 20;
    alarm(kReadGuardSeconds);  // a read that waits for a writer ends the test program
    ASSERT_TRUE(Start());
    // Cancels the alarm, which would otherwise end the program during a later test.
    alarm(0);
    EXPECT_TRUE(m_app.GetRecentFiles().isEmpty());
    EXPECT_TRUE(m_app.GetProfileString(QStringLiteral("Settings"), QStringLiteral("PreviewPages")).isEmpty());
    EXPECT_FALSE(QFileInfo(ProfilePath()).isFile()) << "the fifo was replaced by a file";
}
#endif

// Works without Start: values can be written and read before any settings are loaded or any frame
// exists. The file's text is checked with no exit in between, so a write reaches the disk at once,
// with sections in the order they were first written.
TEST_F(AppTest, ProfileValuesAreWrittenAndReadBack)
{
    EXPECT_TRUE(m_app.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("WindowPos"),
                                         QStringLiteral("0,1")));
    EXPECT_TRUE(
        m_app.WriteProfileString(QStringLiteral("Other"), QStringLiteral("Count"), QStringLiteral("-12")));
    EXPECT_EQ(ProfileText(), QByteArray("[Settings]\nWindowPos=0,1\n[Other]\nCount=-12\n"));
    EXPECT_EQ(m_app.GetProfileString(QStringLiteral("SETTINGS"), QStringLiteral("windowpos")),
              QStringLiteral("0,1"));
    EXPECT_TRUE(m_app.GetProfileString(QStringLiteral("None"), QStringLiteral("x")).isEmpty());
}

TEST_F(AppTest, PrintCommandsGoToTheViewAndPreviewRemembersTheChoice)
{
    ASSERT_TRUE(Start());
    // Declared before the guard whose lambda fills it, so it is still there for as long as the
    // answerer can be called.
    std::vector<int> shownWith;
    const SeamGuard preview = InstallPreviewAnswerer([&shownWith](const PreviewRequest& request) {
        shownWith.push_back(request.pagesShown);
        return 2;
    });
    std::vector<QImage> printed;
    const SeamGuard printer = InstallPrintDialogAnswerer([&printed](const PrintDialogRequest&) {
        // Accepts the dialog and has the pages drawn into the vector of images, so the job can be
        // counted without a printer.
        return PrintDialogAnswer{true, 0, 0, {}, &printed};
    });
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_PRINT_PREVIEW));
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_PRINT_PREVIEW));
    // The first preview starts with the default of one page; the answer 2 is remembered and the
    // second preview starts with it.
    EXPECT_EQ(shownWith, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_PRINT));
    EXPECT_EQ(printed.size(), 1u);  // a view that sets no page count prints one page
}

// The run has one printer: what print setup changes is what the next print job prints with.
TEST_F(AppTest, PrintSetupChangesThePrinterOfTheNextJob)
{
    ASSERT_TRUE(Start());
    const SeamGuard setup = InstallPrintSetupAnswerer([](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_PRINT_SETUP));
    // Stays empty if the print dialog is never asked for, and an empty value does not equal
    // Landscape, so the check below fails in that case too.
    std::optional<QPageLayout::Orientation> printedWith;
    std::vector<QImage> printed;
    const SeamGuard printer = InstallPrintDialogAnswerer([&](const PrintDialogRequest& request) {
        printedWith = request.printer.pageLayout().orientation();
        return PrintDialogAnswer{true, 0, 0, {}, &printed};
    });
    EXPECT_TRUE(Frame().RouteCommand(ID_FILE_PRINT));
    EXPECT_EQ(printedWith, QPageLayout::Landscape);
}

TEST_F(AppTest, DialogsAndFormsTakeTheDialogColours)
{
    // Set before Start and before the dialog is made, so both the form and the dialog are created
    // with the colours in place.
    m_app.SetDialogBkColor(QColor(192, 192, 192), QColor(0, 0, 0));
    ASSERT_TRUE(Start());
    const DialogTemplate small{300, "Small", "MS Sans Serif", 8, 0, 0, 40, 20, {}};
    CDialog dialog(small);
    // The casts give the dialog and the view one common type, without which the list in the loop
    // could not be formed.
    for (const QWidget* widget :
         {static_cast<const QWidget*>(&dialog), static_cast<const QWidget*>(m_app.GetView())}) {
        EXPECT_EQ(widget->palette().color(QPalette::Window), QColor(192, 192, 192));
        EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        // A child widget paints its palette's window colour by itself only with this flag set; the
        // right palette alone would not show the colour.
        EXPECT_TRUE(widget->autoFillBackground());
    }
    EXPECT_EQ(dialog.parentWidget(), m_app.GetMainWnd());  // owned by the main frame unless told otherwise
}

}  // namespace

}  // namespace orvo
