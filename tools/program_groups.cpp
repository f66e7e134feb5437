// Programs across a collection that hold the same bytes, found by a 96-bit digest of each record so that
// a program costs 16 bytes of memory, whatever the collection's size.
#include "program_groups.h"

#include "program_layout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <tuple>

namespace orvo {

namespace {

constexpr std::size_t kWordSize = sizeof(std::uint64_t);
constexpr std::size_t kWordCount = kProgramSize / kWordSize;
static_assert(kWordCount * kWordSize == kProgramSize);
constexpr int kLowDigestBits = 32;

// Two chains of a bijective 64-bit mixer (the finalisers of SplitMix64 and of MurmurHash3) from
// different seeds: a change in any one word changes each chain, and the chance that two of a million
// different programs share all 96 bits is below 1 in 10^16.
constexpr std::uint64_t kFirstSeed = 0x9E3779B97F4A7C15u;
constexpr std::uint64_t kSecondSeed = 0xD6E8FEB86659FD93u;

std::uint64_t MixSplit(std::uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

std::uint64_t MixMurmur(std::uint64_t x)
{
    x = (x ^ (x >> 33)) * 0xFF51AFD7ED558CCDu;
    x = (x ^ (x >> 33)) * 0xC4CEB9FE1A85EC53u;
    return x ^ (x >> 33);
}

constexpr auto kPlacesPerFile = static_cast<std::uint32_t>(kProgramCount);

template <typename Entry> bool SameDigest(const Entry& a, const Entry& b)
{
    return a.digestHigh == b.digestHigh && a.digestLow == b.digestLow;
}

// By digest, and within one digest by place, so that a run lists its programs in the order of adding.
template <typename Entry> bool EntryBefore(const Entry& a, const Entry& b)
{
    return std::tie(a.digestHigh, a.digestLow, a.place) < std::tie(b.digestHigh, b.digestLow, b.place);
}

ProgramRef RefOfPlace(std::uint32_t place)
{
    return {place / kPlacesPerFile, static_cast<int>(place % kPlacesPerFile) + kFirstProgram};
}

}  // namespace

void ProgramGroups::Add(ProgramRef ref, std::span<const Byte, kProgramSize> record)
{
    std::array<Byte, kProgramSize> bytes;
    std::copy(record.begin(), record.end(), bytes.begin());
    if (names_ == NameRule::Ignored) std::ranges::fill(NameOfRecord(std::span(bytes)), Byte{0});
    std::uint64_t first = kFirstSeed;
    std::uint64_t second = kSecondSeed;
    for (std::size_t w = 0; w < kWordCount; ++w) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + w * kWordSize, kWordSize);
        first = MixSplit(first ^ word);
        second = MixMurmur(second + word);
    }
    const std::uint32_t place =
        ref.file * kPlacesPerFile + static_cast<std::uint32_t>(ref.program - kFirstProgram);
    if (blocks_.empty() || blocks_.back().size() == blockEntries_) {
        if (!blocks_.empty()) SortBlock(blocks_.back());
        blocks_.emplace_back().reserve(blockEntries_);
    }
    blocks_.back().push_back({first, static_cast<std::uint32_t>(second >> kLowDigestBits), place});
}

void ProgramGroups::SortBlock(Block& block)
{
    std::sort(block.begin(), block.end(), EntryBefore<Entry>);
}

// Merges the sorted blocks, entry by entry in the order of digest and place, and keeps the runs of two or
// more with one digest.
ProgramGroups::Runs ProgramGroups::MergeRuns() const
{
    struct Cursor {
        const Entry* at;
        const Entry* end;
    };
    // A heap whose top is the cursor at the least entry.
    const auto later = [](const Cursor& a, const Cursor& b) { return EntryBefore(*b.at, *a.at); };
    std::vector<Cursor> heap;
    for (const Block& block : blocks_)
        if (!block.empty()) heap.push_back({block.data(), block.data() + block.size()});
    std::make_heap(heap.begin(), heap.end(), later);
    Runs runs;
    // Room for every place at once: untouched, it costs no memory, and the list never grows by a copy.
    std::size_t count = 0;
    for (const Block& block : blocks_)
        count += block.size();
    runs.places.reserve(count);
    std::optional<Entry> runFirst;
    std::size_t runSize = 0;
    const auto endRun = [&]() {
        if (runSize > 1) runs.groups.push_back({runFirst->place, runs.places.size() - runSize, runSize});
        if (runSize == 1) runs.places.pop_back();
    };
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Cursor& cursor = heap.back();
        const Entry entry = *cursor.at;
        if (++cursor.at == cursor.end)
            heap.pop_back();
        else
            std::push_heap(heap.begin(), heap.end(), later);
        if (!runFirst || !SameDigest(*runFirst, entry)) {
            if (runFirst) endRun();
            runFirst = entry;
            runSize = 0;
        }
        runs.places.push_back(entry.place);
        ++runSize;
    }
    if (runFirst) endRun();
    return runs;
}

void ProgramGroups::TakeGroups(const std::function<void(std::span<const ProgramRef>)>& show)
{
    if (!blocks_.empty()) SortBlock(blocks_.back());
    Runs runs = MergeRuns();
    blocks_ = {};
    std::sort(runs.groups.begin(), runs.groups.end(),
              [](const Group& a, const Group& b) { return a.firstPlace < b.firstPlace; });
    std::vector<ProgramRef> members;
    for (const Group& group : runs.groups) {
        members.clear();
        for (std::size_t k = group.start; k < group.start + group.size; ++k)
            members.push_back(RefOfPlace(runs.places[k]));
        show(members);
    }
}

}  // namespace orvo
