// Tests of the paste dialog: reading the holding file, its messages, the question and the pasting of a
// record.
#include "holding_file.h"
#include "list_box.h"
#include "paste_programs_dlg.h"
#include "resource_ids.h"
#include "transfer_ui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <span>

namespace orvo {

namespace {

// Drives the paste dialog without a user: a test writes a holding file into a temporary working
// folder, opens the dialog through RunPaste and works its list boxes from a callback. A MessageLog
// has to exist before the dialog opens, because a missing or damaged file is reported without any
// button being pressed. What the callback sees is copied to locals and checked after the dialog
// has returned, together with the program block that a paste writes to.
constexpr std::size_t kCountSize = 4;

// A record unlike any program of MakePrograms, with its own name.
ProgramRecord HeldRecord(Byte fill, const char* name)
{
    // The fill goes over the whole record first, then the name field is zeroed and the name
    // written into it. A short name such as "Held1" is therefore followed by zeros, not by fill
    // bytes that would read as part of the name.
    ProgramRecord record{};
    record.fill(fill);
    std::fill_n(record.begin() + kNameOffset, kNameSize, Byte{0});
    for (std::size_t i = 0; name[i] != '\0' && i < kNameSize; ++i)
        record[kNameOffset + i] = static_cast<Byte>(name[i]);
    return record;
}

// A holding file: the count as given, then the records.
std::vector<Byte> HoldingBytes(std::int32_t count, const std::vector<ProgramRecord>& records)
{
    // The count goes out as four bytes, lowest first: 2 becomes 02 00 00 00 and -1 becomes FF FF
    // FF FF. It is not derived from the records, so a test can write a count that disagrees with
    // what follows it.
    const auto value = static_cast<std::uint32_t>(count);
    std::vector<Byte> bytes = {static_cast<Byte>(value), static_cast<Byte>(value >> 8),
                               static_cast<Byte>(value >> 16), static_cast<Byte>(value >> 24)};
    for (const ProgramRecord& record : records)
        bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

struct PasteRun {
    int result = 0;
    bool pasted = false;
};

// Runs act while the dialog is open. If act closes the dialog, result is the id it closed with;
// otherwise it is kStillOpen, so a test can tell whether a button ended the dialog.
PasteRun RunPaste(ProgramBlock& programs, const std::function<void(CPasteProgramsDlg&)>& act)
{
    // The test's programs stand in for the document: a paste writes the held record over program n.
    CPasteProgramsDlg dialog(programs, [&programs](int n, std::span<const Byte, kProgramSize> record) {
        // Program numbers start at 1, so n = 7 writes from RecordStart(7), which is 6 *
        // kProgramSize, and covers exactly one record.
        std::copy(record.begin(), record.end(),
                  programs.begin() + static_cast<std::ptrdiff_t>(RecordStart(n)));
    });
    // The answerer has to be installed before DoModal and its guard kept until DoModal returns.
    // The cast holds because the dialog built above is the only one opened here.
    const SeamGuard answer = InstallDialogAnswerer([&](CDialog& open) {
        act(static_cast<CPasteProgramsDlg&>(open));
        return kStillOpen;
    });
    PasteRun run;
    run.result = dialog.DoModal();
    run.pasted = dialog.m_bPasted;
    return run;
}

// Rows count from 0 while programs count from 1, so programRow 6 means program 7. A row of -1
// clears the selection of that list.
void PressPaste(CPasteProgramsDlg& dialog, int heldRow, int programRow)
{
    dialog.GetListBox(IDC_HELD_LIST).SetCurSel(heldRow);
    dialog.GetListBox(IDC_PROGRAM_LIST).SetCurSel(programRow);
    dialog.Dispatch(IDC_PASTE_PROGRAM, Notify::Clicked);
}

class PasteProgramsDlgTest : public testing::Test {
protected:
    // Call this before RunPaste: the dialog fills its lists on opening. The file lands in the
    // working folder that m_folder set up.
    void WriteHolding(const std::vector<Byte>& bytes)
    {
        WriteBytes(m_folder.PathOf(kHoldingFileName), bytes);
    }

    WorkingFolder m_folder;
    ProgramBlock m_programs = MakePrograms();
    const std::vector<ProgramRecord> m_held = {HeldRecord(0xA1, "Held1"), HeldRecord(0xB2, "Held2")};
};

TEST_F(PasteProgramsDlgTest, WithoutAHoldingFileSaysSoAndListsNothing)
{
    const ProgramBlock before = m_programs;
    MessageLog messages;
    // Starting at -1 makes the later check for 0 prove that the callback ran and found empty
    // lists.
    int heldRows = -1;
    int programRows = -1;
    const PasteRun run = RunPaste(m_programs, [&](CPasteProgramsDlg& dialog) {
        heldRows = dialog.GetListBox(IDC_HELD_LIST).GetCount();
        programRows = dialog.GetListBox(IDC_PROGRAM_LIST).GetCount();
        dialog.Dispatch(IDC_PASTE_PROGRAM, Notify::Clicked);
        dialog.Dispatch(IDCANCEL, Notify::Clicked);
    });
    // The order matters: the first text comes from opening the dialog, the second from pressing
    // paste with nothing to select.
    EXPECT_EQ(messages.Texts(),
              QStringList({"There are no programs to paste", "No cut program name selected"}));
    EXPECT_EQ(heldRows, 0);
    EXPECT_EQ(programRows, 0);
    EXPECT_EQ(run.result, IDCANCEL);  // "Exit" is id 2
    EXPECT_FALSE(run.pasted);
    EXPECT_EQ(m_programs, before);
}

struct SelectionCase {
    const char* name;
    int heldRow;     // -1: nothing selected
    int programRow;  // -1: nothing selected
    const char* message;
};

// Names the case in test output.
void PrintTo(const SelectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class PasteSelection : public PasteProgramsDlgTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(PasteSelection, AsksForWhatIsMissingAndTouchesNothing)
{
    WriteHolding(HoldingBytes(2, m_held));
    const ProgramBlock before = m_programs;
    // Answering yes makes the test stricter: if the dialog asked its question despite a missing
    // selection, the paste would go through and change the programs.
    MessageLog messages(IDYES);
    const PasteRun run = RunPaste(m_programs, [](CPasteProgramsDlg& dialog) {
        PressPaste(dialog, GetParam().heldRow, GetParam().programRow);
    });
    EXPECT_EQ(messages.Texts(), QStringList({GetParam().message}));
    EXPECT_EQ(messages.Seen().at(0).buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.Seen().at(0).icon, MessageIcon::Warning);
    EXPECT_EQ(run.result, kStillOpen);
    EXPECT_FALSE(run.pasted);
    EXPECT_EQ(m_programs, before);
}

// With neither list selected, the message about the held program wins, so that selection is tested
// before the program number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteSelection,
    testing::Values(SelectionCase{"NeitherSelected", -1, -1, "No cut program name selected"},
                    SelectionCase{"OnlyTargetSelected", -1, 3, "No cut program name selected"},
                    SelectionCase{"OnlyHeldSelected", 1, -1, "No program number selected"}),
    [](const testing::TestParamInfo<SelectionCase>& row) { return row.param.name; });

struct AnswerCase {
    const char* name;
    int answer;
    bool pastes;
};

// Names the case in test output.
void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

class PasteAnswer : public PasteProgramsDlgTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(PasteAnswer, AsksWithBothEntriesAndCopiesTheRecordOnlyOnYes)
{
    WriteHolding(HoldingBytes(2, m_held));
    const ProgramBlock before = m_programs;
    MessageLog messages(GetParam().answer);
    QString entryAfter;
    // Starts at a valid row so that LB_ERR, expected after a paste, can't be a leftover of the
    // initial value.
    int selectedAfter = 0;
    int heldRowsAfter = 0;
    const PasteRun run = RunPaste(m_programs, [&](CPasteProgramsDlg& dialog) {
        // Held row 1 is "Held2" and program row 6 is program 7, which gives the two entries quoted
        // in the question below.
        PressPaste(dialog, 1, 6);
        entryAfter = dialog.GetListBox(IDC_PROGRAM_LIST).GetText(6);
        selectedAfter = dialog.GetListBox(IDC_PROGRAM_LIST).GetCurSel();
        heldRowsAfter = dialog.GetListBox(IDC_HELD_LIST).GetCount();
    });
    ASSERT_EQ(messages.Seen().size(), 1u);
    EXPECT_EQ(messages.Seen()[0].text, "Copy program\tHeld2\n\tonto\t  7.Pg007\nAre you sure?");
    EXPECT_EQ(messages.Seen()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(heldRowsAfter, 2);  // a held program can be pasted again
    EXPECT_EQ(run.pasted, GetParam().pastes);
    // Comparing whole blocks also catches a write outside program 7: after a yes only that record
    // may differ, after a no nothing may.
    ProgramBlock expected = before;
    if (GetParam().pastes) {
        std::copy(m_held[1].begin(), m_held[1].end(), expected.begin() + RecordStart(7));
        // The row shows the new name while the dialog is still open, so the list entry is renewed
        // by the paste and not just on the next opening.
        EXPECT_EQ(entryAfter, "  7.Held2");
        EXPECT_EQ(selectedAfter, LB_ERR);
    } else {
        EXPECT_EQ(entryAfter, "  7.Pg007");
    }
    EXPECT_EQ(m_programs, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PasteAnswer,
                         testing::Values(AnswerCase{"Yes", IDYES, true}, AnswerCase{"No", IDNO, false}),
                         [](const testing::TestParamInfo<AnswerCase>& row) { return row.param.name; });

TEST_F(PasteProgramsDlgTest, OneHeldProgramPastesOverSeveralSlots)
{
    WriteHolding(HoldingBytes(2, m_held));
    MessageLog messages(IDYES);
    RunPaste(m_programs, [](CPasteProgramsDlg& dialog) {
        // Row 99 is program 100 and row 0 is program 1, the two ends of the block. Both presses
        // happen in one dialog, so the second one shows that the held record survives the first
        // paste.
        PressPaste(dialog, 0, 99);
        PressPaste(dialog, 0, 0);
    });
    ASSERT_EQ(messages.Seen().size(), 2u);
    EXPECT_EQ(messages.Seen()[1].text, "Copy program\tHeld1\n\tonto\t  1.Pg001\nAre you sure?");
    EXPECT_EQ(RecordOfProgram(m_programs, 100), m_held[0]);
    EXPECT_EQ(RecordOfProgram(m_programs, 1), m_held[0]);
    // Program 2 follows the overwritten program 1 directly, so a copy running past its record
    // would show here.
    EXPECT_EQ(RecordOfProgram(m_programs, 2), RecordOfProgram(MakePrograms(), 2));
}

// The count and the records are set apart from each other, so the file can promise more or less
// than it holds. For example, count 3 with three records and 10 bytes cut leaves two whole records
// and counts as damaged.
struct HoldingCase {
    const char* name;
    std::int32_t count;
    std::size_t records;  // records actually in the file
    std::size_t cut;      // bytes cut off the end
    std::size_t listed;   // whole records the dialog offers
    bool damaged;
};

// Names the case in test output.
void PrintTo(const HoldingCase& c, std::ostream* out)
{
    *out << c.name;
}

class PasteHoldingFile : public PasteProgramsDlgTest, public testing::WithParamInterface<HoldingCase> {};

TEST_P(PasteHoldingFile, ListsOnlyWholeRecordsAndReportsDamage)
{
    const std::vector<ProgramRecord> records = {HeldRecord(1, "One"), HeldRecord(2, "Two"),
                                                HeldRecord(3, "Three")};
    std::vector<ProgramRecord> inFile = records;
    // Keeps the first records of the three; a case must not ask for more than three, or blank
    // records would be added.
    inFile.resize(GetParam().records);
    std::vector<Byte> bytes = HoldingBytes(GetParam().count, inFile);
    // The cut may not exceed the file's size, since the subtraction is unsigned. The tightest case
    // has only the 4 count bytes and cuts 3, leaving 1.
    bytes.resize(bytes.size() - GetParam().cut);
    WriteHolding(bytes);
    MessageLog messages;
    QStringList held;
    int programRows = 0;
    RunPaste(m_programs, [&](CPasteProgramsDlg& dialog) {
        for (int row = 0; row < dialog.GetListBox(IDC_HELD_LIST).GetCount(); ++row)
            held << dialog.GetListBox(IDC_HELD_LIST).GetText(row);
        programRows = dialog.GetListBox(IDC_PROGRAM_LIST).GetCount();
    });
    const QStringList names = {"One", "Two", "Three"};
    EXPECT_EQ(held, names.mid(0, static_cast<qsizetype>(GetParam().listed)));
    // The program list is filled even when no held program could be read, unlike when the file is
    // missing.
    EXPECT_EQ(programRows, static_cast<int>(kProgramCount));
    if (GetParam().damaged) {
        ASSERT_EQ(messages.Seen().size(), 1u);
        const QString text = messages.Seen()[0].text;
        EXPECT_TRUE(text.contains("orvo_data.tmp is damaged")) << text.toStdString();
        // The text stops at "program" so that it matches both a singular and a plural ending.
        EXPECT_TRUE(text.contains(QStringLiteral("offers %1 whole program").arg(GetParam().listed)))
            << text.toStdString();
    } else {
        EXPECT_TRUE(messages.Seen().empty());
    }
}

// Damage means that the counted records aren't all there. With count 2, a third record that lost
// 10 bytes does no harm, as it lies beyond the count.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteHoldingFile,
    testing::Values(
        // clang-format off
        //          name                 count  records  cut                 listed  damaged
        HoldingCase{"Empty",               0,     0,     0,                   0,     false},
        HoldingCase{"Whole",               3,     3,     0,                   3,     false},
        HoldingCase{"LastRecordCut",       3,     3,     10,                  2,     true},
        HoldingCase{"CountBeyondRecords",  5,     2,     0,                   2,     true},
        // A longer file holds the count's records; the rest is ignored without a message.
        HoldingCase{"RecordsBeyondCount",  2,     3,     0,                   2,     false},
        HoldingCase{"BytesBeyondCount",    2,     3,     10,                  2,     false},
        HoldingCase{"NegativeCount",      -1,     2,     0,                   0,     true},
        HoldingCase{"ShorterThanCount",    0,     0,     kCountSize - 1,      0,     true}),
    // clang-format on
    [](const testing::TestParamInfo<HoldingCase>& row) { return row.param.name; });

}  // namespace

}  // namespace orvo
