// The form of the program view: number, chain, name and the six effect blocks of the current program.
#pragma once

#include "dialog_template.h"

namespace orvo {

// Form template 101; a form view has no size of its own, so its rectangle is empty.
const DialogTemplate& ProgramViewTemplate();

}  // namespace orvo
