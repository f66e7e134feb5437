// The demo dump: a bulk dump made from rules of our own, for trying the editor and the tool.
#include "demo_dump.h"

#include "name_text.h"
#include "program_layout.h"
#include "value_codec.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace orvo {

namespace {

constexpr int kTakesPerChain = 5;
static_assert(kChainCount * kTakesPerChain == static_cast<int>(kProgramCount));

constexpr int kTypes = static_cast<int>(kEffectTypeCount);

// Volume and threshold run through 1 to 10.
constexpr int kLevelCount = 10;
constexpr int kVolumeStride = 3;
constexpr int kThresholdStride = 7;

// A block is off where (program + block) is a multiple of kOffPeriod, except in every kAllOnPeriod-th
// program, which keeps all its blocks on.
constexpr int kOffPeriod = 4;
constexpr int kAllOnPeriod = 3;

// Where in its range a parameter lies: a mix of chain, take, block and parameter, taken modulo the
// number of values the range holds.
constexpr int kChainWeight = 37;
constexpr int kTakeWeight = 53;
constexpr int kBlockWeight = 11;
constexpr int kParameterWeight = 23;

// A block or parameter index (0 to 5) as a number of the mixing rules.
constexpr int MixNumber(std::size_t index)
{
    return static_cast<int>(index);
}

// Stepping down from the top byte's value ends at the lowest value a parameter's rule allows, and
// stepping up from there counts its values. No rule has more values than a byte; a rule that steps
// round in a circle (two names, or spare parameters that always show 0) ends where it comes back.
constexpr Byte kTopByte = 0xFF;
constexpr int kWalkLimit = 1024;
static_assert(kWalkLimit > 256);

// One word per chain; a program's name is its chain's word, a blank and the take 1 to 5.
constexpr std::array<std::u32string_view, kChainCount> kChainWords = {{
    // clang-format off
    U"Lead",       U"Clean", U"Wah",        U"Swirl",      U"Phase",  //  1 to  5
    U"Dirt",       U"Stack", U"Funk",       U"Quack",      U"Shift",  //  6 to 10
    U"Gate",       U"Tight", U"Echo",       U"Room",       U"Rotor",  // 11 to 15
    // clang-format on
    U"Cr\u00E8me", U"Fifth", U"Se\u00F1al", U"\u00C4ther", U"Twin",  // 16 to 20
}};

// The lowest value of a parameter's range and how many values the range holds.
struct ValueRange {
    std::string lowest;
    int count = 0;
};
using ValueRanges = std::array<std::array<ValueRange, kParameterCount>, kEffectTypeCount>;

// Steps at most steps times, stopping at the end of the range or back at the first text.
std::string StepAsFarAs(int type, std::size_t parameter, const std::string& first, StepDirection direction,
                        int steps, int& taken)
{
    std::string text = first;
    for (taken = 0; taken < steps; ++taken) {
        std::optional<std::string> next = StepText(type, parameter, text, direction);
        if (!next || *next == first) break;
        text = std::move(*next);
    }
    return text;
}

ValueRange FindValueRange(int type, std::size_t parameter)
{
    int taken = 0;
    const std::string top = DisplayText(type, parameter, kTopByte);
    ValueRange range{StepAsFarAs(type, parameter, top, StepDirection::Down, kWalkLimit, taken), 0};
    StepAsFarAs(type, parameter, range.lowest, StepDirection::Up, kWalkLimit, taken);
    range.count = taken + 1;
    return range;
}

ValueRanges FindValueRanges()
{
    ValueRanges ranges;
    for (int type = 0; type < kTypes; ++type)
        for (std::size_t p = 0; p < kParameterCount; ++p)
            ranges[static_cast<std::size_t>(type)][p] = FindValueRange(type, p);
    return ranges;
}

Byte DemoValue(const ValueRanges& ranges, int type, std::size_t parameter, int mix)
{
    const ValueRange& range = ranges[static_cast<std::size_t>(type)][parameter];
    int taken = 0;
    const std::string text =
        StepAsFarAs(type, parameter, range.lowest, StepDirection::Up, mix % range.count, taken);
    return ParseText(type, parameter, text).value_or(0);
}

int NamedVariantCount(const EffectType& type)
{
    int count = 0;
    while (count <= kLastNamedVariant && !VariantName(type, count).empty())
        ++count;
    return count;
}

void SetDemoBlock(WorkProgram& work, const ValueRanges& ranges, int n, std::size_t block)
{
    const int chain = work.Chain();
    const EffectType& type = *ChainTableLookup(chain, block);
    if (type.typeId == kEmptyTypeId) return;  // an empty position keeps variant 0, on, zero values
    const int take = (n - 1) / kChainCount;
    const bool off = (n + MixNumber(block)) % kOffPeriod == 0 && n % kAllOnPeriod != 0;
    work.SetState(block, {(chain + take + MixNumber(block)) % NamedVariantCount(type), !off});
    for (std::size_t p = 0; p < kParameterCount; ++p) {
        const int mix = chain * kChainWeight + take * kTakeWeight + MixNumber(block) * kBlockWeight +
                        MixNumber(p) * kParameterWeight;
        work.SetParameter(block, p, DemoValue(ranges, type.typeId, p, mix));
    }
}

void SetDemoName(WorkProgram& work, int chain, int take)
{
    std::u32string name(kChainWords[static_cast<std::size_t>(chain - kFirstChain)]);
    name += U' ';
    name += static_cast<char32_t>('1' + take);
    EncodeName(name, work.Name());
}

WorkProgram MakeDemoProgram(const ValueRanges& ranges, int n)
{
    WorkProgram work{};
    const int chain = (n - 1) % kChainCount + kFirstChain;
    work.SetChain(static_cast<Byte>(chain));
    work.SetVolume(static_cast<Byte>(n * kVolumeStride % kLevelCount + 1));
    work.SetThreshold(static_cast<Byte>(n * kThresholdStride % kLevelCount + 1));
    SetDemoName(work, chain, (n - 1) / kChainCount);
    for (std::size_t block = 0; block < kBlockCount; ++block)
        SetDemoBlock(work, ranges, n, block);
    return work;
}

}  // namespace

DumpImage MakeDemoDump()
{
    DumpImage image;
    const ValueRanges ranges = FindValueRanges();
    for (int n = kFirstProgram; n <= kLastProgram; ++n)
        PackProgram(MakeDemoProgram(ranges, n), ProgramRecordAt(image, n));
    RenewChecksums(image);
    return image;
}

}  // namespace orvo
