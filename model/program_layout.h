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

// The half of a state byte that holds a block's nibble: bits 0 to 3 or bits 4 to 7.
enum class StateHalf { Low, High };

static_assert(kNameOffset == kStateBytesOffset + kStateBytesSize);
static_assert(kParameterOffset == kNameOffset + kNameSize);
static_assert(kStateBytesSize * 2 == kSlotCount);
static_assert(kParameterOffset + kSlotCount * kParameterCount == kProgramSize);

// Where a block's state nibble and its six parameter bytes lie.
struct BlockPlace {
    std::size_t stateByte;
    StateHalf half;
    std::size_t parameterOffset;
};

// Blocks A to F of the working copy: always the places of record slots 0, 1, 2, 4, 5, 6.
inline constexpr std::array<BlockPlace, kBlockCount> kWorkBlocks = {{
    // clang-format off
    // state byte, half, first parameter byte
    {5, StateHalf::Low,  16},  // A
    {5, StateHalf::High, 22},  // B
    {6, StateHalf::Low,  28},  // C
    {7, StateHalf::Low,  40},  // D
    {7, StateHalf::High, 46},  // E
    {8, StateHalf::Low,  52},  // F
    // clang-format on
}};

// A block's state nibble as callers see it: its variant and whether the block is on (the stored bit
// says off).
struct BlockState {
    int variant = 0;  // 0 to 7
    bool on = true;
    friend bool operator==(const BlockState&, const BlockState&) = default;
};

// Reads the state nibble in one half of a state byte.
BlockState GetBlockState(Byte state, StateHalf half);
// Sets the off flag of a half to the lowest bit of off.
void SetBlockOff(Byte& state, StateHalf half, int off);
// Sets the variant of a half to variant AND 7.
void SetBlockVariant(Byte& state, StateHalf half, int variant);

// The working copy of the current program. Blocks A to F are 0 to 5, their parameters 0 to 5; the
// accessors are the one place that knows where the working layout keeps them.
struct WorkProgram {
    std::array<Byte, kProgramSize> bytes;
    // Chain 1, a blank name, zeros elsewhere: what the view holds before the first program is loaded.
    static WorkProgram Initial();

    BlockState StateOf(std::size_t block) const;
    // Sets the off flag and the variant AND 7; the other half of the state byte is kept.
    void SetState(std::size_t block, BlockState state);
    bool IsOn(std::size_t block) const;
    // Sets only the block's off flag; its variant is kept.
    void SetOn(std::size_t block, bool on);
    Byte Parameter(std::size_t block, std::size_t parameter) const;
    void SetParameter(std::size_t block, std::size_t parameter, Byte value);
    std::span<Byte, kParameterCount> Parameters(std::size_t block);
    std::span<const Byte, kParameterCount> Parameters(std::size_t block) const;

    // The stored chain byte, 0 to 255 (only 1 to 20 have blocks).
    int Chain() const;
    void SetChain(Byte chain);
    Byte Volume() const;
    void SetVolume(Byte volume);
    Byte Threshold() const;
    void SetThreshold(Byte threshold);
    // The seven name bytes as stored, blank-padded.
    std::span<const Byte, kNameSize> Name() const;
    std::span<Byte, kNameSize> Name();
};

// The chain byte and the name bytes of a stored record, which keep their places in every layout.
int ChainOfRecord(std::span<const Byte, kProgramSize> record);
std::span<const Byte, kNameSize> NameOfRecord(std::span<const Byte, kProgramSize> record);
std::span<Byte, kNameSize> NameOfRecord(std::span<Byte, kProgramSize> record);

// Rearranges work, already a copy of record, from its chain's layout into the working layout.
void UnpackProgram(WorkProgram& work, std::span<const Byte, kProgramSize> record);
// Writes work into record in the layout of work's chain byte; a chain without layout writes nothing.
void PackProgram(const WorkProgram& work, std::span<Byte, kProgramSize> record);
// A stored record as a working copy: copied, then unpacked.
WorkProgram WorkProgramOf(std::span<const Byte, kProgramSize> record);
// Program n (1 to 100) of the image as a working copy.
WorkProgram LoadWorkProgram(const DumpImage& image, int n);

}  // namespace orvo
