// Parameter value codec: how an effect parameter byte is shown, stepped in the editor and read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvo {

enum class StepDirection { Up, Down };

// How the parameter of a type codes its byte; None for the empty type (id 0) and for ids or indexes out of
// range.
enum class ParameterKind {
    None,
    IntegerRange,  // integer formula in r, stepped between min and max
    DecimalRange,  // decimal formula in r, shown with one or two decimals
    List,          // index into a list of ten decimal values
    TwoNames,      // 0 shows the first name, anything else the second
    SpareZero,     // unused; shown as "0"
    SpareNumber,   // unused; shown as the byte's number
};

// The coding kind of parameter index `parameter` (0..5) of effect type `typeId` (0..20).
ParameterKind ParameterKindOf(int typeId, std::size_t parameter);

// Display text of byte r for parameter index `parameter` (0..5) of effect type `typeId` (0..20).
std::string DisplayText(int typeId, std::size_t parameter, std::uint8_t r);

// The step rule applied to the shown text; std::nullopt when the step is not taken (the text stays as it is).
std::optional<std::string> StepText(int typeId, std::size_t parameter, std::string_view shown,
                                    StepDirection direction);

// The parse rule; std::nullopt when the rule yields no value (the caller's byte keeps its previous value).
std::optional<std::uint8_t> ParseText(int typeId, std::size_t parameter, std::string_view shown);

// The lowest and highest value the editor steps to, as display texts.
struct EditorRange {
    std::string lowest;
    std::string highest;
    bool operator==(const EditorRange&) const = default;
};

// The editor range of an integer, decimal or list parameter; nothing for the others, which the editor
// does not step between two ends.
std::optional<EditorRange> EditorRangeOf(int typeId, std::size_t parameter);

// Whether the value at the start of `shown`, read as the parse rule reads it, lies within the editor
// range (a list value must be one of the list). A text without a number lies in no range; a parameter
// without a range takes any text.
bool IsWithinEditorRange(int typeId, std::size_t parameter, std::string_view shown);

// The display text of one parameter of block `block` (0..5) of chain `chain` (1..20), via the chain table.
// A chain without a row shows its bytes as plain numbers, as the empty type does.
std::string ValueText(std::uint8_t r, int chain, std::size_t block, std::size_t parameter);

}  // namespace orvo
