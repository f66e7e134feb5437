// The cut dialog: the user gathers programs of the loaded dump and OK writes their records to the holding
// file.
#pragma once

#include <array>
#include <span>

#include <QString>

#include "dialog.h"
#include "dump_image.h"

class QWidget;

namespace orvo {

class CListBox;

// The entry both transfer dialogs list for program n: "%3d." and the record's name as Windows-1252 text.
QString ProgramEntryText(int n, std::span<const Byte, kProgramSize> record);
// A record's name as Windows-1252 text, up to its first zero byte.
QString ProgramNameText(std::span<const Byte, kProgramSize> record);
// Appends the entries of programs 1 to 100 in order.
void AddProgramEntries(CListBox& list, std::span<Byte, kProgramBlockSize> programs);

class CCutProgramsDlg : public CDialog {
public:
    explicit CCutProgramsDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;  // stays open when the holding file cannot be written

private:
    // Stands in for the dump until the caller sets m_pPrograms; declared first so that it exists then.
    std::array<Byte, kProgramBlockSize> m_noPrograms{};

public:
    // The 100 program records of the dump (program n lies 64 * (n - 1) bytes in); not owned.
    std::span<Byte, kProgramBlockSize> m_pPrograms{m_noPrograms};

private:
    void OnSelectProgram();    // double-click in the programs list
    void OnDeselectProgram();  // double-click in the selected programs list
    void ReportWriteFailure(int errorNumber);
};

}  // namespace orvo
