// The cut dialog: the user gathers programs of the loaded dump and OK writes their records to the holding
// file.
#include "cut_programs_dlg.h"

#include "holding_file.h"
#include "list_box.h"
#include "message_box.h"
#include "program_layout.h"
#include "qt_text.h"
#include "resource_ids.h"
#include "transfer_templates.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace orvo {

namespace {

// Lets the user build a second list out of the entries of the first by double-clicks, then saves
// the records behind it. No list of chosen numbers is kept: the held list's own texts are the
// selection, and on OK the number at the head of each is parsed to fetch the record from the
// program block. The entry format and its parser must therefore stay in step.
constexpr int kListedPrograms = static_cast<int>(kProgramCount);

// The records of the listed entries, top to bottom, each found by the program number its text starts with.
std::vector<ProgramRecord> RecordsOfEntries(const CListBox& list,
                                            std::span<const Byte, kProgramBlockSize> programs)
{
    std::vector<ProgramRecord> records;
    for (int row = 0; row < list.GetCount(); ++row) {
        // Only the number matters here, so the decoded name in the text cannot affect which record
        // is taken. A program listed twice yields two records.
        const std::optional<int> n = ProgramNumberOfEntry(list.GetText(row).toStdString());
        if (!n) continue;
        const auto record = RecordInBlock(programs, *n);
        records.emplace_back();
        std::copy(record.begin(), record.end(), records.back().begin());
    }
    return records;
}

}  // namespace

QString ProgramNameText(std::span<const Byte, kProgramSize> record)
{
    return NameToQString(NameOfRecord(record));
}

QString ProgramEntryText(int n, std::span<const Byte, kProgramSize> record)
{
    return QString::fromLatin1(ProgramEntryPrefix(n)) + ProgramNameText(record);
}

void AddProgramEntries(CListBox& list, std::span<const Byte, kProgramBlockSize> programs)
{
    for (int n = 1; n <= kListedPrograms; ++n)
        list.AddString(ProgramEntryText(n, RecordInBlock(programs, n)));
}

// m_pPrograms is a view that OnOK still reads, so the block must outlive the dialog.
CCutProgramsDlg::CCutProgramsDlg(std::span<const Byte, kProgramBlockSize> programs, QWidget* parent)
    : CDialog(CutProgramsTemplate(), parent), m_pPrograms(programs)
{
    static const MessageEntry<CCutProgramsDlg> kMessages[] = {
        {IDC_PROGRAM_LIST, Notify::DoubleClicked, &CCutProgramsDlg::OnSelectProgram},
        {IDC_HELD_LIST, Notify::DoubleClicked, &CCutProgramsDlg::OnDeselectProgram},
    };
    BindMessages(this, kMessages);
}

bool CCutProgramsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListBox programs = GetListBox(IDC_PROGRAM_LIST);
    AddProgramEntries(programs, m_pPrograms);
    return true;
}

void CCutProgramsDlg::OnSelectProgram()
{
    const CListBox programs = GetListBox(IDC_PROGRAM_LIST);
    const int row = programs.GetCurSel();
    // The entry stays in the programs list, so a second double-click holds the same program again.
    if (row != LB_ERR) GetListBox(IDC_HELD_LIST).AddString(programs.GetText(row));
}

void CCutProgramsDlg::OnDeselectProgram()
{
    CListBox selected = GetListBox(IDC_HELD_LIST);
    const int row = selected.GetCurSel();
    if (row != LB_ERR) selected.DeleteString(row);
}

void CCutProgramsDlg::OnOK()
{
    // An empty held list is written too: the file then consists of a count of 0 and replaces
    // earlier cut programs.
    const std::vector<ProgramRecord> records = RecordsOfEntries(GetListBox(IDC_HELD_LIST), m_pPrograms);
    const FileResult written = WriteHoldingFile(kHoldingFileName, records);
    // Returning before CDialog::OnOK keeps the dialog open with the held list intact, so the user
    // can try again.
    if (!written.ok()) {
        ReportWriteFailure(written.errorNumber);
        return;
    }
    CDialog::OnOK();
}

void CCutProgramsDlg::ReportWriteFailure(int errorNumber)
{
    QString text =
        QStringLiteral("The cut programs could not be written to %1.").arg(QLatin1String(kHoldingFileName));
    // An error number of 0 carries no system reason, so the line is left out. strerror's text is
    // in the locale's encoding, hence fromLocal8Bit.
    if (errorNumber != 0) text += QLatin1Char('\n') + QString::fromLocal8Bit(std::strerror(errorNumber));
    AfxMessageBox(text, MB_OK, this);
}

}  // namespace orvo
