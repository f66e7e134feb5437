// The effect catalogue (names and type id of every effect type) and the chain table of blocks A to F.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace orvo {

// A block's variant is 0 to kLastVariant; only variants 0 to kLastNamedVariant can have names.
inline constexpr int kLastVariant = 7;
inline constexpr int kLastNamedVariant = 6;
inline constexpr std::size_t kVariantNameCount = kLastNamedVariant + 1;
inline constexpr std::size_t kParameterCount = 6;    // parameters 1 to 6 of every effect type and block
inline constexpr std::size_t kBlockCount = 6;        // blocks A to F of a chain
inline constexpr std::size_t kEffectTypeCount = 21;  // type ids 0 to 20
inline constexpr int kEmptyTypeId = 0;               // the type of a block position a chain leaves empty
inline constexpr int kFirstChain = 1;
inline constexpr int kLastChain = 20;
inline constexpr int kChainCount = kLastChain - kFirstChain + 1;

struct EffectType {
    std::array<std::string_view, kVariantNameCount> variantNames;  // "" where the type has no such variant
    std::array<std::string_view, kVariantNameCount> shortNames;
    std::array<std::string_view, kParameterCount> parameterNames;
    int typeId;
};

using ChainRow = std::array<const EffectType*, kBlockCount>;

// The effect types of blocks A to F of a chain; nullptr outside chains 1 to 20.
const ChainRow* ChainTableRow(int chain);
// The effect type of block 0 to 5 of a chain; nullptr outside chains 1 to 20 or blocks 0 to 5.
const EffectType* ChainTableLookup(int chain, std::size_t block);

// Name of variant 0 to 7; "" for a variant the type does not have (always for 7).
std::string_view VariantName(const EffectType& type, int variant);
std::string_view ShortName(const EffectType& type, int variant);

}  // namespace orvo
