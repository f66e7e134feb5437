// Whole edits through the editor: edit, store and save to a file; paste into the dump; cut from it; print a
// range.
#include "app_test_support.h"
#include "command_ids.h"
#include "edit_params_dlg.h"
#include "list_box.h"
#include "program_layout.h"
#include "resource_ids.h"

#include <QColor>
#include <QImage>
#include <QPrinter>
#include <gtest/gtest.h>

#include <set>

namespace orvo {

namespace {

constexpr std::size_t kProgramSumLow = 14599;
constexpr std::size_t kProgramSumHigh = 14600;
constexpr std::size_t kBlockAParameters = 16;

std::size_t RecordStart(int n)
{
    return kFirstRecord + kProgramSize * static_cast<std::size_t>(n - 1);
}

std::uint16_t ProgramSum(const std::array<Byte, kDumpSize>& dump)
{
    unsigned sum = kProgramSeed;
    for (std::size_t i = kFirstRecord; i < kProgramSumLow; ++i)
        sum += dump[i];
    return static_cast<std::uint16_t>(sum);
}

// Edit parameters (the first value of block A one step up), store under 7, save, and read the file back.
TEST_F(EditorTest, EditedProgramStoredUnderAnotherNumberReachesTheSavedFile)
{
    TestDump dump;
    dump.RenewChecksums();
    StartEditor();
    const QString path = WriteDump(QStringLiteral("dump.syx"), dump);
    Open(path);
    std::array<Byte, kProgramSize> edited{};
    Answer(IDD_EDIT_PARAMS, [&edited](CDialog& d) {
        d.Dispatch(IDC_PARAM_SCROLL_1, Notify::LineUp);
        Press(d, IDOK);
        edited = dynamic_cast<CEditParamsDlg&>(d).m_program.bytes;
        return IDOK;
    });
    Click(IDC_EDIT_PARAMETERS);
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS, 6), Press(d, IDOK); });
    Click(IDC_SAVE_EFFECT);
    ASSERT_EQ(View().m_nProgram, 7);
    Frame().RouteCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_messages.empty());

    const std::vector<Byte> saved = ReadFileBytes(path);
    ASSERT_EQ(saved.size(), dump.FileBytes().size());
    const std::array<Byte, kDumpSize> before = DecodeTestFile(dump.FileBytes());
    const std::array<Byte, kDumpSize> after = DecodeTestFile(saved);
    // Program 7 is program 1 with block A's edited values (chain 1 keeps block A at the same bytes).
    TestRecord expected = dump.Program(1);
    std::copy_n(edited.begin() + kBlockAParameters, kParameterCount, expected.begin() + kBlockAParameters);
    ASSERT_NE(expected[kBlockAParameters], dump.Program(1)[kBlockAParameters]);
    EXPECT_EQ(std::vector<Byte>(after.begin() + RecordStart(7), after.begin() + RecordStart(8)),
              std::vector<Byte>(expected.begin(), expected.end()));
    const std::uint16_t sum = ProgramSum(after);
    EXPECT_EQ(after[kProgramSumLow], sum & 0xFF);
    EXPECT_EQ(after[kProgramSumHigh], sum >> 8);
    std::vector<std::size_t> otherChanges;  // nothing else of the dump may change
    for (std::size_t i = 0; i < kDumpSize; ++i) {
        const bool inProgram7 = i >= RecordStart(7) && i < RecordStart(8);
        const bool inProgramSum = i == kProgramSumLow || i == kProgramSumHigh;
        if (!inProgram7 && !inProgramSum && after[i] != before[i]) otherChanges.push_back(i);
    }
    EXPECT_TRUE(otherChanges.empty()) << "first at offset " << otherChanges.front();

    // A new run that loads the saved file shows the stored program under its new number.
    StopEditor();
    StartEditor();
    Open(path);
    for (int i = 0; i < 6; ++i)
        Scroll(kUp);
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("Prog1"));
    EXPECT_EQ(View().m_work.bytes[kBlockAParameters], expected[kBlockAParameters]);
}

struct PasteCase {
    const char* name;
    int targetRow;  // -1: leave with Exit without pasting
    bool showsPasted;
};

class PasteTest : public EditorTest, public ::testing::WithParamInterface<PasteCase> {};

// On program 3 with its volume changed: a paste reloads program 3 from the dump; the mark stays.
TEST_P(PasteTest, ReloadsTheCurrentProgramAfterAPaste)
{
    const PasteCase& c = GetParam();
    const TestRecord held = TestDump::Record(2, "Pasted");
    std::vector<Byte> holding(kHoldingCount + kProgramSize, 0);  // a count of 1, then the record
    holding[0] = 1;
    std::copy(held.begin(), held.end(), holding.begin() + kHoldingCount);
    WriteFileBytes(PathOf(QStringLiteral("orvo_data.tmp")), holding);
    const TestDump dump;
    StartEditor();
    Open(WriteDump(QStringLiteral("dump.syx"), dump));
    Scroll(kUp);
    Scroll(kUp);
    Answer(IDD_VOLUME, [](CDialog& d) { return Press(d, IDC_VOLUME_PLUS), Press(d, IDOK); });
    Click(IDC_VOLUME);
    const WorkProgram changed = View().m_work;
    const int row = c.targetRow;
    Answer(IDD_PASTE_PROGRAMS, [row](CDialog& d) {
        if (row >= 0) {
            d.GetListBox(IDC_HELD_LIST).SetCurSel(0);
            d.GetListBox(IDC_PROGRAM_LIST).SetCurSel(row);
            d.Dispatch(IDC_PASTE_PROGRAM, Notify::Clicked);
        }
        return Press(d, IDCANCEL);
    });
    AnswerMessages({IDYES});
    Click(IDC_PASTE);
    EXPECT_EQ(View().m_nProgram, 3);
    EXPECT_TRUE(View().m_bModified);
    if (c.targetRow < 0) {
        EXPECT_EQ(View().m_work.bytes, changed.bytes);
    } else {
        EXPECT_EQ(View().m_work.bytes[kVolume], ProgramRecordAt(Doc().Image(), 3)[kVolume]);
    }
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName(c.showsPasted ? "Pasted" : "Prog3"));
    EXPECT_EQ(Text(IDC_PROGRAM_CHAIN), QString::fromLatin1(c.showsPasted ? "02" : "01"));
}

INSTANTIATE_TEST_SUITE_P(Targets, PasteTest,
                         ::testing::Values(PasteCase{"OntoTheCurrentProgram", 2, true},
                                           PasteCase{"OntoAnotherProgram", 4, false},
                                           PasteCase{"NothingPasted", -1, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The dialog lists the dump's own programs: the holding file gets program 5's record, not a blank one that a
// later paste would write over a program.
TEST_F(EditorTest, CutFromTheViewHoldsTheChosenProgramsRecord)
{
    const TestDump dump;
    StartEditor();
    Open(WriteDump(QStringLiteral("dump.syx"), dump));
    Answer(IDD_CUT_PROGRAMS, [](CDialog& d) {
        d.GetListBox(IDC_PROGRAM_LIST).SetCurSel(4);
        d.Dispatch(IDC_PROGRAM_LIST, Notify::DoubleClicked);
        return Press(d, IDOK);
    });
    Click(IDC_CUT);
    const TestRecord program5 = dump.Program(5);
    std::vector<Byte> expected = {1, 0, 0, 0};  // a count of 1, then the record
    expected.insert(expected.end(), program5.begin(), program5.end());
    EXPECT_EQ(ReadFileBytes(PathOf(QStringLiteral("orvo_data.tmp"))), expected);
}

class PrintTest : public EditorTest {
protected:
    void SetUp() override
    {
        StartEditor();
        Open(WriteDump(QStringLiteral("dump.syx"), TestDump()));
    }
    // Prints through the printer dialog seam and gives the pages drawn.
    std::vector<QImage> Print()
    {
        std::vector<QImage> pages;
        const SeamGuard guard = InstallPrintDialogAnswerer([this, &pages](const PrintDialogRequest& request) {
            m_maxPages.push_back(request.maxPage);
            m_jobTitles.push_back(request.printer.docName());
            PrintDialogAnswer answer;
            answer.pageImages = &pages;
            return answer;
        });
        Frame().RouteCommand(ID_FILE_PRINT);
        return pages;
    }
    void AnswerRange(const char* from, const char* to)
    {
        Answer(IDD_PROGRAM_PRINT, [this, from, to](CDialog& d) {
            m_offered.push_back(d.GetDlgItemText(IDC_PRINT_FROM) + u'-' + d.GetDlgItemText(IDC_PRINT_TO));
            d.SetDlgItemText(IDC_PRINT_FROM, QString::fromLatin1(from));
            d.SetDlgItemText(IDC_PRINT_TO, QString::fromLatin1(to));
            return Press(d, IDOK);
        });
    }
    std::vector<int> m_maxPages;
    QStringList m_jobTitles;
    QStringList m_offered;
};

bool HasInk(const QImage& page)
{
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixelColor(x, y) != QColor(Qt::white)) return true;
        }
    }
    return false;
}

// The chosen range decides the pages; the next job offers it again.
TEST_F(PrintTest, RangeFromTheDialogGivesItsPages)
{
    AnswerRange("3", "12");
    const std::vector<QImage> pages = Print();
    EXPECT_EQ(View().m_nPrintFrom, 3);
    EXPECT_EQ(View().m_nPrintTo, 12);
    EXPECT_EQ(m_maxPages, std::vector<int>{2});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(HasInk(pages[0]));
    EXPECT_TRUE(HasInk(pages[1]));
    AnswerRange("3", "12");
    Print();
    EXPECT_EQ(m_offered, (QStringList{QStringLiteral("1-1"), QStringLiteral("3-12")}));
}

// Cancel in the range dialog prints the current program alone and offers it next time.
TEST_F(PrintTest, CancelledRangePrintsTheCurrentProgram)
{
    for (int i = 0; i < 3; ++i)
        Scroll(kUp);
    const std::vector<QImage> pages = Print();
    EXPECT_EQ(View().m_nPrintFrom, 4);
    EXPECT_EQ(View().m_nPrintTo, 4);
    EXPECT_EQ(pages.size(), 1u);
    AnswerRange("4", "4");
    Print();
    EXPECT_EQ(m_offered, QStringList{QStringLiteral("4-4")});
}

// A print queue lists the job under the dump's name, and a PDF of it carries that name as its title.
TEST_F(PrintTest, JobIsTitledAfterTheDump)
{
    AnswerRange("1", "5");
    Print();
    Open(WriteDump(QStringLiteral("other dump.syx"), TestDump()));
    AnswerRange("1", "5");
    Print();
    EXPECT_EQ(m_jobTitles, (QStringList{QStringLiteral("dump.syx"), QStringLiteral("other dump.syx")}));
}

// The preview asks for the range as printing does and shows its pages; it needs no printer dialog.
TEST_F(PrintTest, PreviewShowsThePagesOfTheRange)
{
    AnswerRange("1", "100");
    std::size_t shown = 0;
    const SeamGuard guard = InstallPreviewAnswerer([&shown](const PreviewRequest& request) {
        shown = request.pages.size();
        return request.pagesShown;
    });
    Frame().RouteCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(shown, 20u);
    EXPECT_TRUE(m_maxPages.empty());
}

}  // namespace

}  // namespace orvo
