// The demo dump: a bulk dump made from rules of our own, for trying the editor and the tool.
#pragma once

#include "dump_image.h"

namespace orvo {

// Programs 1 to 100 on chains 1 to 20 in turn, five takes of each chain: named, with volume and
// threshold in 1 to 10, named variants, some blocks off, parameter values inside their ranges, and
// checksums renewed. The same image every time.
DumpImage MakeDemoDump();

}  // namespace orvo
