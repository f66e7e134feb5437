// The paste dialog: lists the programs of the holding file and copies one at a time over a program of the
// dump.
#include "paste_programs_dlg.h"

#include "cut_programs_dlg.h"
#include "holding_file.h"
#include "list_box.h"
#include "message_box.h"
#include "resource_ids.h"
#include "transfer_templates.h"

#include <cstddef>
#include <optional>
#include <utility>

namespace orvo {

namespace {

// Signed, to compare directly with the row from GetCurSel, which can be LB_ERR.
constexpr int kProgramRows = static_cast<int>(kProgramCount);

QString DamageMessage(std::size_t wholePrograms)
{
    return QStringLiteral("The holding file %1 is damaged.\nIt offers %2 whole program(s) to paste.")
        .arg(QLatin1String(kHoldingFileName))
        .arg(wholePrograms);
}

QString PasteQuestion(const QString& heldEntry, const QString& targetEntry)
{
    return QStringLiteral("Copy program\t") + heldEntry + QStringLiteral("\n\tonto\t") + targetEntry +
           QStringLiteral("\nAre you sure?");
}

}  // namespace

CPasteProgramsDlg::CPasteProgramsDlg(std::span<const Byte, kProgramBlockSize> programs, PasteRecordFn paste,
                                     QWidget* parent)
    : CDialog(PasteProgramsTemplate(), parent), m_pPrograms(programs), m_paste(std::move(paste))
{
    static const MessageEntry<CPasteProgramsDlg> kMessages[] = {
        {IDC_PASTE_PROGRAM, Notify::Clicked, &CPasteProgramsDlg::OnPaste},
    };
    BindMessages(this, kMessages);
}

bool CPasteProgramsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Cleared at each start, so a dialog object run again doesn't report a paste from its previous
    // run.
    m_bPasted = false;
    LoadHeldPrograms();
    return true;
}

// A holding file that cannot be read leaves both lists empty; a damaged one offers its whole records.
void CPasteProgramsDlg::LoadHeldPrograms()
{
    std::optional<HeldPrograms> read = ReadHoldingFile(kHoldingFileName);
    if (!read) {
        AfxMessageBox(QStringLiteral("There are no programs to paste"), MB_OK, this);
        return;
    }
    // The records move into the member first because the damage message takes its count from
    // there. The lists are filled after that message.
    m_held = std::move(read->records);
    if (read->damaged) AfxMessageBox(DamageMessage(m_held.size()), MB_OK, this);
    ListHeldPrograms();
    ListDumpPrograms();
}

// Rows must stay in the order of m_held: OnPaste hands the selected row to PasteHeld, which uses
// it directly as an index. Sorting or filtering the list would paste a different record from the
// one named in the question.
void CPasteProgramsDlg::ListHeldPrograms()
{
    CListBox held = GetListBox(IDC_HELD_LIST);
    for (const ProgramRecord& record : m_held)
        held.AddString(ProgramNameText(record));
}

void CPasteProgramsDlg::ListDumpPrograms()
{
    CListBox programs = GetListBox(IDC_PROGRAM_LIST);
    AddProgramEntries(programs, m_pPrograms);
}

void CPasteProgramsDlg::OnPaste()
{
    const CListBox held = GetListBox(IDC_HELD_LIST);
    const CListBox programs = GetListBox(IDC_PROGRAM_LIST);
    const int heldRow = held.GetCurSel();
    // LB_ERR means no row is selected; the upper bound keeps the later index inside m_held. With
    // no held records, no row can pass.
    if (heldRow == LB_ERR || heldRow >= static_cast<int>(m_held.size())) {
        AfxMessageBox(QStringLiteral("No cut program name selected"), MB_OK, this);
        return;
    }
    const int programRow = programs.GetCurSel();
    if (programRow == LB_ERR || programRow >= kProgramRows) {
        AfxMessageBox(QStringLiteral("No program number selected"), MB_OK, this);
        return;
    }
    // Rows count from 0 and programs from 1, so row 4 is passed on as program 5. Any answer but
    // Yes leaves the dump and the lists as they are.
    if (AfxMessageBox(PasteQuestion(held.GetText(heldRow), programs.GetText(programRow)), MB_YESNO, this) ==
        IDYES)
        PasteHeld(heldRow, programRow + 1);
}

// Copies held record `held` over program n and shows the program's new name in its entry, unselected.
void CPasteProgramsDlg::PasteHeld(int held, int n)
{
    m_paste(n, m_held[static_cast<std::size_t>(held)]);
    CListBox programs = GetListBox(IDC_PROGRAM_LIST);
    // Only the changed entry is rewritten, from the prefix of the target number and the held name.
    // Pasting held row 2 over program 5 sets row 4 to the prefix for 5 followed by the text of
    // held row 2.
    programs.SetText(n - 1,
                     QString::fromLatin1(ProgramEntryPrefix(n)) + GetListBox(IDC_HELD_LIST).GetText(held));
    // With the target unselected, another press of the paste button stops at "No program number
    // selected" until a target is picked again. The held selection isn't touched, so the same
    // record can go to several programs.
    programs.SetCurSel(LB_ERR);
    m_bPasted = true;
}

}  // namespace orvo
