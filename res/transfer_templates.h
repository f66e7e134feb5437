// The dialogs that move programs out of the dump: cut, paste, print range and hex dump.
#pragma once

#include "dialog_template.h"

namespace orvo {

const DialogTemplate& CutProgramsTemplate();    // template 109
const DialogTemplate& PasteProgramsTemplate();  // template 110, which has no OK button
const DialogTemplate& ProgramPrintTemplate();   // template 108
const DialogTemplate& HexDumpTemplate();        // template 103, in a fixed-pitch font

}  // namespace orvo
