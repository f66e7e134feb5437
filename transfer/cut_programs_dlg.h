// The cut dialog: the user gathers programs of the loaded dump and OK writes their records to the holding
// file.
#pragma once

#include "dialog.h"
#include "dump_image.h"

#include <QString>

#include <span>

class QWidget;

namespace orvo {

class CListBox;

// The entry both transfer dialogs list for program n: "%3d." and the record's name as text.
QString ProgramEntryText(int n, std::span<const Byte, kProgramSize> record);
// A record's name as text, up to its first zero byte.
QString ProgramNameText(std::span<const Byte, kProgramSize> record);
// Appends the entries of programs 1 to 100 in order.
void AddProgramEntries(CListBox& list, std::span<const Byte, kProgramBlockSize> programs);

class CCutProgramsDlg : public CDialog {
public:
    // programs: the 100 records of the dump (program n lies 64 * (n - 1) bytes in); read only, not owned.
    explicit CCutProgramsDlg(std::span<const Byte, kProgramBlockSize> programs, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;  // stays open when the holding file cannot be written

private:
    void OnSelectProgram();    // double-click in the programs list
    void OnDeselectProgram();  // double-click in the selected programs list
    void ReportWriteFailure(int errorNumber);

    std::span<const Byte, kProgramBlockSize> m_pPrograms;
};

}  // namespace orvo
