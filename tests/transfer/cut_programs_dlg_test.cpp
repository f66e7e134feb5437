// Tests of the cut dialog: gathering entries by double-clicks, writing the holding file, and its failures.
#include "cut_programs_dlg.h"
#include "holding_file.h"
#include "list_box.h"
#include "resource_ids.h"
#include "transfer_ui_test_support.h"

#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace orvo {

namespace {

// One user step: a double-click on row `row` of list `list`.
struct DoubleClick {
    int list;
    int row;
};

// What DoModal returns when the dialog was still open after the user's steps.

// Runs the dialog over `programs`, lets `act` work on it, and returns what DoModal returned.
int RunCut(ProgramBlock& programs, const std::function<void(CCutProgramsDlg&)>& act)
{
    CCutProgramsDlg dialog(programs);
    const SeamGuard answer = InstallDialogAnswerer([&](CDialog& open) {
        act(static_cast<CCutProgramsDlg&>(open));
        return kStillOpen;
    });
    return dialog.DoModal();
}

void DoubleClickRows(CCutProgramsDlg& dialog, const std::vector<DoubleClick>& clicks)
{
    for (const DoubleClick& click : clicks) {
        dialog.GetListBox(click.list).SetCurSel(click.row);
        dialog.Dispatch(click.list, Notify::DoubleClicked);
    }
}

std::vector<QString> Entries(const CListBox& list)
{
    std::vector<QString> entries;
    for (int row = 0; row < list.GetCount(); ++row)
        entries.push_back(list.GetText(row));
    return entries;
}

// The holding file's bytes for these programs of `programs`, built from the format's own rule.
std::vector<Byte> ExpectedFile(const ProgramBlock& programs, const std::vector<int>& numbers)
{
    const auto count = static_cast<std::uint32_t>(numbers.size());
    std::vector<Byte> bytes = {static_cast<Byte>(count), static_cast<Byte>(count >> 8),
                               static_cast<Byte>(count >> 16), static_cast<Byte>(count >> 24)};
    for (const int n : numbers) {
        const ProgramRecord record = RecordOfProgram(programs, n);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

TEST(CutProgramsDlg, ListsEveryProgramAsNumberAndName)
{
    WorkingFolder folder;
    MessageLog messages;
    ProgramBlock programs = MakePrograms();
    const Byte accented[] = {'C', 'a', 'f', 0xE9,
                             0,   'x', 'y'};  // Windows-1252 e acute, then text past the zero
    std::copy(std::begin(accented), std::end(accented), programs.begin() + RecordStart(7) + kNameOffset);
    std::vector<QString> shown;
    RunCut(programs, [&](CCutProgramsDlg& dialog) {
        shown = Entries(dialog.GetListBox(IDC_PROGRAM_LIST));
        EXPECT_EQ(dialog.GetListBox(IDC_HELD_LIST).GetCount(), 0);
    });
    ASSERT_EQ(shown.size(), kProgramCount);
    EXPECT_EQ(shown[0], "  1.Pg001");
    EXPECT_EQ(shown[6], QStringLiteral("  7.Caf\u00E9"));
    EXPECT_EQ(shown[99], "100.Pg100");
    EXPECT_TRUE(messages.Seen().empty());
}

// From the keyboard: Space on the focused entry of the programs list adds it, as a double click does, and
// Space on an entry of the selected list takes it out again; the lists are named by their frames.
TEST(CutProgramsDlg, SpaceAddsAndRemovesTheFocusedProgram)
{
    WorkingFolder folder;
    MessageLog messages;
    ProgramBlock programs = MakePrograms();
    std::vector<QString> held;
    std::vector<QString> afterRemoval;
    QStringList names;
    RunCut(programs, [&](CCutProgramsDlg& dialog) {
        auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(IDC_PROGRAM_LIST));
        auto* selected = qobject_cast<QListWidget*>(dialog.GetDlgItem(IDC_HELD_LIST));
        names << list->accessibleName() << selected->accessibleName();
        list->setCurrentRow(4, QItemSelectionModel::NoUpdate);
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Space);
        held = Entries(dialog.GetListBox(IDC_HELD_LIST));
        selected->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        QTest::keyClick(selected, Qt::Key_Space);
        afterRemoval = Entries(dialog.GetListBox(IDC_HELD_LIST));
    });
    EXPECT_EQ(names, (QStringList{"Programs list", "Selected program(s)"}));
    EXPECT_EQ(held, (std::vector<QString>{"  5.Pg005", "  6.Pg006"}));
    EXPECT_EQ(afterRemoval, (std::vector<QString>{"  6.Pg006"}));
}

struct GatherCase {
    const char* name;
    std::vector<DoubleClick> clicks;
    std::vector<int> written;  // program numbers of the records in the file, in order
};

// Names the case in test output.
void PrintTo(const GatherCase& c, std::ostream* out)
{
    *out << c.name;
}

class CutGathering : public testing::TestWithParam<GatherCase> {};

TEST_P(CutGathering, OkWritesTheSelectedRecordsInListOrder)
{
    WorkingFolder folder;
    ProgramBlock programs = MakePrograms();
    const ProgramBlock before = programs;
    MessageLog messages;
    std::vector<QString> selected;
    int programRows = 0;
    const int result = RunCut(programs, [&](CCutProgramsDlg& dialog) {
        DoubleClickRows(dialog, GetParam().clicks);
        selected = Entries(dialog.GetListBox(IDC_HELD_LIST));
        programRows = dialog.GetListBox(IDC_PROGRAM_LIST).GetCount();
        dialog.Dispatch(IDOK, Notify::Clicked);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(programRows, static_cast<int>(kProgramCount));  // double-clicks never take entries out of it
    ASSERT_EQ(selected.size(), GetParam().written.size());
    for (std::size_t i = 0; i < selected.size(); ++i)
        EXPECT_EQ(selected[i], QString::asprintf("%3d.Pg%03d", GetParam().written[i], GetParam().written[i]));
    EXPECT_EQ(ReadBytes(folder.PathOf(kHoldingFileName)), ExpectedFile(programs, GetParam().written));
    EXPECT_EQ(programs, before);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
}

constexpr int P = IDC_PROGRAM_LIST;
constexpr int S = IDC_HELD_LIST;

INSTANTIATE_TEST_SUITE_P(
    Cases, CutGathering,
    testing::Values(GatherCase{"NothingWritesACountOfZero", {}, {}},
                    GatherCase{"OneProgram", {{P, 41}}, {42}},
                    GatherCase{"KeepsClickOrderUnsorted", {{P, 8}, {P, 1}, {P, 6}}, {9, 2, 7}},
                    GatherCase{"DuplicatesStayDuplicates", {{P, 4}, {P, 2}, {P, 4}}, {5, 3, 5}},
                    GatherCase{"RemovedEntryIsNotWritten", {{P, 0}, {P, 1}, {P, 2}, {S, 1}}, {1, 3}},
                    GatherCase{"RemovingEveryEntryLeavesNone", {{P, 99}, {S, 0}}, {}},
                    GatherCase{"LastProgramIsReachable", {{P, 99}, {P, 0}}, {100, 1}}),
    [](const testing::TestParamInfo<GatherCase>& row) { return row.param.name; });

TEST(CutProgramsDlg, CancelLeavesTheHoldingFileAlone)
{
    WorkingFolder folder;
    ProgramBlock programs = MakePrograms();
    const std::vector<Byte> old = ExpectedFile(programs, {77});
    WriteBytes(folder.PathOf(kHoldingFileName), old);
    MessageLog messages;
    const int result = RunCut(programs, [](CCutProgramsDlg& dialog) {
        DoubleClickRows(dialog, {{P, 3}, {P, 4}});
        dialog.Dispatch(IDCANCEL, Notify::Clicked);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(ReadBytes(folder.PathOf(kHoldingFileName)), old);
}

// Ignores the signal a file-size limit raises and sets the limit, for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

struct FailureCase {
    const char* name;
    bool folderInTheWay;  // a folder named like the holding file, which no rename can replace
    bool sizeLimit;       // an old holding file, and a file-size limit the new one exceeds
};

// Names the case in test output.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class CutFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CutFailure, ReportsKeepsTheDialogOpenAndChangesNothing)
{
    WorkingFolder folder;
    ProgramBlock programs = MakePrograms();
    const ProgramBlock before = programs;
    const std::string path = folder.PathOf(kHoldingFileName);
    const std::vector<Byte> old = ExpectedFile(programs, {12});
    if (GetParam().folderInTheWay) {
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    } else {
        WriteBytes(path, old);
    }
    const QStringList entriesBefore = folder.Entries();
    MessageLog messages;
    int result = 0;
    {
        std::optional<FileSizeLimit> limit;
        if (GetParam().sizeLimit) limit.emplace(old.size() + kProgramSize);
        result = RunCut(programs, [](CCutProgramsDlg& dialog) {
            DoubleClickRows(dialog, {{P, 0}, {P, 1}, {P, 2}});
            dialog.Dispatch(IDOK, Notify::Clicked);
        });
    }
    EXPECT_EQ(result, kStillOpen) << "the dialog closed although nothing was written";
    ASSERT_EQ(messages.Seen().size(), 1u);
    EXPECT_TRUE(
        messages.Seen()[0].text.startsWith("The cut programs could not be written to orvo_data.tmp.\n"))
        << messages.Seen()[0].text.toStdString();
    EXPECT_EQ(messages.Seen()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(programs, before);
    EXPECT_EQ(folder.Entries(), entriesBefore) << "a temporary file was left behind";
    if (GetParam().folderInTheWay) {
        EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isDir());
    } else {
        EXPECT_EQ(ReadBytes(path), old);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CutFailure,
                         testing::Values(FailureCase{"FolderInTheWay", true, false},
                                         FailureCase{"FileTooLargeForTheDisk", false, true}),
                         [](const testing::TestParamInfo<FailureCase>& row) { return row.param.name; });

}  // namespace

}  // namespace orvo
