// The stored program record, the working copy with blocks A to F at fixed places, and the conversions between
// them.
#pragma once

#include "dump_image.h"
#include "effect_catalogue.h"

#include <array>
#include <cstddef>
#include <span>

namespace orvo {

// Which record slots a chain's blocks occupy.
enum class ChainLayout { Standard, Upper, Compact, None };

// The layout of a stored chain byte (0 to 255); chains 0 and above 20 have none.
ChainLayout LayoutOfChain(int chain);

// Fields shared by the record and the working copy.
inline constexpr std::size_t kChainByte = 0;
inline constexpr std::size_t kVolumeByte = 2;
inline constexpr std::size_t kThresholdByte = 3;
inline constexpr std::size_t kStateBytesOffset = 5;
inline constexpr std::size_t kStateBytesSize = 4;
inline constexpr std::size_t kNameOffset = 9;
inline constexpr std::size_t kNameSize = 7;
inline constexpr std::size_t kParameterOffset = 16;
inline constexpr std::size_t kSlotCount = 8;
inline constexpr std::size_t kBlockCount = kChainBlockCount;
inline constexpr std::size_t kParameterCount = 6;

// Half selectors of a state byte.
inline constexpr int kLowHalf = 0;
inline constexpr int kHighHalf = 1;

static_assert(kNameOffset == kStateBytesOffset + kStateBytesSize);
static_assert(kParameterOffset == kNameOffset + kNameSize);
static_assert(kStateBytesSize * 2 == kSlotCount);
static_assert(kParameterOffset + kSlotCount * kParameterCount == kProgramSize);

// Where a block's state nibble and its six parameter bytes lie.
struct BlockPlace {
    std::size_t stateByte;
    int half;
    std::size_t parameterOffset;
};

// Blocks A to F of the working copy: always the places of record slots 0, 1, 2, 4, 5, 6.
inline constexpr std::array<BlockPlace, kBlockCount> kWorkBlocks = {{
    // clang-format off
    //  state   half       parameters
    {5, kLowHalf,  16},  // A
    {5, kHighHalf, 22},  // B
    {6, kLowHalf,  28},  // C
    {7, kLowHalf,  40},  // D
    {7, kHighHalf, 46},  // E
    {8, kLowHalf,  52},  // F
    // clang-format on
}};

// The working copy of the current program.
struct WorkProgram {
    std::array<Byte, kProgramSize> bytes;
    // Chain 1, a blank name, zeros elsewhere: what the view holds before the first program is loaded.
    static WorkProgram Initial();
};

// Reads a block's state nibble: variant 0 to 7 into variant, returns the off flag.
bool GetBlockState(Byte state, int half, int& variant);
// Sets the off flag of a half to the lowest bit of off.
void SetBlockOff(Byte& state, int half, int off);
// Sets the variant of a half to variant AND 7.
void SetBlockVariant(Byte& state, int half, int variant);

// Rearranges work, already a copy of record, from its chain's layout into the working layout.
void UnpackProgram(WorkProgram& work, std::span<const Byte, kProgramSize> record);
// Writes work into record in the layout of work's chain byte; a chain without layout writes nothing.
void PackProgram(const WorkProgram& work, std::span<Byte, kProgramSize> record);
// Program n (1 to 100) of the image as a working copy.
WorkProgram LoadWorkProgram(const DumpImage& image, int n);

}  // namespace orvo
