// The default parameter bytes of every effect type, which a block of that type receives on a chain change.
#pragma once

#include "dump_image.h"
#include "effect_catalogue.h"

#include <array>
#include <optional>

namespace orvo {

// The six parameter bytes of one block, parameters 1 to 6.
using ParameterBytes = std::array<Byte, kParameterCount>;

// The default bytes of type id 1 to 20; none for the empty type (0) and any other id.
std::optional<ParameterBytes> DefaultParameters(int typeId);

}  // namespace orvo
