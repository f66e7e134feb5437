// The effect parameter editor's template.
#pragma once

#include "dialog_template.h"

namespace orvo {

// Template 106: chain, name, the six block buttons and the selected block's variant, state and six values.
const DialogTemplate& EditParamsTemplate();

}  // namespace orvo
