// The paste dialog: lists the programs of the holding file and copies one at a time over a program of the
// dump.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "dialog.h"
#include "dump_image.h"

class QWidget;

namespace orvo {

class CPasteProgramsDlg : public CDialog {
public:
    explicit CPasteProgramsDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;

private:
    // Stands in for the dump until the caller sets m_pPrograms; declared first so that it exists then.
    std::array<Byte, kProgramBlockSize> m_noPrograms{};

public:
    // The 100 program records of the dump (program n lies 64 * (n - 1) bytes in); not owned.
    std::span<Byte, kProgramBlockSize> m_pPrograms{m_noPrograms};
    // True once a program has been pasted during this run.
    bool m_bPasted = false;

private:
    void LoadHeldPrograms();
    void ListHeldPrograms();
    void ListDumpPrograms();
    void OnPaste();
    void PasteHeld(int held, int n);

    // The records of the holding file, in file order; an entry's row in the held list is its index here.
    std::vector<ProgramRecord> m_held;
};

}  // namespace orvo
