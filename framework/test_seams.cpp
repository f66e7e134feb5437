// Test seams: the installed answerers, one of each kind, and the guards that put back the previous ones.
#include "test_seams.h"

#include <utility>

namespace orvo {

namespace {

// The modal steps of a run are process-wide, so the answerers standing in for them are too.
struct Answerers {
    DialogAnswerer dialog;
    MessageBoxAnswerer messageBox;
    FileDialogAnswerer fileDialog;
    PrintDialogAnswerer printDialog;
    PrintSetupAnswerer printSetup;
    PreviewAnswerer preview;
};

// A local static is built on first use, so an answerer can be installed even during static
// initialization.
Answerers& Installed()
{
    static Answerers answerers;
    return answerers;
}

// The member pointer picks the slot, so one body serves every kind. Guards of one kind must go in
// reverse order: with A installed and then B, B's guard puts back A and A's guard puts back what
// came before. The other way round, A would stay installed.
template <class Answerer> SeamGuard Install(Answerer Answerers::*slot, Answerer answerer)
{
    Answerer previous = std::exchange(Installed().*slot, std::move(answerer));
    return SeamGuard([slot, previous = std::move(previous)]() { Installed().*slot = previous; });
}

}  // namespace

// Installing an empty function brings back the real dialogs until the guard goes.
SeamGuard InstallDialogAnswerer(DialogAnswerer answerer)
{
    return Install(&Answerers::dialog, std::move(answerer));
}

SeamGuard InstallMessageBoxAnswerer(MessageBoxAnswerer answerer)
{
    return Install(&Answerers::messageBox, std::move(answerer));
}

SeamGuard InstallFileDialogAnswerer(FileDialogAnswerer answerer)
{
    return Install(&Answerers::fileDialog, std::move(answerer));
}

SeamGuard InstallPrintDialogAnswerer(PrintDialogAnswerer answerer)
{
    return Install(&Answerers::printDialog, std::move(answerer));
}

SeamGuard InstallPrintSetupAnswerer(PrintSetupAnswerer answerer)
{
    return Install(&Answerers::printSetup, std::move(answerer));
}

// Previews ask this answerer alone; PreparePrintingDialog returns before the print one is asked.
SeamGuard InstallPreviewAnswerer(PreviewAnswerer answerer)
{
    return Install(&Answerers::preview, std::move(answerer));
}

// The reference is to the slot itself, so a later install or restore changes what it shows.
const DialogAnswerer& CurrentDialogAnswerer()
{
    return Installed().dialog;
}
const MessageBoxAnswerer& CurrentMessageBoxAnswerer()
{
    return Installed().messageBox;
}
const FileDialogAnswerer& CurrentFileDialogAnswerer()
{
    return Installed().fileDialog;
}
const PrintDialogAnswerer& CurrentPrintDialogAnswerer()
{
    return Installed().printDialog;
}
const PrintSetupAnswerer& CurrentPrintSetupAnswerer()
{
    return Installed().printSetup;
}
const PreviewAnswerer& CurrentPreviewAnswerer()
{
    return Installed().preview;
}

}  // namespace orvo
