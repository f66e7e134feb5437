// Programs across a collection that hold the same bytes, found by a 96-bit digest of each record so that
// a program costs 16 bytes of memory, whatever the collection's size.
#pragma once

#include "dump_image.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace orvo {

// Whether the name bytes take part in the comparison.
enum class NameRule { Ignored, Compared };

// A program of the collection: the index of its file, in the order the files were added, and its number.
struct ProgramRef {
    std::uint32_t file = 0;
    int program = 0;
    bool operator==(const ProgramRef&) const = default;
};

// The most files a collection can hold: each program's place is kept in 32 bits.
inline constexpr std::uint32_t kMaxCollectionFiles = UINT32_MAX / kProgramCount;

class ProgramGroups {
public:
    // The entries are kept in sorted blocks of blockEntries each (16 MiB by default), so that memory grows
    // by one block at a time and never by a copy of all that came before.
    explicit ProgramGroups(NameRule names, std::size_t blockEntries = kDefaultBlockEntries)
        : names_(names), blockEntries_(blockEntries)
    {
    }

    // ref.file must be below kMaxCollectionFiles.
    void Add(ProgramRef ref, std::span<const Byte, kProgramSize> record);

    // Shows each group of two or more programs with the same bytes, its programs in the order they were
    // added, the groups in the order of their first programs. Empties the collection.
    void TakeGroups(const std::function<void(std::span<const ProgramRef>)>& show);

private:
    static constexpr std::size_t kDefaultBlockEntries = std::size_t{1} << 20;

    struct Entry {
        std::uint64_t digestHigh;
        std::uint32_t digestLow;
        std::uint32_t place;  // file * kProgramCount + program - 1: sorts in the order of adding
    };
    static_assert(sizeof(Entry) == 16);
    using Block = std::vector<Entry>;

    // A run of programs with one digest: where its places start in the list of places, how many.
    struct Group {
        std::uint32_t firstPlace;
        std::size_t start;
        std::size_t size;
    };

    // The places of the programs that share their digest with another, run by run.
    struct Runs {
        std::vector<std::uint32_t> places;
        std::vector<Group> groups;
    };

    static void SortBlock(Block& block);
    Runs MergeRuns() const;

    NameRule names_;
    std::size_t blockEntries_;
    std::vector<Block> blocks_;  // all full but the last; sorted once full
};

}  // namespace orvo
