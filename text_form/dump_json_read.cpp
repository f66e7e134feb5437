// Reading a dump back from its JSON text: the byte regions, and each program's fields over its raw bytes.
// Every member must be known and in its place, none may stand twice, and the read-only fields must say
// what the bytes say.
#include "dump_json.h"
#include "dump_json_keys.h"
#include "effect_catalogue.h"
#include "json_document.h"
#include "json_location.h"
#include "name_text.h"
#include "program_fields.h"
#include "text_extras.h"
#include "value_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

namespace orvo {

namespace {

using namespace json_keys;

constexpr unsigned kMaxByte = 0xFF;
constexpr int kHexBase = 16;
constexpr int kDecimalBase = 10;
// The form nests seven levels (dump, programs, program, blocks, block, parameters, parameter), and
// holds about 25000 values; a byte run may be split into one string a byte, so room is left for that.
constexpr JsonLimits kLimits{.depth = 7, .values = 1 << 16};
// What the volume and threshold dialogs offer.
constexpr unsigned kLowestLevel = 1;
constexpr unsigned kHighestLevel = 10;

// A value's place as a path in jq's words (`programs[3].blocks[1].on`), put together only for a message.
struct Place {
    const Place* parent = nullptr;
    std::string_view key;   // a member's name, or
    std::size_t index = 0;  // an element's index, where key is empty

    Place Member(std::string_view name) const { return {this, name, 0}; }
    Place Element(std::size_t i) const { return {this, {}, i}; }

    std::string Path() const
    {
        if (parent == nullptr) return {};
        std::string path = parent->Path();
        if (key.empty()) return path + "[" + std::to_string(index) + "]";
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
};

struct Issue {
    std::size_t offset;
    std::string text;  // "PATH: what"
};

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Appends the bytes of a line of hex digits, either case; false when it is not one.
bool AppendHex(std::string_view line, std::vector<Byte>& bytes)
{
    if (line.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < line.size(); i += 2) {
        const std::optional<unsigned> high = HexDigitValue(line[i]);
        const std::optional<unsigned> low = HexDigitValue(line[i + 1]);
        if (!high || !low) return false;
        bytes.push_back(static_cast<Byte>(*high * kHexBase + *low));
    }
    return true;
}

// "a, b and c"
std::string ListOf(std::span<const std::string_view> keys)
{
    std::string list;
    for (std::size_t i = 0; i < keys.size(); ++i)
        list += (i == 0 ? "" : i + 1 == keys.size() ? " and " : ", ") + std::string(keys[i]);
    return list;
}

using Node = std::size_t;    // an index into the parsed values
constexpr Node kAbsent = 0;  // the top value is never a member, so 0 can mark a missing one

// Reads the typed values of the parsed text, keeping the first failure and the warnings with their places.
class Reader {
public:
    Reader(const JsonDocument& document, ImportRules rules) : document_(document), rules_(rules) {}

    std::optional<Issue> failure;
    std::vector<Issue> warnings;

    bool Fail(Node node, const Place& place, const std::string& what)
    {
        return FailAt(document_.values[node].begin, place, what);
    }

    bool FailAt(std::size_t offset, const Place& place, const std::string& what)
    {
        if (!failure) failure = Issue{offset, Said(place, what)};
        return false;
    }

    // A byte that check calls an error: taken as it stands, or with strict rules refused.
    bool Damaged(Node node, const Place& place, const std::string& what)
    {
        return rules_ == ImportRules::RefuseOddChanges ? Fail(node, place, what) : true;
    }

    // A change the editor could not make: a warning, or with strict rules a refusal.
    bool Odd(Node node, const Place& place, const std::string& what)
    {
        if (rules_ == ImportRules::RefuseOddChanges) return Fail(node, place, what);
        warnings.push_back({document_.values[node].begin, Said(place, what)});
        return true;
    }

    JsonKind Kind(Node node) const { return document_.Kind(node); }
    std::string_view Literal(Node node) const { return document_.Literal(node); }
    // The value after node and all it holds: its next sibling, when it has one.
    Node Next(Node node) const { return document_.values[node].after; }

    // The members of the object at node by the index of their key in keys; each must be one of keys and
    // stand once, and each is there.
    template <std::size_t N>
    std::optional<std::array<Node, N>> Object(Node node, const Place& place,
                                              const std::array<std::string_view, N>& keys)
    {
        if (Kind(node) != JsonKind::Object) {
            Fail(node, place, "must be an object");
            return std::nullopt;
        }
        std::array<Node, N> members{};
        for (Node member = node + 1; member < Next(node); member = Next(member)) {
            if (!Take(member, place, keys, members)) return std::nullopt;
        }
        for (std::size_t k = 0; k < N; ++k) {
            if (members[k] == kAbsent) {
                Fail(node, place, Quoted(keys[k]) + " is missing");
                return std::nullopt;
            }
        }
        return members;
    }

    // The first element of the array at node, which must have size of them; Next steps to the others.
    std::optional<Node> Array(Node node, const Place& place, std::size_t size)
    {
        if (Kind(node) != JsonKind::Array || document_.values[node].size != size) {
            Fail(node, place, "must be a list of " + std::to_string(size));
            return std::nullopt;
        }
        return node + 1;
    }

    std::optional<unsigned> WholeNumber(Node node, const Place& place, unsigned max)
    {
        if (const std::optional<unsigned> value = DigitsValue(node, max)) return value;
        Fail(node, place, "must be a whole number from 0 to " + std::to_string(max));
        return std::nullopt;
    }

    std::optional<bool> Boolean(Node node, const Place& place)
    {
        if (Kind(node) == JsonKind::True) return true;
        if (Kind(node) == JsonKind::False) return false;
        Fail(node, place, "must be true or false");
        return std::nullopt;
    }

    std::optional<std::string> String(Node node, const Place& place)
    {
        if (Kind(node) == JsonKind::String) return JsonStringText(Literal(node));
        Fail(node, place, "must be a string");
        return std::nullopt;
    }

    // A read-only string: it must be one of the texts the bytes give (the first is named in the message).
    bool Agrees(Node node, const Place& place, std::initializer_list<std::string_view> allowed)
    {
        const std::optional<std::string> text = String(node, place);
        if (!text) return false;
        if (std::find(allowed.begin(), allowed.end(), *text) != allowed.end()) return true;
        return Fail(node, place,
                    "is " + Quoted(*allowed.begin()) + " here and cannot be changed, not " + Quoted(*text));
    }

    // A byte run: a string of hex digits, or a list of such strings; from minSize to maxSize bytes.
    std::optional<std::vector<Byte>> Hex(Node node, const Place& place, std::size_t minSize,
                                         std::size_t maxSize)
    {
        std::vector<Byte> bytes;
        if (AppendHexLines(node, bytes) && bytes.size() >= minSize && bytes.size() <= maxSize) return bytes;
        const std::string size =
            minSize == maxSize ? std::to_string(maxSize) : "at most " + std::to_string(maxSize);
        Fail(node, place, "must be hex digits of " + size + " bytes");
        return std::nullopt;
    }

private:
    static std::string Said(const Place& place, const std::string& what)
    {
        const std::string path = place.Path();
        return path.empty() ? what : path + ": " + what;
    }

    template <std::size_t N>
    bool Take(Node member, const Place& place, const std::array<std::string_view, N>& keys,
              std::array<Node, N>& members)
    {
        const std::size_t key = KeyIndex(member, keys);
        const std::uint32_t at = document_.values[member].name;
        if (key == N) {
            const std::string name = JsonStringText(document_.Name(member));
            const std::string what = place.Path().empty() ? "the dump" : place.Path();
            return FailAt(at, place.Member(name), "no such member here; " + what + " has " + ListOf(keys));
        }
        if (members[key] != kAbsent) return FailAt(at, place.Member(keys[key]), "stands twice");
        members[key] = member;
        return true;
    }

    // The index in keys of the member's name, or N for none.
    template <std::size_t N>
    std::size_t KeyIndex(Node member, const std::array<std::string_view, N>& keys) const
    {
        const auto plainly = [&](std::string_view key) { return document_.NameIsPlainly(member, key); };
        auto known = std::find_if(keys.begin(), keys.end(), plainly);
        if (known == keys.end())  // a name spelt with escapes
            known = std::find(keys.begin(), keys.end(), JsonStringText(document_.Name(member)));
        return static_cast<std::size_t>(known - keys.begin());
    }

    std::optional<unsigned> DigitsValue(Node node, unsigned max) const
    {
        if (Kind(node) != JsonKind::Number) return std::nullopt;
        std::uint64_t value = 0;
        for (const char c : Literal(node)) {
            if (c < '0' || c > '9') return std::nullopt;  // a sign, a fraction or an exponent
            value = value * kDecimalBase + static_cast<unsigned>(c - '0');
            if (value > max) return std::nullopt;
        }
        return static_cast<unsigned>(value);
    }

    bool AppendHexLines(Node node, std::vector<Byte>& bytes) const
    {
        if (Kind(node) == JsonKind::String) return AppendHex(JsonStringText(Literal(node)), bytes);
        if (Kind(node) != JsonKind::Array) return false;
        for (Node line = node + 1; line < Next(node); line = Next(line)) {
            if (Kind(line) != JsonKind::String || !AppendHex(JsonStringText(Literal(line)), bytes))
                return false;
        }
        return true;
    }

    const JsonDocument& document_;
    ImportRules rules_;
};

// The Windows-1252 bytes of a name, or nothing where a character has no byte.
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

// The effect types a block's read-only fields may name: that of the raw chain, and that of the chain the
// text gives, where it has one.
struct BlockTypes {
    const EffectType& raw;
    const EffectType& wanted;
};

BlockTypes TypesOf(int rawChain, int wantedChain, std::size_t block)
{
    const EffectType* raw = ChainTableLookup(rawChain, block);
    const EffectType* wanted = ChainTableLookup(wantedChain, block);
    return {*raw, wanted != nullptr ? *wanted : *raw};
}

// Where the fields that ApplyProgramFields may refuse stand in the text.
struct ProgramNodes {
    Node name = kAbsent;
    std::array<std::array<Node, kParameterCount>, kBlockCount> texts{};
};

constexpr std::array<std::string_view, 4> kParameterKeys = {kNumber, kName, kText, kRaw};

bool ReadParameterName(Reader& reader, Node node, const Place& place, const BlockTypes& types, std::size_t p)
{
    const std::optional<std::string_view> raw = ParameterNameShown(types.raw, p);
    const std::optional<std::string_view> wanted = ParameterNameShown(types.wanted, p);
    if (reader.Kind(node) == JsonKind::Null && (!raw || !wanted)) return true;
    if (reader.Kind(node) == JsonKind::Null || (!raw && !wanted))
        return reader.Fail(node, place,
                           raw ? "is " + Quoted(*raw) + " here and cannot be changed"
                               : "is null here: the effect does not use this parameter");
    const std::string_view first = raw ? *raw : *wanted;
    return reader.Agrees(node, place, {first, wanted ? *wanted : first});
}

// A parameter's value: its display text, or a JSON number written as that text.
std::optional<std::string> ReadParameterText(Reader& reader, Node node, const Place& place)
{
    if (reader.Kind(node) == JsonKind::Number) return std::string(reader.Literal(node));
    if (reader.Kind(node) == JsonKind::String) return reader.String(node, place);
    reader.Fail(node, place, "must be a string or a number");
    return std::nullopt;
}

// Warns of a raw byte, changed without its text, that shows a value outside what the editor offers.
bool CheckRawChange(Reader& reader, Node node, const Place& place, int typeId, std::size_t p, Byte raw)
{
    const std::optional<EditorRange> range = EditorRangeOf(typeId, p);
    const std::string shown = DisplayText(typeId, p, raw);
    if (!range || IsWithinEditorRange(typeId, p, shown)) return true;
    return reader.Odd(node, place,
                      std::to_string(raw) + " shows " + Quoted(shown) + ", which the editor cannot set (" +
                          range->lowest + " to " + range->highest + ")");
}

bool ReadParameter(Reader& reader, Node node, const Place& place, const BlockTypes& types, std::size_t p,
                   ParameterField& field, Node& textNode)
{
    const auto members = reader.Object(node, place, kParameterKeys);
    if (!members) return false;
    const auto [number, name, text, raw] = *members;
    const std::optional<unsigned> shownNumber = reader.WholeNumber(number, place.Member(kNumber), kMaxByte);
    if (!shownNumber) return false;
    if (*shownNumber != p + 1)
        return reader.Fail(number, place.Member(kNumber),
                           "is " + std::to_string(p + 1) + " here and cannot be changed");
    if (!ReadParameterName(reader, name, place.Member(kName), types, p)) return false;
    const std::optional<std::string> wantedText = ReadParameterText(reader, text, place.Member(kText));
    if (!wantedText) return false;
    const std::optional<unsigned> wantedRaw = reader.WholeNumber(raw, place.Member(kRaw), kMaxByte);
    if (!wantedRaw) return false;
    const bool rawChanged = *wantedRaw != field.raw;
    const bool textChanged = *wantedText != field.text;
    field = ParameterField{*wantedText, static_cast<Byte>(*wantedRaw)};
    textNode = text;
    if (!rawChanged || textChanged) return true;
    return CheckRawChange(reader, raw, place.Member(kRaw), types.wanted.typeId, p, field.raw);
}

constexpr std::array<std::string_view, 6> kBlockKeys = {kBlock,       kType, kVariant,
                                                        kVariantName, kOn,   kParameters};

bool ReadBlockState(Reader& reader, const std::array<Node, 6>& members, const Place& place,
                    const BlockTypes& types, BlockField& field)
{
    const auto [variant, variantName, on] = std::tuple{members[2], members[3], members[4]};
    const std::optional<unsigned> wantedVariant =
        reader.WholeNumber(variant, place.Member(kVariant), kLastVariant);
    if (!wantedVariant) return false;
    const std::optional<bool> wantedOn = reader.Boolean(on, place.Member(kOn));
    if (!wantedOn) return false;
    const auto newVariant = static_cast<int>(*wantedVariant);
    const std::string_view rawName = CatalogueNameShown(VariantName(types.raw, field.variant));
    const std::string_view newName = CatalogueNameShown(VariantName(types.wanted, newVariant));
    if (!reader.Agrees(variantName, place.Member(kVariantName), {newName, rawName})) return false;
    const bool changed = newVariant != field.variant;
    field.variant = newVariant;
    field.on = *wantedOn;
    if (!changed || !newName.empty()) return true;
    return reader.Odd(variant, place.Member(kVariant),
                      "variant " + std::to_string(newVariant) + " is none that " +
                          Quoted(CatalogueNameShown(VariantName(types.wanted, 0))) + " has");
}

bool ReadBlock(Reader& reader, Node node, const Place& place, const BlockTypes& types, std::size_t k,
               BlockField& field, std::array<Node, kParameterCount>& textNodes)
{
    const auto members = reader.Object(node, place, kBlockKeys);
    if (!members) return false;
    const auto [letter, type, variant, variantName, on, parameters] = *members;
    const char letterText[] = {BlockLetter(k), '\0'};
    if (!reader.Agrees(letter, place.Member(kBlock), {std::string_view(letterText, 1)})) return false;
    const std::string_view rawType = CatalogueNameShown(VariantName(types.raw, 0));
    if (!reader.Agrees(type, place.Member(kType),
                       {CatalogueNameShown(VariantName(types.wanted, 0)), rawType}))
        return false;
    if (!ReadBlockState(reader, *members, place, types, field)) return false;
    const Place list = place.Member(kParameters);
    const std::optional<Node> first = reader.Array(parameters, list, kParameterCount);
    if (!first) return false;
    Node parameter = *first;
    for (std::size_t p = 0; p < kParameterCount; ++p, parameter = reader.Next(parameter)) {
        if (!ReadParameter(reader, parameter, list.Element(p), types, p, field.parameters[p], textNodes[p]))
            return false;
    }
    return true;
}

// Blocks A to F where the raw chain has them; a program of another chain shows none.
bool ReadBlocks(Reader& reader, Node node, const Place& place, ProgramFields& fields, Byte rawChain,
                ProgramNodes& nodes)
{
    const std::optional<Node> first = reader.Array(node, place, fields.blocks.size());
    if (!first) return false;
    Node block = *first;
    for (std::size_t k = 0; k < fields.blocks.size(); ++k, block = reader.Next(block)) {
        const BlockTypes types = TypesOf(rawChain, fields.chain, k);
        if (!ReadBlock(reader, block, place.Element(k), types, k, fields.blocks[k], nodes.texts[k]))
            return false;
    }
    return true;
}

bool ReadName(Reader& reader, Node node, const Place& place, ProgramFields& fields)
{
    const std::optional<std::string> name = reader.String(node, place);
    if (!name) return false;
    const std::optional<std::string> bytes = NameBytesOf(*name);
    if (!bytes) return reader.Fail(node, place, "the name has a character that Windows-1252 lacks");
    // Compared as bytes, not as UTF-8 text: an unchanged name beyond ASCII keeps its raw bytes too.
    if (*bytes == NameShown(fields.nameBytes)) return true;  // the raw bytes stand, padding and all
    fields.nameBytes = *bytes;
    return true;
}

// A changed chain, volume or threshold: a byte, and where the editor could not set it, odd.
bool ReadLevel(Reader& reader, Node node, const Place& place, Byte& field, unsigned lowest, unsigned highest)
{
    const std::optional<unsigned> value = reader.WholeNumber(node, place, kMaxByte);
    if (!value) return false;
    const bool changed = *value != field;
    field = static_cast<Byte>(*value);
    if (!changed || (*value >= lowest && *value <= highest)) return true;
    return reader.Odd(node, place,
                      std::to_string(*value) + " is not one of " + std::to_string(lowest) + " to " +
                          std::to_string(highest) + ", which the editor offers");
}

constexpr std::array<std::string_view, 7> kProgramKeys = {kNumber,    kName,   kChain, kVolume,
                                                          kThreshold, kBlocks, kRaw};

// The fields the program's text gives, over the fields its raw bytes show.
std::optional<ProgramFields> ReadFields(Reader& reader, const std::array<Node, 7>& members,
                                        const Place& place, const ProgramFields& shown, ProgramNodes& nodes)
{
    const auto [number, name, chain, volume, threshold, blocks, rawLines] = members;
    ProgramFields fields = shown;
    const Byte rawChain = fields.chain;
    nodes.name = name;
    const bool read =
        ReadName(reader, name, place.Member(kName), fields) &&
        ReadLevel(reader, chain, place.Member(kChain), fields.chain, kFirstChain, kLastChain) &&
        ReadLevel(reader, volume, place.Member(kVolume), fields.volume, kLowestLevel, kHighestLevel) &&
        ReadLevel(reader, threshold, place.Member(kThreshold), fields.threshold, kLowestLevel,
                  kHighestLevel) &&
        ReadBlocks(reader, blocks, place.Member(kBlocks), fields, rawChain, nodes);
    if (!read) return std::nullopt;
    return fields;
}

bool StoreFields(Reader& reader, const Place& place, std::span<const Byte, kProgramSize> raw,
                 const ProgramFields& shown, const ProgramFields& fields, const ProgramNodes& nodes,
                 std::span<Byte, kProgramSize> record)
{
    const AppliedFields applied = ApplyProgramFields(raw, shown, fields);
    if (applied.record) {
        std::copy(applied.record->begin(), applied.record->end(), record.begin());
        return true;
    }
    const FieldRefusal& refusal = applied.refusal;
    if (refusal.field == FieldKind::Name) return reader.Fail(nodes.name, place.Member(kName), refusal.reason);
    const Place blocks = place.Member(kBlocks);
    const Place block = blocks.Element(refusal.block);
    const Place parameters = block.Member(kParameters);
    const Place parameter = parameters.Element(refusal.parameter);
    return reader.Fail(nodes.texts[refusal.block][refusal.parameter], parameter.Member(kText),
                       refusal.reason);
}

bool ReadProgram(Reader& reader, Node node, const Place& place, int n, std::span<Byte, kProgramSize> record)
{
    const auto members = reader.Object(node, place, kProgramKeys);
    if (!members) return false;
    const Node number = (*members)[0];
    const std::optional<unsigned> written =
        reader.WholeNumber(number, place.Member(kNumber), static_cast<unsigned>(kProgramCount));
    if (!written) return false;
    if (*written != static_cast<unsigned>(n))
        return reader.Fail(number, place.Member(kNumber),
                           "programs stand in order 1 to 100, so this one is " + std::to_string(n) +
                               ", not " + std::to_string(*written));
    const std::optional<std::vector<Byte>> raw =
        reader.Hex((*members)[6], place.Member(kRaw), kProgramSize, kProgramSize);
    if (!raw) return false;
    const std::span<const Byte, kProgramSize> rawRecord(raw->data(), kProgramSize);
    const ProgramFields shown = ReadProgramFields(rawRecord);
    ProgramNodes nodes;
    const std::optional<ProgramFields> fields = ReadFields(reader, *members, place, shown, nodes);
    return fields && StoreFields(reader, place, rawRecord, shown, *fields, nodes, record);
}

bool ReadPrograms(Reader& reader, Node node, const Place& place, DumpImage& image)
{
    const std::optional<Node> first = reader.Array(node, place, kProgramCount);
    if (!first) return false;
    Node program = *first;
    for (int n = kFirstProgram; n <= kLastProgram; ++n, program = reader.Next(program)) {
        const auto index = static_cast<std::size_t>(n - kFirstProgram);
        if (!ReadProgram(reader, program, place.Element(index), n, ProgramRecordAt(image, n))) return false;
    }
    return true;
}

bool ReadFormat(Reader& reader, Node format, Node version, const Place& top)
{
    const std::optional<std::string> name = reader.String(format, top.Member(kFormat));
    if (!name) return false;
    if (*name != kFormatName)
        return reader.Fail(format, top.Member(kFormat), "this is no dump of " + Quoted(kFormatName));
    const std::optional<unsigned> number = reader.WholeNumber(version, top.Member(kVersion), UINT32_MAX);
    if (!number) return false;
    if (*number != kVersionNumber)
        return reader.Fail(version, top.Member(kVersion),
                           "version " + std::to_string(*number) + " is not " +
                               std::to_string(kVersionNumber) + ", the one this tool reads");
    return true;
}

// The leading bytes, with the F0 behind them in the leading area as the loader keeps them.
bool ReadLeading(Reader& reader, Node node, const Place& place, LoadedDump& loaded)
{
    const std::optional<std::vector<Byte>> leading = reader.Hex(node, place, 0, kMaxLeadingBytes);
    if (!leading) return false;
    if (std::find(leading->begin(), leading->end(), kSysExStart) != leading->end())
        return reader.Fail(node, place, "the leading bytes hold F0, where the dump would begin");
    *std::copy(leading->begin(), leading->end(), loaded.image.LeadingArea().begin()) = kSysExStart;
    loaded.leading = static_cast<int>(leading->size());
    return true;
}

bool ReadRegion(Reader& reader, Node node, const Place& place, std::span<Byte> region)
{
    const std::optional<std::vector<Byte>> bytes = reader.Hex(node, place, region.size(), region.size());
    if (!bytes) return false;
    std::copy(bytes->begin(), bytes->end(), region.begin());
    return true;
}

std::string HexByte(Byte b)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[b / kHexBase], kDigits[b % kHexBase]};
}

// The header begins with F0; a status byte behind it would end the message there, as check says, which
// the strict rules refuse.
bool ReadHeader(Reader& reader, Node node, const Place& place, DumpImage& image)
{
    const std::span<Byte, kHeaderSize> header = image.Header();
    if (!ReadRegion(reader, node, place, header)) return false;
    if (header[0] != kSysExStart) return reader.Fail(node, place, "the header must begin with F0");
    for (std::size_t k = 1; k < header.size(); ++k)
        if (header[k] >= kFirstStatusByte &&
            !reader.Damaged(node, place,
                            "header byte " + std::to_string(k + 1) + " is " + HexByte(header[k]) +
                                ", a status byte where a data byte belongs"))
            return false;
    return true;
}

// Any end byte but F7 leaves the message unended, as check says, which the strict rules refuse.
bool ReadEnd(Reader& reader, Node node, const Place& place, DumpImage& image)
{
    if (!ReadRegion(reader, node, place, std::span(&image.EndByte(), 1))) return false;
    const Byte end = image.EndByte();
    if (end == kSysExEnd) return true;
    return reader.Damaged(node, place, "end byte " + HexByte(end) + ", not " + HexByte(kSysExEnd));
}

// The checksums are not read, since a save renews them; their members must still be the two known ones.
constexpr std::array<std::string_view, 2> kChecksumKeys = {kStored, kComputed};

bool ReadChecksum(Reader& reader, Node node, const Place& place)
{
    const auto members = reader.Object(node, place, kChecksumKeys);
    if (!members) return false;
    for (std::size_t k = 0; k < kChecksumKeys.size(); ++k)
        if (!reader.String((*members)[k], place.Member(kChecksumKeys[k]))) return false;
    return true;
}

constexpr std::array<std::string_view, 9> kDumpKeys = {
    kFormat, kVersion, kLeading, kHeader, kData, kDataChecksum, kPrograms, kProgramChecksum, kEnd};

std::optional<LoadedDump> ReadDump(Reader& reader)
{
    const Place top;
    const auto members = reader.Object(0, top, kDumpKeys);
    if (!members) return std::nullopt;
    const auto [format, version, leading, header, data, dataChecksum, programs, programChecksum, end] =
        *members;
    LoadedDump loaded;
    DumpImage& image = loaded.image;
    const bool read = ReadFormat(reader, format, version, top) &&
                      ReadLeading(reader, leading, top.Member(kLeading), loaded) &&
                      ReadHeader(reader, header, top.Member(kHeader), image) &&
                      ReadRegion(reader, data, top.Member(kData), image.DataBlock()) &&
                      ReadChecksum(reader, dataChecksum, top.Member(kDataChecksum)) &&
                      ReadPrograms(reader, programs, top.Member(kPrograms), image) &&
                      ReadChecksum(reader, programChecksum, top.Member(kProgramChecksum)) &&
                      ReadEnd(reader, end, top.Member(kEnd), image);
    if (!read) return std::nullopt;
    return loaded;
}

std::string Placed(std::string_view text, const Issue& issue)
{
    return LineAndColumn(text, issue.offset) + ": " + issue.text;
}

}  // namespace

JsonImport DumpFromJson(std::string_view text, ImportRules rules)
{
    const JsonDocument document = ParseJson(text, kLimits);
    if (document.errorOffset)
        return {std::nullopt, Placed(text, {*document.errorOffset, document.error}), {}};
    Reader reader(document, rules);
    std::optional<LoadedDump> dump = ReadDump(reader);
    std::vector<std::string> warnings;
    for (const Issue& warning : reader.warnings)
        warnings.push_back(Placed(text, warning));
    // Any failure refuses the text, even one whose reader went on: no slip lets a refused value through.
    if (!dump || reader.failure)
        return {std::nullopt, Placed(text, reader.failure.value_or(Issue{0, "the text holds no dump"})), {}};
    return {std::move(dump), {}, std::move(warnings)};
}

}  // namespace orvo
