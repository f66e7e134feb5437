// Tests of the hex dump dialog: the listing it shows and the text file "Copy" writes.
#include "hex_dump_dlg.h"
#include "list_box.h"
#include "resource_ids.h"
#include "transfer_ui_test_support.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo {

namespace {

// Checks the hex dump dialog while it is open: RunHexDump installs an answerer, the answerer hands
// the open dialog to the test's callback, and the callback reads rows or presses buttons. What the
// callback sees is copied into locals, and most checks run after the dialog has closed.
// MarkedImage supplies bytes whose cells and characters can be told apart from their 0xFF
// surroundings. The copy tests also look at the folder and at the logged message boxes, for
// successful writes and for blocked ones.
constexpr int kLines = 913;
constexpr int kLineLength = 70;
constexpr std::size_t kFileSize = 65736;
constexpr std::size_t kFirstListed = 5;     // image offset of displacement 0
constexpr std::size_t kLastListed = 14606;  // image offset of the last listed byte
constexpr int kLastLineCells = 10;          // data cells on the last line; six ".. " follow

// In the file every line carries two more bytes, CR and LF: 913 * 72 = 65736.
static_assert(kFileSize == kLines * (kLineLength + 2));

// An image whose listed bytes are all 0xFF except a few marked ones.
DumpImage MarkedImage()
{
    DumpImage image;
    image.bytes.fill(0xFF);
    image.bytes[kFirstListed] = 0x20;  // a space: printable
    image.bytes[kFirstListed + 1] = 'A';
    image.bytes[kFirstListed + 2] = 0x7F;  // just past the printable range
    image.bytes[kFirstListed + 3] = 0x1F;  // just below it
    image.bytes[kLastListed] = '~';
    image.bytes[kLastListed + 1] = 'Z';  // the first byte past the listing never shows
    return image;
}

// Returns what DoModal returns, so a caller can tell that its callback ran to the end and the
// answerer gave kStillOpen. The dialog lives only inside this call, so nothing the callback takes
// from it by pointer may be dereferenced later.
int RunHexDump(const DumpImage& image, const std::function<void(CHexDumpDlg&)>& act)
{
    CHexDumpDlg dialog(image.bytes);
    // The answerer must be in place before DoModal starts, and the guard has to live until it
    // returns. The downcast is unchecked and relies on the answered dialog being the one
    // constructed above.
    const SeamGuard answer = InstallDialogAnswerer([&](CDialog& open) {
        act(static_cast<CHexDumpDlg&>(open));
        return kStillOpen;
    });
    return dialog.DoModal();
}

// Has to run while the dialog is open, which is why the tests call it from inside the RunHexDump
// callback.
QStringList ListedLines(const CHexDumpDlg& dialog)
{
    const CListBox listing = dialog.GetListBox(IDC_HEX_LISTING);
    QStringList lines;
    for (int row = 0; row < listing.GetCount(); ++row)
        lines << listing.GetText(row);
    return lines;
}

TEST(HexDumpDlg, ListsTheDumpInFixedColumnsInBuiltOrder)
{
    const DumpImage image = MarkedImage();
    QStringList lines;
    bool multiple = false;
    bool fixedPitch = false;
    // The callback only collects. A failing ASSERT in it would leave the lambda alone, and the
    // test would go on with incomplete data.
    RunHexDump(image, [&](CHexDumpDlg& dialog) {
        lines = ListedLines(dialog);
        const auto* list = static_cast<QListWidget*>(dialog.GetDlgItem(IDC_HEX_LISTING));
        multiple = list->selectionMode() != QAbstractItemView::SingleSelection;
        fixedPitch = QFontInfo(list->font()).fixedPitch();
    });
    ASSERT_EQ(lines.size(), kLines);
    EXPECT_TRUE(multiple);
    EXPECT_TRUE(fixedPitch);
    for (int n = 0; n < kLines; ++n) {
        ASSERT_EQ(lines[n].size(), kLineLength) << "line " << n;
        ASSERT_EQ(lines[n].left(6), QString::asprintf("%04X  ", n * 16)) << "line " << n;
    }
    EXPECT_EQ(lines[0].mid(6, 12), "20 41 7F 1F ");
    // Six columns of displacement and 16 cells of three columns put the characters at 6 + 48 = 54.
    // Of 20 41 7F 1F, only the first two are printable.
    EXPECT_EQ(lines[0].mid(54, 4), " A..");
    const QString last = lines[kLines - 1];
    // The tenth cell starts at column 6 + 27 = 33 and holds the '~' at offset 14606. A listing
    // that ran one byte too far would show the 'Z' as 5A in the next cell.
    EXPECT_EQ(last.mid(6 + 3 * (kLastLineCells - 1), 3), "7E ");
    // After six empty cells come the characters: nine dots for 0xFF bytes, the '~', then six dots
    // for positions with no byte.
    EXPECT_EQ(last.mid(6 + 3 * kLastLineCells),
              QStringLiteral(".. ").repeated(6) + "........." + "~" + "......");
}

struct CopyCase {
    const char* name;
    std::size_t oldFileSize;  // 0: no file before the copy
    int presses;
};

// Names the case in test output.
void PrintTo(const CopyCase& c, std::ostream* out)
{
    *out << c.name;
}

class HexDumpCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(HexDumpCopy, WritesTheListingWithCrLfAndSaysSoWithoutIcon)
{
    WorkingFolder folder;
    const std::string path = folder.PathOf("HEXDUMP.TXT");
    // The old file is longer than the new one, so bytes that survived from it would show up in the
    // size check below.
    if (GetParam().oldFileSize > 0) WriteBytes(path, std::vector<Byte>(GetParam().oldFileSize, 'x'));
    const DumpImage image = MarkedImage();
    MessageLog messages;
    QStringList lines;
    // Kept only to compare addresses with the message owner; the dialog is gone by the time the
    // checks run.
    CHexDumpDlg* shown = nullptr;
    const int result = RunHexDump(image, [&](CHexDumpDlg& dialog) {
        shown = &dialog;
        lines = ListedLines(dialog);
        for (int i = 0; i < GetParam().presses; ++i)
            dialog.Dispatch(IDC_HEX_COPY, Notify::Clicked);
    });
    EXPECT_EQ(result, kStillOpen);
    ASSERT_EQ(messages.Seen().size(), static_cast<std::size_t>(GetParam().presses));
    for (const MessageBoxRequest& request : messages.Seen()) {
        EXPECT_EQ(request.text, "file salvato correttamente");
        EXPECT_EQ(request.icon, MessageIcon::None);
        EXPECT_EQ(request.buttons, MessageButtons::Ok);
        EXPECT_EQ(request.owner, shown);
    }
    const std::vector<Byte> file = ReadBytes(path);
    ASSERT_EQ(file.size(), kFileSize);
    const std::string text(file.begin(), file.end());
    // Because the text ends with CR LF, split yields one empty string after the 913 lines. A
    // missing or doubled line end would change that list.
    EXPECT_EQ(QString::fromLatin1(text).split("\r\n"),
              lines + QStringList{""});  // CR LF after every line, no more
    // Also proves that the copy leaves no temporary file beside the result.
    EXPECT_EQ(folder.Entries(), QStringList{"HEXDUMP.TXT"});
}

INSTANTIATE_TEST_SUITE_P(Cases, HexDumpCopy,
                         testing::Values(CopyCase{"NewFile", 0, 1}, CopyCase{"ReplacesLongerFile", 100000, 1},
                                         CopyCase{"TwiceGivesTheSameFile", 0, 2}),
                         [](const testing::TestParamInfo<CopyCase>& row) { return row.param.name; });

struct CopyFailureCase {
    const char* name;
    // Returns void because the ASSERT macros used in the cases can only return from a void
    // function.
    std::function<void(const std::string& path)> block;  // puts something that cannot be written at the path
};

// Names the case in test output.
void PrintTo(const CopyFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class HexDumpCopyFailure : public testing::TestWithParam<CopyFailureCase> {};

TEST_P(HexDumpCopyFailure, SaysSoAndLeavesNoFileBehind)
{
    WorkingFolder folder;
    const std::string path = folder.PathOf("HEXDUMP.TXT");
    GetParam().block(path);
    // Taken after the obstacle is in place, so the obstacle itself counts as an expected entry.
    const QStringList before = folder.Entries();
    const DumpImage image = MarkedImage();
    MessageLog messages;
    RunHexDump(image, [](CHexDumpDlg& dialog) { dialog.Dispatch(IDC_HEX_COPY, Notify::Clicked); });
    ASSERT_EQ(messages.Seen().size(), 1u);
    EXPECT_EQ(messages.Seen()[0].text, "- Errore scrittura file");
    EXPECT_EQ(messages.Seen()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(folder.Entries(), before);
    // The entry names alone would not reveal an obstacle replaced by a regular file of the same
    // name. isFile follows a symbolic link, and /dev/full is a device, so it stays false while the
    // link is untouched.
    EXPECT_FALSE(QFileInfo(QString::fromStdString(path)).isFile());
}

INSTANTIATE_TEST_SUITE_P(Cases, HexDumpCopyFailure,
                         testing::Values(CopyFailureCase{"FolderInTheWay",
                                                         [](const std::string& path) {
                                                             ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
                                                         }},
                                         // Opening succeeds but every write fails: the disk is full.
                                         CopyFailureCase{"DiskFull",
                                                         [](const std::string& path) {
                                                             ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
                                                         }}),
                         [](const testing::TestParamInfo<CopyFailureCase>& row) { return row.param.name; });

}  // namespace

}  // namespace orvo
