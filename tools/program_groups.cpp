// Programs across a collection that hold the same bytes, found by a 96-bit digest of each record so that
// a program costs 16 bytes of memory, whatever the collection's size.
#include "program_groups.h"

#include "program_layout.h"

#include <algorithm>
#include <array>
#include <cstring>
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

ProgramRef RefOfPlace(std::uint32_t place)
{
    return {place / kPlacesPerFile, static_cast<int>(place % kPlacesPerFile) + kFirstProgram};
}

}  // namespace

void ProgramGroups::Add(ProgramRef ref, std::span<const Byte, kProgramSize> record)
{
    std::array<Byte, kProgramSize> bytes;
    std::copy(record.begin(), record.end(), bytes.begin());
    if (names_ == NameRule::Ignored) std::fill_n(bytes.begin() + kNameOffset, kNameSize, Byte{0});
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
    entries_.push_back({first, static_cast<std::uint32_t>(second >> kLowDigestBits), place});
}

// Sorts the entries by digest and place, keeps the runs of two or more at the front, and gives those runs.
std::vector<ProgramGroups::Group> ProgramGroups::CompactGroups()
{
    const auto key = [](const Entry& e) { return std::tie(e.digestHigh, e.digestLow, e.place); };
    std::sort(entries_.begin(), entries_.end(),
              [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
    const auto sameDigest = [](const Entry& a, const Entry& b) {
        return a.digestHigh == b.digestHigh && a.digestLow == b.digestLow;
    };
    std::vector<Group> groups;
    auto kept = entries_.begin();
    for (auto first = entries_.begin(); first != entries_.end();) {
        const auto last =
            std::find_if_not(first, entries_.end(), [&](const Entry& e) { return sameDigest(*first, e); });
        const auto size = static_cast<std::uint32_t>(last - first);
        if (size > 1) {
            groups.push_back({first->place, static_cast<std::uint32_t>(kept - entries_.begin()), size});
            kept = kept == first ? last : std::move(first, last, kept);
        }
        first = last;
    }
    entries_.erase(kept, entries_.end());
    std::sort(groups.begin(), groups.end(),
              [](const Group& a, const Group& b) { return a.firstPlace < b.firstPlace; });
    return groups;
}

void ProgramGroups::TakeGroups(const std::function<void(std::span<const ProgramRef>)>& show)
{
    const std::vector<Group> groups = CompactGroups();
    std::vector<ProgramRef> members;
    for (const Group& group : groups) {
        members.clear();
        for (std::uint32_t k = group.start; k < group.start + group.size; ++k)
            members.push_back(RefOfPlace(entries_[k].place));
        show(members);
    }
    entries_ = {};
}

}  // namespace orvo
