// Chain layouts, state nibble accessors, the working copy's block accessors, and the unpack/pack pair
// between record and working copy.
#include "program_layout.h"

#include <algorithm>

namespace orvo {

namespace {

constexpr Byte kVariantMask = kLastVariant;  // the variant's three bits
// Holds only for a mask of the form 2^n - 1, as in 7 & 8 == 0; a last variant of 6 would fail
// here, because ANDing with it would drop bit 0.
static_assert((kVariantMask & (kVariantMask + 1)) == 0);
// Set means off, so a nibble of 0x0B is variant 3 switched off and an all-zero nibble is variant 0
// switched on.
constexpr Byte kOffBit = 0x08;
constexpr Byte kStateNibbleMask = 0x0F;
constexpr int kStateNibbleBits = 4;
constexpr Byte kNameBlank = ' ';

// Layout of chains 0 to 20.
constexpr std::array<ChainLayout, kLastChain + 1> kChainLayouts = {
    ChainLayout::None,      //  0
    ChainLayout::Upper,     //  1
    ChainLayout::Standard,  //  2
    ChainLayout::Standard,  //  3
    ChainLayout::Upper,     //  4
    ChainLayout::Upper,     //  5
    ChainLayout::Standard,  //  6
    ChainLayout::Standard,  //  7
    ChainLayout::Standard,  //  8
    ChainLayout::Upper,     //  9
    ChainLayout::Standard,  // 10
    ChainLayout::Standard,  // 11
    ChainLayout::Standard,  // 12
    ChainLayout::Standard,  // 13
    ChainLayout::Standard,  // 14
    ChainLayout::Standard,  // 15
    ChainLayout::Compact,   // 16
    ChainLayout::Standard,  // 17
    ChainLayout::Upper,     // 18
    ChainLayout::Standard,  // 19
    ChainLayout::Standard,  // 20
};

// Record slot of blocks A to F in the layouts that move blocks.
using BlockSlots = std::array<std::size_t, kBlockCount>;
// Leaves slots 3 and 7 unused. Serves only the compile-time check below, since Standard records
// need no moving.
constexpr BlockSlots kStandardSlots = {0, 1, 2, 4, 5, 6};
// Leaves slots 2 and 3 unused; C to F sit one or two slots higher than in the working copy.
constexpr BlockSlots kUpperSlots = {0, 1, 4, 5, 6, 7};
// Leaves slots 6 and 7 unused; D, E and F sit one slot lower than in the working copy.
constexpr BlockSlots kCompactSlots = {0, 1, 2, 3, 4, 5};

// Slot s keeps its state in byte 5 + s/2 (even slots low half) and its parameters at 16 + 6s.
constexpr BlockPlace PlaceOfSlot(std::size_t slot)
{
    // Slot 5, for example, gives state byte 5 + 2 = 7, the high half, and parameters from 16 + 30
    // = 46, which is block E of the working copy.
    return BlockPlace{kStateBytesOffset + slot / 2, slot % 2 == 0 ? StateHalf::Low : StateHalf::High,
                      kParameterOffset + kParameterCount * slot};
}

// UnpackProgram returns early for Standard chains and PackProgram copies them straight through;
// both are correct only while kWorkBlocks equals the Standard slots.
constexpr bool WorkBlocksAreStandardSlots()
{
    for (std::size_t k = 0; k < kBlockCount; ++k) {
        const BlockPlace slot = PlaceOfSlot(kStandardSlots[k]);
        const BlockPlace& work = kWorkBlocks[k];
        if (slot.stateByte != work.stateByte || slot.half != work.half ||
            slot.parameterOffset != work.parameterOffset)
            return false;
    }
    return true;
}
static_assert(WorkBlocksAreStandardSlots());

// The state bytes that hold the unused high halves of the working copy (the places of slots 3 and 7).
constexpr std::size_t kSlot3StateByte = 6;
constexpr std::size_t kSlot7StateByte = 8;
static_assert(PlaceOfSlot(3).stateByte == kSlot3StateByte && PlaceOfSlot(7).stateByte == kSlot7StateByte);

int ShiftOf(StateHalf half)
{
    return half == StateHalf::Low ? 0 : kStateNibbleBits;
}

Byte NibbleAt(std::span<const Byte, kProgramSize> bytes, const BlockPlace& place)
{
    return static_cast<Byte>((bytes[place.stateByte] >> ShiftOf(place.half)) & kStateNibbleMask);
}

// Replaces one half and keeps the other: 0x5A with nibble 3 in the high half becomes 0x3A. The
// nibble must be 0 to 15, or its upper bits would spill out of its half.
void PutNibble(std::span<Byte, kProgramSize> bytes, const BlockPlace& place, Byte nibble)
{
    const int shift = ShiftOf(place.half);
    const Byte kept = bytes[place.stateByte] & static_cast<Byte>(~(kStateNibbleMask << shift));
    bytes[place.stateByte] = static_cast<Byte>(kept | (nibble << shift));
}

// Copies one block's state nibble and parameters from one place to another.
void MoveBlock(std::span<const Byte, kProgramSize> from, const BlockPlace& source,
               std::span<Byte, kProgramSize> to, const BlockPlace& target)
{
    PutNibble(to, target, NibbleAt(from, source));
    const auto parameters = from.begin() + static_cast<std::ptrdiff_t>(source.parameterOffset);
    std::copy_n(parameters, kParameterCount,
                to.begin() + static_cast<std::ptrdiff_t>(target.parameterOffset));
}

// The null result covers both Standard and None, so a caller that treats these differently has to
// check the layout itself.
const BlockSlots* SlotsOfMovingLayout(ChainLayout layout)
{
    if (layout == ChainLayout::Upper) return &kUpperSlots;
    if (layout == ChainLayout::Compact) return &kCompactSlots;
    return nullptr;
}

}  // namespace

ChainLayout LayoutOfChain(int chain)
{
    // A stored chain byte can be as high as 255 while the table ends at 20, so the range is
    // checked before indexing.
    if (chain < 0 || chain > kLastChain) return ChainLayout::None;
    return kChainLayouts[static_cast<std::size_t>(chain)];
}

WorkProgram WorkProgram::Initial()
{
    // The zeroed state bytes read as variant 0 and on for all six blocks, because the stored flag
    // means off.
    WorkProgram work{};
    work.bytes[kChainByte] = kFirstChain;
    std::fill_n(work.bytes.begin() + kNameOffset, kNameSize, kNameBlank);
    return work;
}

BlockState WorkProgram::StateOf(std::size_t block) const
{
    const BlockPlace& place = kWorkBlocks[block];
    return GetBlockState(bytes[place.stateByte], place.half);
}

void WorkProgram::SetState(std::size_t block, BlockState state)
{
    const BlockPlace& place = kWorkBlocks[block];
    // The two setters change separate bits of the same nibble, so neither disturbs the other's
    // result.
    SetBlockVariant(bytes[place.stateByte], place.half, state.variant);
    SetBlockOff(bytes[place.stateByte], place.half, state.on ? 0 : 1);
}

bool WorkProgram::IsOn(std::size_t block) const
{
    return StateOf(block).on;
}

void WorkProgram::SetOn(std::size_t block, bool on)
{
    const BlockPlace& place = kWorkBlocks[block];
    SetBlockOff(bytes[place.stateByte], place.half, on ? 0 : 1);
}

Byte WorkProgram::Parameter(std::size_t block, std::size_t parameter) const
{
    return Parameters(block)[parameter];
}

void WorkProgram::SetParameter(std::size_t block, std::size_t parameter, Byte value)
{
    Parameters(block)[parameter] = value;
}

// The span points into bytes, so writes through it change the working copy directly and it must
// not outlive the object. The block index is not checked and must be 0 to 5; block 3 covers bytes
// 40 to 45.
std::span<Byte, kParameterCount> WorkProgram::Parameters(std::size_t block)
{
    return std::span(bytes).subspan(kWorkBlocks[block].parameterOffset).first<kParameterCount>();
}

std::span<const Byte, kParameterCount> WorkProgram::Parameters(std::size_t block) const
{
    return std::span(bytes).subspan(kWorkBlocks[block].parameterOffset).first<kParameterCount>();
}

int WorkProgram::Chain() const
{
    return bytes[kChainByte];
}

// Changes only the chain byte. No block has to move, because the working places are the same for
// every chain; the new chain's layout takes effect in PackProgram.
void WorkProgram::SetChain(Byte chain)
{
    bytes[kChainByte] = chain;
}

Byte WorkProgram::Volume() const
{
    return bytes[kVolumeByte];
}

void WorkProgram::SetVolume(Byte volume)
{
    bytes[kVolumeByte] = volume;
}

Byte WorkProgram::Threshold() const
{
    return bytes[kThresholdByte];
}

void WorkProgram::SetThreshold(Byte threshold)
{
    bytes[kThresholdByte] = threshold;
}

std::span<const Byte, kNameSize> WorkProgram::Name() const
{
    return NameOfRecord(bytes);
}

std::span<Byte, kNameSize> WorkProgram::Name()
{
    // The explicit span type selects the writable overload; passing bytes alone would be
    // ambiguous, as it converts to either span type.
    return NameOfRecord(std::span<Byte, kProgramSize>(bytes));
}

int ChainOfRecord(std::span<const Byte, kProgramSize> record)
{
    return record[kChainByte];
}

std::span<const Byte, kNameSize> NameOfRecord(std::span<const Byte, kProgramSize> record)
{
    return record.subspan<kNameOffset, kNameSize>();
}

std::span<Byte, kNameSize> NameOfRecord(std::span<Byte, kProgramSize> record)
{
    return record.subspan<kNameOffset, kNameSize>();
}

// For state 0xB2 the high half gives nibble 0x0B, variant 3 and off, and the low half gives nibble
// 2, variant 2 and on.
BlockState GetBlockState(Byte state, StateHalf half)
{
    const int nibble = (state >> ShiftOf(half)) & kStateNibbleMask;
    return BlockState{nibble & kVariantMask, (nibble & kOffBit) == 0};
}

void SetBlockOff(Byte& state, StateHalf half, int off)
{
    const Byte bit = static_cast<Byte>(kOffBit << ShiftOf(half));
    // Only bit 0 of off counts, so 2 switches the block on just as 0 does.
    state = static_cast<Byte>((off & 1) != 0 ? (state | bit) : (state & ~bit));
}

void SetBlockVariant(Byte& state, StateHalf half, int variant)
{
    const int shift = ShiftOf(half);
    // The mask spares the off flag as well as the other half: 0xB2 with variant 5 in the high half
    // keeps 0x82 and becomes 0xD2, still off.
    const Byte kept = state & static_cast<Byte>(~(kVariantMask << shift));
    state = static_cast<Byte>(kept | ((variant & kVariantMask) << shift));
}

void UnpackProgram(WorkProgram& work, std::span<const Byte, kProgramSize> record)
{
    // The layout comes from work's own chain byte, so work must already hold the record's bytes.
    const BlockSlots* slots = SlotsOfMovingLayout(LayoutOfChain(work.bytes[kChainByte]));
    if (slots == nullptr) return;  // Standard and None: the copy already is the working layout
    // The places of slots 3 and 7 hold no block state in the working copy of a moved layout.
    work.bytes[kSlot3StateByte] &= kStateNibbleMask;
    work.bytes[kSlot7StateByte] &= kStateNibbleMask;
    // Reads from record, not from work: the clearing above has already wiped the state of F in
    // Upper or D in Compact, and in Compact D lands on slot 4 before E is read from there.
    for (std::size_t k = 0; k < kBlockCount; ++k)
        MoveBlock(record, PlaceOfSlot((*slots)[k]), work.bytes, kWorkBlocks[k]);
}

void PackProgram(const WorkProgram& work, std::span<Byte, kProgramSize> record)
{
    const ChainLayout layout = LayoutOfChain(work.bytes[kChainByte]);
    // Has to come before the slot lookup, which returns null for None too and would let the record
    // be overwritten as if it were Standard.
    if (layout == ChainLayout::None) return;
    ProgramRecord packed = work.bytes;
    if (const BlockSlots* slots = SlotsOfMovingLayout(layout); slots != nullptr) {
        // Bytes 0 to 15 come from the working copy; the parameters of unused slots keep the record's.
        std::copy(record.begin() + kParameterOffset, record.end(), packed.begin() + kParameterOffset);
        // State nibbles of slots the layout does not use stay as the working copy has them; in
        // Upper, C's nibble is written to slot 4 and also remains in slot 2.
        for (std::size_t k = 0; k < kBlockCount; ++k)
            MoveBlock(work.bytes, kWorkBlocks[k], packed, PlaceOfSlot((*slots)[k]));
    }
    std::copy(packed.begin(), packed.end(), record.begin());  // all 64 bytes in one step
}

WorkProgram WorkProgramOf(std::span<const Byte, kProgramSize> record)
{
    WorkProgram work{};
    std::copy(record.begin(), record.end(), work.bytes.begin());
    // Must follow the copy, since unpacking takes the chain byte from work and leaves the chain,
    // volume, threshold and name bytes as they are.
    UnpackProgram(work, record);
    return work;
}

// The result is an independent copy, so editing it leaves the image unchanged until it is packed
// into a record.
WorkProgram LoadWorkProgram(const DumpImage& image, int n)
{
    return WorkProgramOf(ProgramRecordAt(image, n));
}

}  // namespace orvo
