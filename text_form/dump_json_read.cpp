// Reading a dump back from its JSON text: the byte regions, and each program's fields over its raw bytes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "dump_json.h"
#include "dump_json_keys.h"
#include "effect_catalogue.h"
#include "json_location.h"
#include "name_text.h"
#include "program_fields.h"

namespace orvo {

namespace {

using Json = nlohmann::ordered_json;
using namespace json_keys;

constexpr unsigned kMaxByte = 0xFF;
constexpr int kHexBase = 16;

// A value's place: its pointer, and the words that name it in a message ("program 12, block C").
struct Place {
    JsonPointer pointer;
    std::string label;

    Place Element(std::size_t index, const std::string& name) const
    {
        return {pointer / index, label.empty() ? name : label + ", " + name};
    }
    Place Member(const char* key) const { return {pointer / key, label}; }
};

struct ReadFailure {
    JsonPointer pointer;
    std::string message;
};

std::string Quoted(std::string_view key)
{
    return "\"" + std::string(key) + "\"";
}

std::optional<Byte> HexDigit(char c)
{
    if (c >= '0' && c <= '9') return static_cast<Byte>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<Byte>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<Byte>(c - 'a' + 10);
    return std::nullopt;
}

// Appends the bytes of a line of hex digits; false when it is not one.
bool AppendHex(std::string_view line, std::vector<Byte>& bytes)
{
    if (line.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < line.size(); i += 2) {
        const std::optional<Byte> high = HexDigit(line[i]);
        const std::optional<Byte> low = HexDigit(line[i + 1]);
        if (!high || !low) return false;
        bytes.push_back(static_cast<Byte>(*high * kHexBase + *low));
    }
    return true;
}

// Reads the typed members of the parsed text, keeping the first failure with the place it names.
class DumpReader {
public:
    std::optional<ReadFailure> failure;

    bool Fail(const Place& place, const std::string& what)
    {
        if (!failure)
            failure = ReadFailure{place.pointer, place.label.empty() ? what : place.label + ": " + what};
        return false;
    }

    // The object at place, or nothing after a failure.
    const Json* Object(const Json& value, const Place& place)
    {
        if (value.is_object()) return &value;
        Fail(place, place.label.empty() ? "the text must be an object" : "must be an object");
        return nullptr;
    }

    const Json* Member(const Json& object, const Place& place, const char* key)
    {
        const auto found = object.find(key);
        if (found != object.end()) return &*found;
        Fail(place, Quoted(key) + " is missing");
        return nullptr;
    }

    std::optional<unsigned> Number(const Json& object, const Place& place, const char* key, unsigned max)
    {
        const Json* value = Member(object, place, key);
        if (value == nullptr) return std::nullopt;
        if (value->is_number_unsigned() && value->get<std::uint64_t>() <= max) return value->get<unsigned>();
        Fail(place.Member(key), Quoted(key) + " must be a whole number from 0 to " + std::to_string(max));
        return std::nullopt;
    }

    std::optional<bool> Boolean(const Json& object, const Place& place, const char* key)
    {
        const Json* value = Member(object, place, key);
        if (value == nullptr) return std::nullopt;
        if (value->is_boolean()) return value->get<bool>();
        Fail(place.Member(key), Quoted(key) + " must be true or false");
        return std::nullopt;
    }

    const std::string* String(const Json& object, const Place& place, const char* key)
    {
        const Json* value = Member(object, place, key);
        if (value == nullptr) return nullptr;
        if (value->is_string()) return &value->get_ref<const std::string&>();
        Fail(place.Member(key), Quoted(key) + " must be a string");
        return nullptr;
    }

    const Json* Array(const Json& object, const Place& place, const char* key, std::size_t size)
    {
        const Json* value = Member(object, place, key);
        if (value == nullptr) return nullptr;
        if (value->is_array() && value->size() == size) return value;
        Fail(place.Member(key), Quoted(key) + " must be a list of " + std::to_string(size));
        return nullptr;
    }

    // A byte run: a string of hex digits, or a list of such strings; from minSize to maxSize bytes.
    std::optional<std::vector<Byte>> Hex(const Json& object, const Place& place, const char* key,
                                         std::size_t minSize, std::size_t maxSize)
    {
        const Json* value = Member(object, place, key);
        if (value == nullptr) return std::nullopt;
        std::vector<Byte> bytes;
        if (AppendHexLines(*value, bytes) && bytes.size() >= minSize && bytes.size() <= maxSize) return bytes;
        const std::string size =
            minSize == maxSize ? std::to_string(maxSize) : "at most " + std::to_string(maxSize);
        Fail(place.Member(key), Quoted(key) + " must be hex digits of " + size + " bytes");
        return std::nullopt;
    }

private:
    static bool AppendHexLines(const Json& value, std::vector<Byte>& bytes)
    {
        if (value.is_string()) return AppendHex(value.get_ref<const std::string&>(), bytes);
        if (!value.is_array()) return false;
        return std::all_of(value.begin(), value.end(), [&bytes](const Json& line) {
            return line.is_string() && AppendHex(line.get_ref<const std::string&>(), bytes);
        });
    }
};

// The Windows-1252 bytes of a name read as UTF-8, or nothing where a character has no byte.
std::optional<std::string> NameBytesOf(const std::string& name)
{
    const std::optional<std::u32string> characters = FromUtf8(name);
    if (!characters) return std::nullopt;
    std::string bytes;
    for (const char32_t c : *characters) {
        const std::optional<Byte> b = UnicodeToWindows1252(c);
        if (!b) return std::nullopt;
        bytes.push_back(static_cast<char>(*b));
    }
    return bytes;
}

std::optional<ParameterField> ReadParameter(DumpReader& reader, const Json& value, const Place& place)
{
    const Json* parameter = reader.Object(value, place);
    if (parameter == nullptr) return std::nullopt;
    const std::string* text = reader.String(*parameter, place, kText);
    if (text == nullptr) return std::nullopt;
    const std::optional<unsigned> raw = reader.Number(*parameter, place, kRaw, kMaxByte);
    if (!raw) return std::nullopt;
    return ParameterField{*text, static_cast<Byte>(*raw)};
}

std::optional<BlockField> ReadBlock(DumpReader& reader, const Json& value, const Place& place)
{
    const Json* block = reader.Object(value, place);
    if (block == nullptr) return std::nullopt;
    const std::optional<unsigned> variant = reader.Number(*block, place, kVariant, kLastVariant);
    const std::optional<bool> on = variant ? reader.Boolean(*block, place, kOn) : std::nullopt;
    const Json* parameters = on ? reader.Array(*block, place, kParameters, kParameterCount) : nullptr;
    if (parameters == nullptr) return std::nullopt;
    BlockField field{static_cast<int>(*variant), *on, {}};
    const Place list = place.Member(kParameters);
    for (std::size_t p = 0; p < kParameterCount; ++p) {
        const auto parameter =
            ReadParameter(reader, (*parameters)[p], list.Element(p, "parameter " + std::to_string(p + 1)));
        if (!parameter) return std::nullopt;
        field.parameters[p] = *parameter;
    }
    return field;
}

// Blocks A to F, read where the raw chain has them; a program of another chain shows none.
bool ReadBlocks(DumpReader& reader, const Json& program, const Place& place, ProgramFields& fields)
{
    const Json* blocks = reader.Array(program, place, kBlocks, fields.blocks.size());
    if (blocks == nullptr) return false;
    const Place list = place.Member(kBlocks);
    for (std::size_t k = 0; k < fields.blocks.size(); ++k) {
        const Place blockPlace = list.Element(k, BlockLabel(k));
        const std::optional<BlockField> block = ReadBlock(reader, (*blocks)[k], blockPlace);
        if (!block) return false;
        fields.blocks[k] = *block;
    }
    return true;
}

bool ReadName(DumpReader& reader, const Json& program, const Place& place, ProgramFields& fields)
{
    const std::string* name = reader.String(program, place, kName);
    if (name == nullptr) return false;
    const std::optional<std::string> bytes = NameBytesOf(*name);
    if (!bytes) return reader.Fail(place.Member(kName), "the name has a character that Windows-1252 lacks");
    fields.nameBytes = *bytes;
    return true;
}

// The fields the program's text gives, over the fields its raw bytes show.
std::optional<ProgramFields> ReadFields(DumpReader& reader, const Json& program, const Place& place,
                                        std::span<const Byte, kProgramSize> raw)
{
    ProgramFields fields = ReadProgramFields(raw);
    if (!ReadName(reader, program, place, fields)) return std::nullopt;
    for (const auto& [key, field] : {std::pair{kChain, &fields.chain}, std::pair{kVolume, &fields.volume},
                                     std::pair{kThreshold, &fields.threshold}}) {
        const std::optional<unsigned> value = reader.Number(program, place, key, kMaxByte);
        if (!value) return std::nullopt;
        *field = static_cast<Byte>(*value);
    }
    if (!fields.blocks.empty() && !ReadBlocks(reader, program, place, fields)) return std::nullopt;
    return fields;
}

JsonPointer RefusedPointer(const Place& place, const FieldRefusal& refusal)
{
    if (refusal.field == FieldKind::Name) return place.pointer / kName;
    return place.pointer / kBlocks / refusal.block / kParameters / refusal.parameter / kText;
}

bool ReadProgram(DumpReader& reader, const Json& value, const Place& place, int n,
                 std::span<Byte, kProgramSize> record)
{
    const Json* program = reader.Object(value, place);
    if (program == nullptr) return false;
    const std::optional<unsigned> number = reader.Number(*program, place, kNumber, kProgramCount);
    if (!number) return false;
    if (*number != static_cast<unsigned>(n))
        return reader.Fail(place.Member(kNumber), "programs stand in order 1 to 100, so this one is " +
                                                      std::to_string(n) + ", not " + std::to_string(*number));
    const std::optional<std::vector<Byte>> raw =
        reader.Hex(*program, place, kRaw, kProgramSize, kProgramSize);
    if (!raw) return false;
    const std::span<const Byte, kProgramSize> rawRecord(raw->data(), kProgramSize);
    const std::optional<ProgramFields> fields = ReadFields(reader, *program, place, rawRecord);
    if (!fields) return false;
    const AppliedFields applied = ApplyProgramFields(rawRecord, *fields);
    if (!applied.record) {
        const char* separator = applied.refusal.field == FieldKind::Name ? ": " : ", ";
        return reader.Fail({RefusedPointer(place, applied.refusal), {}},
                           place.label + separator + applied.refusal.reason);
    }
    std::copy(applied.record->begin(), applied.record->end(), record.begin());
    return true;
}

bool ReadPrograms(DumpReader& reader, const Json& dump, const Place& top, DumpImage& image)
{
    const Json* programs = reader.Array(dump, top, kPrograms, kProgramCount);
    if (programs == nullptr) return false;
    const Place list = top.Member(kPrograms);
    for (int n = 1; n <= static_cast<int>(kProgramCount); ++n) {
        const auto index = static_cast<std::size_t>(n - 1);
        const Place place = list.Element(index, "program " + std::to_string(n));
        if (!ReadProgram(reader, (*programs)[index], place, n, ProgramRecordAt(image, n))) return false;
    }
    return true;
}

bool ReadFormat(DumpReader& reader, const Json& dump, const Place& top)
{
    const std::string* format = reader.String(dump, top, kFormat);
    if (format == nullptr) return false;
    if (*format != kFormatName)
        return reader.Fail(top.Member(kFormat), "this is no dump of " + Quoted(kFormatName));
    const std::optional<unsigned> version = reader.Number(dump, top, kVersion, UINT32_MAX);
    if (!version) return false;
    if (*version != kVersionNumber)
        return reader.Fail(top.Member(kVersion), "version " + std::to_string(*version) + " is not " +
                                                     std::to_string(kVersionNumber) +
                                                     ", the one this tool reads");
    return true;
}

// The leading bytes, with the F0 behind them in the leading area as the loader keeps them.
bool ReadLeading(DumpReader& reader, const Json& dump, const Place& top, LoadedDump& loaded)
{
    const std::optional<std::vector<Byte>> leading = reader.Hex(dump, top, kLeading, 0, kMaxLeadingBytes);
    if (!leading) return false;
    if (std::find(leading->begin(), leading->end(), kSysExStart) != leading->end())
        return reader.Fail(top.Member(kLeading), "the leading bytes hold F0, where the dump would begin");
    const auto area = loaded.image.bytes.begin() + kLeadingAreaOffset;
    *std::copy(leading->begin(), leading->end(), area) = kSysExStart;
    loaded.leading = static_cast<int>(leading->size());
    return true;
}

bool ReadRegion(DumpReader& reader, const Json& dump, const Place& top, const char* key, std::size_t offset,
                std::size_t size, DumpImage& image)
{
    const std::optional<std::vector<Byte>> bytes = reader.Hex(dump, top, key, size, size);
    if (!bytes) return false;
    std::copy(bytes->begin(), bytes->end(), image.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

bool ReadHeader(DumpReader& reader, const Json& dump, const Place& top, DumpImage& image)
{
    if (!ReadRegion(reader, dump, top, kHeader, 0, kHeaderSize, image)) return false;
    if (image.bytes[0] == kSysExStart) return true;
    return reader.Fail(top.Member(kHeader), "the header must begin with F0");
}

std::optional<LoadedDump> ReadDump(DumpReader& reader, const Json& value)
{
    const Place top;
    const Json* dump = reader.Object(value, top);
    LoadedDump loaded;
    DumpImage& image = loaded.image;
    const bool read = dump != nullptr && ReadFormat(reader, *dump, top) &&
                      ReadLeading(reader, *dump, top, loaded) && ReadHeader(reader, *dump, top, image) &&
                      ReadRegion(reader, *dump, top, kData, kDataBlockOffset, kDataBlockSize, image) &&
                      ReadPrograms(reader, *dump, top, image) &&
                      ReadRegion(reader, *dump, top, kEnd, kEndByteOffset, 1, image);
    if (!read) return std::nullopt;
    RenewChecksums(image);
    return loaded;
}

// The parser's words after its own "parse error at line L, column C: ".
std::string ParseErrorReason(const std::string& what)
{
    const std::size_t column = what.find("column ");
    const std::size_t colon = column == std::string::npos ? column : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

JsonImport DumpFromJson(std::string_view text)
{
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        return {std::nullopt, LineAndColumn(text, offset) + ": " + ParseErrorReason(error.what())};
    }
    DumpReader reader;
    std::optional<LoadedDump> dump = ReadDump(reader, document);
    if (dump) return {std::move(dump), {}};
    const std::size_t offset = OffsetOfValue(text, reader.failure->pointer).value_or(0);
    return {std::nullopt, LineAndColumn(text, offset) + ": " + reader.failure->message};
}

}  // namespace orvo
