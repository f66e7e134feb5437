// The three small number dialogs: volume, noise threshold and the program number to store under.
#pragma once

#include "dialog_template.h"

namespace orvo {

const DialogTemplate& VolumeTemplate();      // template 104
const DialogTemplate& ThresholdTemplate();   // template 105
const DialogTemplate& SaveEffectTemplate();  // template 107

}  // namespace orvo
