// The readable fields of a program, read from its record and written back into one where they differ.
#include "program_fields.h"

#include "effect_catalogue.h"
#include "name_text.h"
#include "text_extras.h"
#include "value_codec.h"

#include <algorithm>

namespace orvo {

namespace {

BlockField ReadBlockField(const WorkProgram& work, int chain, std::size_t block)
{
    const BlockState state = work.StateOf(block);
    BlockField field{state.variant, state.on, {}};
    for (std::size_t p = 0; p < kParameterCount; ++p) {
        ParameterField& parameter = field.parameters[p];
        parameter.raw = work.Parameter(block, p);
        parameter.text = ValueText(parameter.raw, chain, block, p);
    }
    return field;
}

// A number as the display rule writes one: an optional minus, digits, and decimals after a point. The
// parse rule reads the number at the start of a text; a text from outside must hold nothing else.
bool IsPlainNumber(std::string_view text)
{
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    // Without a point the decimals count as "0", so "5" passes. "5." leaves them empty and fails,
    // as ".5" does for its empty whole part.
    const std::string_view decimals = point == std::string_view::npos ? "0" : digits.substr(point + 1);
    const auto allDigits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return allDigits(whole) && allDigits(decimals);
}

bool IsReadable(int typeId, std::size_t parameter, const std::string& text)
{
    // A parameter of two names is shown as words, so parsing alone decides there. For the other
    // kinds "5.1x" must fail even if the parse accepts its start.
    if (!ParseText(typeId, parameter, text)) return false;
    return ParameterKindOf(typeId, parameter) == ParameterKind::TwoNames || IsPlainNumber(text);
}

// The reason a display text cannot be stored, or nothing when it can.
std::optional<std::string> TextRefusal(int typeId, std::size_t parameter, const std::string& text)
{
    const std::string quoted = "\"" + text + "\"";
    // Tested before parsing, as an empty position has no parameter rules to measure the text
    // against.
    if (typeId == kEmptyTypeId) return "the block holds no effect, so " + quoted + " sets nothing";
    if (!IsReadable(typeId, parameter, text)) return quoted + " is no value of this parameter";
    if (IsWithinEditorRange(typeId, parameter, text)) return std::nullopt;
    const std::optional<EditorRange> range = EditorRangeOf(typeId, parameter);
    return quoted + " is not a value from " + range->lowest + " to " + range->highest;
}

// Stores the changed fields of one block into the working copy, or tells why a text cannot be stored.
std::optional<FieldRefusal> ApplyBlock(WorkProgram& work, const BlockField& shown, const BlockField& wanted,
                                       std::size_t block)
{
    if (wanted.variant != shown.variant || wanted.on != shown.on)
        work.SetState(block, BlockState{wanted.variant, wanted.on});
    const EffectType& type = *ChainTableLookup(work.Chain(), block);
    for (std::size_t p = 0; p < kParameterCount; ++p) {
        const ParameterField& was = shown.parameters[p];
        const ParameterField& now = wanted.parameters[p];
        if (now.raw != was.raw) work.SetParameter(block, p, now.raw);
        if (now.text == was.text) continue;
        if (const std::optional<std::string> reason = TextRefusal(type.typeId, p, now.text))
            return FieldRefusal{FieldKind::ParameterText, block, p, *reason};
        work.SetParameter(block, p, *ParseText(type.typeId, p, now.text));
    }
    return std::nullopt;
}

bool BlocksDiffer(const BlockField& a, const BlockField& b)
{
    if (a.variant != b.variant || a.on != b.on) return true;
    return !std::equal(
        a.parameters.begin(), a.parameters.end(), b.parameters.begin(),
        [](const ParameterField& x, const ParameterField& y) { return x.raw == y.raw && x.text == y.text; });
}

// Whether the program's blocks must be stored: a block or the chain changed, and the resulting chain
// has a layout to pack them in.
bool NeedsPacking(const ProgramFields& shown, const ProgramFields& wanted)
{
    // Comes before the chain comparison: a change to a chain without a layout still stores the
    // chain byte but leaves the block bytes as they were.
    if (LayoutOfChain(wanted.chain) == ChainLayout::None) return false;
    if (wanted.chain != shown.chain) return true;
    for (std::size_t k = 0; k < shown.blocks.size(); ++k)
        if (BlocksDiffer(shown.blocks[k], wanted.blocks[k])) return true;
    return false;
}

std::optional<FieldRefusal> NameRefusal(const ProgramFields& shown, const ProgramFields& wanted)
{
    // An unchanged name passes before its length is looked at. The size is in bytes of the
    // record's own encoding, one for each character.
    if (wanted.nameBytes == shown.nameBytes || wanted.nameBytes.size() <= kNameSize) return std::nullopt;
    return FieldRefusal{FieldKind::Name, 0, 0,
                        "the name has more than " + std::to_string(kNameSize) + " characters"};
}

// The name, chain, volume and threshold lie at the same bytes in the record and the working copy.
void SetProgramOwnFields(WorkProgram& program, const ProgramFields& shown, const ProgramFields& wanted)
{
    if (wanted.nameBytes != shown.nameBytes) EncodeName(DecodeText(wanted.nameBytes), program.Name());
    program.SetChain(wanted.chain);
    program.SetVolume(wanted.volume);
    program.SetThreshold(wanted.threshold);
}

std::optional<FieldRefusal> ApplyBlocks(WorkProgram& work, const ProgramFields& shown,
                                        const ProgramFields& wanted)
{
    // Runs over the blocks shown, so a record whose chain had no row takes no block edits, even
    // when the new chain has a layout.
    for (std::size_t block = 0; block < shown.blocks.size(); ++block) {
        if (auto refusal = ApplyBlock(work, shown.blocks[block], wanted.blocks[block], block)) return refusal;
    }
    return std::nullopt;
}

}  // namespace

char BlockLetter(std::size_t block)
{
    return static_cast<char>('A' + block);
}

std::string BlockLabel(std::size_t block)
{
    return std::string("block ") + BlockLetter(block);
}

std::string_view NameShown(std::string_view nameBytes)
{
    return TrimTrailingBlanks(nameBytes);
}

std::string_view CatalogueNameShown(std::string_view name)
{
    return TrimBlanks(name);
}

std::optional<std::string_view> ParameterNameShown(const EffectType& type, std::size_t p)
{
    switch (ParameterKindOf(type.typeId, p)) {
    case ParameterKind::None:
    case ParameterKind::SpareZero:
    case ParameterKind::SpareNumber:
        return std::nullopt;
    default:
        return CatalogueNameShown(type.parameterNames[p]);
    }
}

ProgramFields ReadProgramFields(std::span<const Byte, kProgramSize> record)
{
    const WorkProgram work = WorkProgramOf(record);
    ProgramFields fields;
    fields.nameBytes = NameBytes(work.Name());
    fields.chain = static_cast<Byte>(work.Chain());
    fields.volume = work.Volume();
    fields.threshold = work.Threshold();
    if (ChainTableRow(fields.chain) != nullptr)
        for (std::size_t block = 0; block < kBlockCount; ++block)
            fields.blocks.push_back(ReadBlockField(work, fields.chain, block));
    return fields;
}

AppliedFields ApplyProgramFields(std::span<const Byte, kProgramSize> raw, const ProgramFields& shown,
                                 const ProgramFields& fields)
{
    if (auto refusal = NameRefusal(shown, fields)) return {std::nullopt, *refusal};
    WorkProgram stored{};  // the record as it lies, not unpacked: its own fields have the same places
    std::copy(raw.begin(), raw.end(), stored.bytes.begin());
    SetProgramOwnFields(stored, shown, fields);
    ProgramRecord record = stored.bytes;
    if (!NeedsPacking(shown, fields)) return {record, {}};
    WorkProgram work = WorkProgramOf(raw);
    SetProgramOwnFields(work, shown, fields);
    if (auto refusal = ApplyBlocks(work, shown, fields)) return {std::nullopt, *refusal};
    PackProgram(work, record);
    return {record, {}};
}

}  // namespace orvo
