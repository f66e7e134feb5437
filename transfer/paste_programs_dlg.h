// The paste dialog: lists the programs of the holding file and copies one at a time over a program of the
// dump.
#pragma once

#include "dialog.h"
#include "dump_image.h"

#include <functional>
#include <span>
#include <vector>

class QWidget;

namespace orvo {

// Writes a whole held record over program n (1 to 100) of the dump.
using PasteRecordFn = std::function<void(int n, std::span<const Byte, kProgramSize> record)>;

class CPasteProgramsDlg : public CDialog {
public:
    // programs: the 100 records of the dump (program n lies 64 * (n - 1) bytes in), read only and not owned;
    // paste: how a confirmed paste reaches the dump.
    CPasteProgramsDlg(std::span<const Byte, kProgramBlockSize> programs, PasteRecordFn paste,
                      QWidget* parent = nullptr);

    // True once a program has been pasted during this run.
    bool m_bPasted = false;

protected:
    bool OnInitDialog() override;

private:
    void LoadHeldPrograms();
    void ListHeldPrograms();
    void ListDumpPrograms();
    void OnPaste();
    void PasteHeld(int held, int n);

    std::span<const Byte, kProgramBlockSize> m_pPrograms;
    PasteRecordFn m_paste;
    // The records of the holding file, in file order; an entry's row in the held list is its index here.
    std::vector<ProgramRecord> m_held;
};

}  // namespace orvo
