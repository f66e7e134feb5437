// The default parameter bytes as constant data, one row per type id.
#include "effect_defaults.h"

#include <cstddef>

namespace orvo {

namespace {

struct DefaultRow {
    int typeId;
    ParameterBytes bytes;
};

// One row per effect type, named by its first variant; the empty type (0) has none.
constexpr std::array<DefaultRow, kEffectTypeCount - 1> kDefaultRows = {{
    // clang-format off
    // type     1    2    3    4    5    6        effect
    { 1, {{  6,  14,   0,   8,  15,  18}}},  // "ROOM  1"
    { 2, {{ 12,  10,  30,   0,   0,   0}}},  // "COMP   "
    { 3, {{ 50,  50,  52,  22,   3,   0}}},  // "DIST  1"
    { 4, {{ 38,  60,  65,  22,   0,   8}}},  // "DELAY 1"
    { 5, {{  2, 100,   3, 100,   0, 100}}},  // "S.DLY  "
    { 6, {{  1,   1,   1,   1,   1,   1}}},  // "M.DLY 1"
    { 7, {{  1,   1,   1,   1,   1,   1}}},  // "CHORUS1"
    { 8, {{ 16,  88,  92,  70,   0,   0}}},  // "PHASER1"
    { 9, {{ 12,  80,   0,   0,   0,   0}}},  // "A.PAN 1"
    {10, {{ 28,  12,  62,  12,   0,   0}}},  // "P.EQ   "
    {11, {{ 22,   0,   0,   0,   0,  50}}},  // "PITCH S"
    {12, {{120,   0,   0,   0,   0,   0}}},  // "EXCITER"
    {13, {{  1,   1,   1,   0,   0,   1}}},  // "ENSEMBL"
    {14, {{ 64,  10,   1,   0,   0,   0}}},  // "R.SPK  "
    {15, {{ 14,  12,  42,  12, 105,  12}}},  // " EQ    "
    {16, {{  0,   0,   0,   0,   0,   0}}},  // "SP.SIM1"
    {17, {{ 50,   0,   0,   0,   0,   0}}},  // "P.PAN  "
    {18, {{ 30,   0,  96,   0,   0,   0}}},  // "GATE   "
    {19, {{  0,   0,   0,   0,   0,   0}}},  // "P.WAH  "
    {20, {{  8,  10,  12,  16,   0,  19}}},  // "E.REF 1"
    // clang-format on
}};

// Row k holds type id k + 1, so that a type id finds its row by index.
constexpr bool RowsFollowTypeIds()
{
    for (std::size_t k = 0; k < kDefaultRows.size(); ++k) {
        if (kDefaultRows[k].typeId != static_cast<int>(k) + 1) return false;
    }
    return true;
}
static_assert(RowsFollowTypeIds());

}  // namespace

std::optional<ParameterBytes> DefaultParameters(int typeId)
{
    if (typeId <= kEmptyTypeId || static_cast<std::size_t>(typeId) >= kEffectTypeCount) return std::nullopt;
    return kDefaultRows[static_cast<std::size_t>(typeId - 1)].bytes;
}

}  // namespace orvo
