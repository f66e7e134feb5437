// Writing a dump as JSON text: its byte regions as hex lines, and each program's readable fields.
#include "dump_json.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "dump_json_keys.h"
#include "effect_catalogue.h"
#include "name_text.h"
#include "program_fields.h"

namespace orvo {

namespace {

using Json = nlohmann::ordered_json;
using namespace json_keys;

constexpr int kIndent = 2;
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kEscapeDigits[] = "0123456789abcdef";  // as the writer's own \u00XX escapes
constexpr int kNibbleBits = 4;
constexpr Byte kNibbleMask = 0x0F;
constexpr std::size_t kChecksumTextSize = 5;  // four hex digits and the terminator
constexpr char kDelete = 0x7F;
constexpr unsigned char kC1Lead = 0xC2;  // U+0080 to U+009F are C2 80 to C2 9F in UTF-8
constexpr unsigned char kC1First = 0x80;
constexpr unsigned char kC1Last = 0x9F;

// How many members each object has, so that room for them is made once.
constexpr std::size_t kParameterMembers = 3;
constexpr std::size_t kBlockMembers = 6;
constexpr std::size_t kProgramMembers = 7;
constexpr std::size_t kChecksumMembers = 2;
constexpr std::size_t kDumpMembers = 9;

std::string HexText(std::span<const Byte> bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const Byte b : bytes) {
        text.push_back(kHexDigits[b >> kNibbleBits]);
        text.push_back(kHexDigits[b & kNibbleMask]);
    }
    return text;
}

// An object or array with room for its members, so that filling it moves nothing.
Json Reserved(Json::value_t type, std::size_t size)
{
    Json value(type);
    if (value.is_object()) {
        value.get_ref<Json::object_t&>().reserve(size);
    } else {
        value.get_ref<Json::array_t&>().reserve(size);
    }
    return value;
}

Json HexLines(std::span<const Byte> bytes)
{
    Json lines = Reserved(Json::value_t::array, (bytes.size() + kHexLineBytes - 1) / kHexLineBytes);
    for (std::size_t at = 0; at < bytes.size(); at += kHexLineBytes)
        lines.push_back(HexText(bytes.subspan(at, std::min(kHexLineBytes, bytes.size() - at))));
    return lines;
}

Json ChecksumJson(std::uint16_t stored, std::uint16_t computed)
{
    char storedText[kChecksumTextSize];
    char computedText[kChecksumTextSize];
    std::snprintf(storedText, sizeof storedText, "%04X", stored);
    std::snprintf(computedText, sizeof computedText, "%04X", computed);
    Json checksum = Reserved(Json::value_t::object, kChecksumMembers);
    checksum[kStored] = storedText;
    checksum[kComputed] = computedText;
    return checksum;
}

Json ParameterJson(std::string_view name, const ParameterField& field)
{
    Json parameter = Reserved(Json::value_t::object, kParameterMembers);
    parameter[kName] = name;
    parameter[kText] = field.text;
    parameter[kRaw] = field.raw;
    return parameter;
}

Json BlockJson(int chain, std::size_t block, const BlockField& field)
{
    const EffectType& type = *ChainTableLookup(chain, block);
    Json parameters = Reserved(Json::value_t::array, kParameterCount);
    for (std::size_t p = 0; p < kParameterCount; ++p)
        parameters.push_back(ParameterJson(type.parameterNames[p], field.parameters[p]));
    Json json = Reserved(Json::value_t::object, kBlockMembers);
    json[kBlock] = std::string(1, BlockLetter(block));
    json[kType] = VariantName(type, 0);
    json[kVariant] = field.variant;
    json[kVariantName] = VariantName(type, field.variant);
    json[kOn] = field.on;
    json[kParameters] = std::move(parameters);
    return json;
}

Json ProgramJson(const DumpImage& image, int n)
{
    const auto record = ProgramRecordAt(image, n);
    const ProgramFields fields = ReadProgramFields(record);
    Json blocks = Reserved(Json::value_t::array, fields.blocks.size());
    for (std::size_t k = 0; k < fields.blocks.size(); ++k)
        blocks.push_back(BlockJson(fields.chain, k, fields.blocks[k]));
    Json program = Reserved(Json::value_t::object, kProgramMembers);
    program[kNumber] = n;
    program[kName] = ToUtf8(DecodeText(fields.nameBytes));
    program[kChain] = fields.chain;
    program[kVolume] = fields.volume;
    program[kThreshold] = fields.threshold;
    program[kBlocks] = std::move(blocks);
    program[kRaw] = HexLines(record);
    return program;
}

std::span<const Byte> Region(const DumpImage& image, std::size_t offset, std::size_t size)
{
    return std::span<const Byte>(image.bytes).subspan(offset, size);
}

Json DumpJson(const DumpImage& image, int leading)
{
    Json programs = Reserved(Json::value_t::array, kProgramCount);
    for (int n = 1; n <= static_cast<int>(kProgramCount); ++n)
        programs.push_back(ProgramJson(image, n));
    Json dump = Reserved(Json::value_t::object, kDumpMembers);
    dump[kFormat] = kFormatName;
    dump[kVersion] = kVersionNumber;
    dump[kLeading] = HexLines(Region(image, kLeadingAreaOffset, static_cast<std::size_t>(leading)));
    dump[kHeader] = HexLines(Region(image, 0, kHeaderSize));
    dump[kData] = HexLines(Region(image, kDataBlockOffset, kDataBlockSize));
    dump[kDataChecksum] = ChecksumJson(StoredDataChecksum(image), ComputeDataChecksum(image));
    dump[kPrograms] = std::move(programs);
    dump[kProgramChecksum] = ChecksumJson(StoredProgramChecksum(image), ComputeProgramChecksum(image));
    dump[kEnd] = HexText(Region(image, kEndByteOffset, 1));
    return dump;
}

// The writer escapes the C0 controls; DEL and the C1 controls (five bytes of a name can stand for
// them) are escaped here too, so that every character that cannot be seen shows as \u00XX. Outside
// strings a JSON text holds no such bytes.
void EscapeControls(std::string& text)
{
    auto at = std::min(text.find(kDelete), text.find(static_cast<char>(kC1Lead)));
    if (at == std::string::npos) return;
    std::string out = text.substr(0, at);
    for (; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        const unsigned next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0U;
        const bool c1 = c == kC1Lead && next >= kC1First && next <= kC1Last;
        if (text[at] != kDelete && !c1) {
            out.push_back(text[at]);
            continue;
        }
        const unsigned value = c1 ? next : c;
        at += c1 ? 1 : 0;
        out += "\\u00";
        out.push_back(kEscapeDigits[value >> kNibbleBits]);
        out.push_back(kEscapeDigits[value & kNibbleMask]);
    }
    text = std::move(out);
}

}  // namespace

std::string DumpToJson(const DumpImage& image, int leading)
{
    std::string text = DumpJson(image, leading).dump(kIndent);
    EscapeControls(text);
    text.push_back('\n');
    return text;
}

}  // namespace orvo
