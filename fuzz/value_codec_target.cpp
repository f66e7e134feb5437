// Fuzz target: the value codec over every type, parameter and byte, with random steps and parses. A shown
// text parses to a byte that shows that text again; a step moves a range value the way it points and keeps it
// a text some byte shows; texts stay within the six characters a value control holds.
#include "effect_catalogue.h"
#include "fuzz_target.h"
#include "value_codec.h"

#include <algorithm>
#include <cstddef>

namespace orvo {

namespace {

constexpr std::size_t kLongestText = 6;

// Type ids and parameter indexes one beyond each end, which the codec must take too.
constexpr int kLowestTypeId = -1;
constexpr int kHighestTypeId = static_cast<int>(kEffectTypeCount);
// One past the last parameter: an index without a rule.
constexpr int kHighestParameter = static_cast<int>(kParameterCount);
constexpr int kLastBlock = static_cast<int>(kBlockCount) - 1;

struct Parameter {
    int typeId;
    std::size_t index;
    ParameterKind kind;
};

bool IsRange(ParameterKind kind)
{
    return kind == ParameterKind::IntegerRange || kind == ParameterKind::DecimalRange ||
           kind == ParameterKind::List;
}

// What parsing the display text of r gives: r itself, except where the text holds less than the byte.
std::uint8_t ParsedBack(ParameterKind kind, std::uint8_t r)
{
    constexpr std::uint8_t kLastListIndex = 9;
    switch (kind) {
    case ParameterKind::List:
        return std::min(r, kLastListIndex);
    case ParameterKind::TwoNames:
        return std::min<std::uint8_t>(r, 1);
    case ParameterKind::SpareZero:
        return 0;
    default:
        return r;
    }
}

// A text some byte shows: it parses, and the byte it parses to shows it. Gives that byte.
std::uint8_t CheckShownText(const Parameter& p, const std::string& text)
{
    Require(text.size() <= kLongestText, "a shown text has at most six characters");
    const std::optional<std::uint8_t> parsed = ParseText(p.typeId, p.index, text);
    Require(parsed.has_value(), "a shown text parses");
    Require(DisplayText(p.typeId, p.index, *parsed) == text, "the byte a shown text parses to shows it");
    return *parsed;
}

void CheckDisplay(const Parameter& p, std::uint8_t r)
{
    const std::string text = DisplayText(p.typeId, p.index, r);
    if (p.kind == ParameterKind::None) {
        Require(text.size() <= kLongestText, "a shown text has at most six characters");
        Require(!ParseText(p.typeId, p.index, text), "a byte without a rule is never parsed");
        Require(!StepText(p.typeId, p.index, text, StepDirection::Up), "a byte without a rule never steps");
        return;
    }
    Require(CheckShownText(p, text) == ParsedBack(p.kind, r), "parsing a shown byte gives it back");
}

void CheckChainValue(const Parameter& p, std::uint8_t r, int chain, std::size_t block)
{
    const EffectType* type = ChainTableLookup(chain, block);
    Require(ValueText(r, chain, block, p.index) == DisplayText(type->typeId, p.index, r),
            "a chain's value is shown as its block's type shows it");
}

// One step from a shown text: taken or not, what is shown stays a text some byte shows.
std::string CheckStep(const Parameter& p, const std::string& shown, StepDirection direction)
{
    const std::optional<std::string> stepped = StepText(p.typeId, p.index, shown, direction);
    if (!stepped) return shown;
    const std::uint8_t before = CheckShownText(p, shown);
    const std::uint8_t after = CheckShownText(p, *stepped);
    if (IsRange(p.kind))
        Require(direction == StepDirection::Up ? after > before : after < before,
                "a range value steps the way the step points");
    return *stepped;
}

// Any text at all steps and parses without harm; a step taken gives a text that parses.
void CheckAnyText(const Parameter& p, const std::string& text)
{
    const std::optional<std::uint8_t> parsed = ParseText(p.typeId, p.index, text);
    for (const StepDirection direction : {StepDirection::Up, StepDirection::Down}) {
        const std::optional<std::string> stepped = StepText(p.typeId, p.index, text, direction);
        if (stepped) Require(ParseText(p.typeId, p.index, *stepped).has_value(), "a stepped text parses");
    }
    if (p.kind == ParameterKind::None) Require(!parsed, "a byte without a rule is never parsed");
}

}  // namespace

int FuzzOneInput(std::span<const std::uint8_t> input)
{
    InputReader reader(input);
    const int typeId = reader.TakeInRange(kLowestTypeId, kHighestTypeId);
    const auto index = static_cast<std::size_t>(reader.TakeInRange(0, kHighestParameter));
    const Parameter p{typeId, index, ParameterKindOf(typeId, index)};
    const std::uint8_t r = reader.TakeByte();
    CheckDisplay(p, r);
    if (index < kParameterCount) {
        const int chain = reader.TakeInRange(kFirstChain, kLastChain);
        CheckChainValue(p, r, chain, static_cast<std::size_t>(reader.TakeInRange(0, kLastBlock)));
    }

    // Then steps from the byte's text, each op byte an up or a down step, or a text of its own to parse.
    std::string shown = DisplayText(typeId, index, r);
    while (!reader.AtEnd() && p.kind != ParameterKind::None) {
        const std::uint8_t op = reader.TakeByte();
        if (op < 0x80) {
            shown = CheckStep(p, shown, op % 2 == 0 ? StepDirection::Up : StepDirection::Down);
        } else {
            CheckAnyText(p, reader.TakeText());
        }
    }
    return 0;
}

}  // namespace orvo
