// The print job and print preview: prepare, then one page hook per page; shared by print and preview.
#pragma once

#include "print_info.h"

#include <QFont>

class QPainter;
class QPrinter;
class QWidget;

namespace orvo {

// The hooks a job calls: OnPreparePrinting once, then OnPrint for each page of the chosen range.
class CPrintHooks {
public:
    virtual ~CPrintHooks() = default;
    virtual bool OnPreparePrinting(CPrintInfo& info) = 0;
    virtual void OnPrint(QPainter& painter, CPrintInfo& info) = 0;
};

// The printer font every job starts with: "Liberation Mono" 10 point, fixed pitch.
// A preview shows one page, or two side by side; any other count stands for one.
inline constexpr int kSinglePage = 1;
inline constexpr int kFacingPages = 2;
inline int PreviewPagesShown(int pages)
{
    return pages == kFacingPages ? kFacingPages : kSinglePage;
}

QFont PrinterFont();

// The standard preparation: when printing, the printer dialog with the job's pages, false when the user
// cancels it; a preview goes on without a dialog.
bool PreparePrintingDialog(CPrintInfo& info, QWidget* owner);

// The print setup: the printer to print on, its paper and orientation, kept in `printer` for the next jobs.
// False when the user cancels.
bool RunPrintSetupDialog(QPrinter& printer, QWidget* owner);

// Runs a print job on `printer`. False when the preparation is cancelled or the output cannot be started.
bool RunPrintJob(CPrintHooks& hooks, QPrinter& printer, QWidget* owner);

// Runs a print preview showing `pagesShown` (1 or 2) pages side by side; returns what the user last chose,
// or `pagesShown` when the preparation is cancelled.
int RunPrintPreview(CPrintHooks& hooks, QPrinter& printer, int pagesShown, QWidget* owner);

}  // namespace orvo
