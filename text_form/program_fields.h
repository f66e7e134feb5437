// The readable fields of a program, read from its record and written back into one where they differ.
#pragma once

#include "dump_image.h"
#include "effect_catalogue.h"
#include "program_layout.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

struct ParameterField {
    std::string text;  // the display text, as the editor shows it
    Byte raw = 0;
};

struct BlockField {
    int variant = 0;  // 0 to kLastVariant
    bool on = true;
    std::array<ParameterField, kParameterCount> parameters;
};

struct ProgramFields {
    std::string nameBytes;  // the name up to its first zero byte
    Byte chain = 0;
    Byte volume = 0;
    Byte threshold = 0;
    std::vector<BlockField> blocks;  // A to F where the chain has a row in the chain table, else none
};

// The fields of a stored record, its blocks as the working copy holds them.
ProgramFields ReadProgramFields(std::span<const Byte, kProgramSize> record);

// The field a refused change was made to.
enum class FieldKind { Name, ParameterText };

// Why a field could not be stored: the block and parameter of a ParameterText field.
struct FieldRefusal {
    FieldKind field = FieldKind::Name;
    std::size_t block = 0;
    std::size_t parameter = 0;
    std::string reason;  // ""5.1" is not a value from 0.1 to 5.0"
};

struct [[nodiscard]] AppliedFields {
    std::optional<ProgramRecord> record;
    FieldRefusal refusal;  // when there is no record
};

// The record that shows fields, made from raw, whose fields are shown (ReadProgramFields(raw), which the
// caller has read already): a field equal to what raw shows keeps raw's bytes; one that differs is stored
// by the model's rules, as the editor stores an edit. A name must have at most seven bytes; a display
// text is parsed for the block's type in the resulting chain and must lie in the editor range. Block
// fields count where raw's chain and the resulting chain both have a layout; fields holds as many blocks
// as shown.
AppliedFields ApplyProgramFields(std::span<const Byte, kProgramSize> raw, const ProgramFields& shown,
                                 const ProgramFields& fields);

// "A" to "F" for blocks 0 to 5, and "block A" to "block F" as messages name them.
char BlockLetter(std::size_t block);
std::string BlockLabel(std::size_t block);

// A program name as the text form shows it: without the blanks the unit pads it with at its end.
std::string_view NameShown(std::string_view nameBytes);
// A catalogue name without the blanks that pad it to its width on the unit's display (" EQ    " is "EQ").
std::string_view CatalogueNameShown(std::string_view name);
// The name of parameter p of type as the text form shows it; nothing for a parameter the type does not use.
std::optional<std::string_view> ParameterNameShown(const EffectType& type, std::size_t p);

}  // namespace orvo
