// The About box.
#pragma once

#include "dialog_template.h"

namespace orvo {

// Template 100: the application icon, one line of text and OK.
const DialogTemplate& AboutTemplate();

}  // namespace orvo
