// Writing a dump as JSON text, streamed as the dump is walked: its byte regions as hex lines, and each
// program's readable fields.
#include "dump_json.h"

#include "dump_json_keys.h"
#include "effect_catalogue.h"
#include "name_text.h"
#include "program_fields.h"

#include <algorithm>
#include <charconv>

namespace orvo {

namespace {

using namespace json_keys;

// Walks a dump from its leading bytes to its end byte and builds its JSON text in one growing
// string. JsonWriter keeps the text, the nesting depth and a flag telling whether the open
// container is still empty, from which commas, line breaks and indents follow. The Write functions
// call it in the order of the text, so the order of calls is the order of the keys. The writer
// checks nothing: each Open needs its Close, and a value must directly follow its key. Programs
// appear both as decoded fields and as raw hex lines.
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kEscapeDigits[] = "0123456789abcdef";
constexpr int kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0x0F;
constexpr int kChecksumDigits = 4;
// Room for the longest 32-bit int, "-2147483648", which takes 11 characters; to_chars adds no
// terminator.
constexpr std::size_t kNumberTextSize = 12;
// About what the demo dump's text takes, so that the text is seldom moved while it grows.
constexpr std::size_t kExpectedTextSize = 400 * 1024;

// Characters that cannot be seen, or cannot be told from a blank or from nothing, are written as
// \u00XX escapes: the C0 controls, DEL, the C1 controls (five name bytes stand for them), the no-break
// space and the soft hyphen.
bool IsEscaped(char32_t c)
{
    constexpr char32_t kFirstPrintable = 0x20;
    constexpr char32_t kDelete = 0x7F;
    constexpr char32_t kLastC1 = 0x9F;
    constexpr char32_t kNoBreakSpace = 0xA0;
    constexpr char32_t kSoftHyphen = 0xAD;
    return c < kFirstPrintable || (c >= kDelete && c <= kLastC1) || c == kNoBreakSpace || c == kSoftHyphen;
}

// The text, written piece by piece; members and elements each on a line of their own, indented two
// blanks a level, but for a parameter, which takes one line.
class JsonWriter {
public:
    JsonWriter() { text_.reserve(kExpectedTextSize); }

    // Moves the text out, so the writer is spent afterwards and this must be the last call.
    std::string Finish()
    {
        text_.push_back('\n');
        return std::move(text_);
    }

    void Open(char bracket)
    {
        text_.push_back(bracket);
        // The new container is empty, so its first element gets no comma.
        first_ = true;
        ++depth_;
    }
    void Close(char bracket)
    {
        // The depth drops before the line break, so the closing bracket lines up with the line
        // that opened it. An empty container gets no break and stays "[]".
        --depth_;
        if (!first_) NewLine();
        text_.push_back(bracket);
        // The closed container is itself an element of the one around it, which is therefore not
        // empty. That is why one flag serves all levels without a stack.
        first_ = false;
    }
    // Before an element of an array.
    void Next()
    {
        if (!first_) text_.push_back(',');
        NewLine();
        first_ = false;
    }
    void Key(std::string_view key)
    {
        Next();
        Quoted(key);
        text_ += ": ";
    }
    // Members on one line: `{"a": 1, "b": 2}`.
    void InlineKey(std::string_view key, bool firstOfLine)
    {
        // Leaves first_ alone, so it is still true from Open when the object ends, and Close puts
        // the bracket on the same line. The caller must therefore say itself which member comes
        // first.
        if (!firstOfLine) text_ += ", ";
        Quoted(key);
        text_ += ": ";
    }

    // Copies the text without escaping, so it must hold no quote, backslash or control character.
    // Name bytes go through NameText instead.
    void Quoted(std::string_view plain)
    {
        text_.push_back('"');
        text_ += plain;
        text_.push_back('"');
    }
    void Number(int value)
    {
        char digits[kNumberTextSize];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        text_.append(digits, written.ptr);
    }
    void Boolean(bool value) { text_ += value ? "true" : "false"; }
    void Null() { text_ += "null"; }

    // Name bytes as their Windows-1252 characters.
    void NameText(std::string_view bytes)
    {
        text_.push_back('"');
        // The cast comes first because char may be signed, and bytes from 0x80 up would otherwise
        // be negative. Byte 0xE9 becomes U+00E9 and is written as UTF-8.
        for (const char b : bytes)
            Character(Windows1252ToUnicode(static_cast<Byte>(b)));
        text_.push_back('"');
    }

    void Hex(std::span<const Byte> bytes)
    {
        text_.push_back('"');
        for (const Byte b : bytes) {
            text_.push_back(kHexDigits[b >> kNibbleBits]);
            text_.push_back(kHexDigits[b & kNibbleMask]);
        }
        text_.push_back('"');
    }
    void HexNumber(unsigned value, int digits)
    {
        text_.push_back('"');
        // Goes from the highest digit down, keeping leading zeros: 0x1A2 with four digits uses
        // shifts 12, 8, 4 and 0 and gives "01A2". Bits above the asked digits are dropped.
        for (int shift = (digits - 1) * kNibbleBits; shift >= 0; shift -= kNibbleBits)
            text_.push_back(kHexDigits[(value >> shift) & kNibbleMask]);
        text_.push_back('"');
    }

private:
    void NewLine()
    {
        text_.push_back('\n');
        text_.append(static_cast<std::size_t>(2 * depth_), ' ');
    }

    void Character(char32_t c)
    {
        if (c == '"' || c == '\\') {
            text_.push_back('\\');
            text_.push_back(static_cast<char>(c));
        } else if (IsEscaped(c)) {
            text_ += "\\u00";
            text_.push_back(kEscapeDigits[c >> kNibbleBits]);
            text_.push_back(kEscapeDigits[c & kNibbleMask]);
        } else {
            text_ += ToUtf8(std::u32string_view(&c, 1));
        }
    }

    std::string text_;
    int depth_ = 0;
    bool first_ = true;
};

void WriteHexLines(JsonWriter& out, std::span<const Byte> bytes)
{
    out.Open('[');
    for (std::size_t at = 0; at < bytes.size(); at += kHexLineBytes) {
        out.Next();
        // The last line takes what is left, so it may be shorter than the others. An empty region
        // writes no line at all.
        out.Hex(bytes.subspan(at, std::min(kHexLineBytes, bytes.size() - at)));
    }
    out.Close(']');
}

// Writes both values even when they disagree, so a reader can see a mismatch; nothing here acts on
// it.
void WriteChecksum(JsonWriter& out, std::uint16_t stored, std::uint16_t computed)
{
    out.Open('{');
    out.Key(kStored);
    out.HexNumber(stored, kChecksumDigits);
    out.Key(kComputed);
    out.HexNumber(computed, kChecksumDigits);
    out.Close('}');
}

void WriteParameter(JsonWriter& out, const EffectType& type, std::size_t p, const ParameterField& field)
{
    out.Next();
    out.Open('{');
    out.InlineKey(kNumber, true);
    // Numbers count from 1 in the text, while p counts from 0.
    out.Number(static_cast<int>(p + 1));
    out.InlineKey(kName, false);
    // A parameter without a name gets null, which keeps it apart from an empty string.
    if (const std::optional<std::string_view> name = ParameterNameShown(type, p))
        out.Quoted(*name);
    else
        out.Null();
    out.InlineKey(kText, false);
    out.Quoted(field.text);  // display texts hold no character that needs an escape
    out.InlineKey(kRaw, false);
    out.Number(field.raw);
    out.Close('}');
}

void WriteBlock(JsonWriter& out, int chain, std::size_t block, const BlockField& field)
{
    // Dereferenced unchecked: the chain must have an entry for each block that ReadProgramFields
    // returned.
    const EffectType& type = *ChainTableLookup(chain, block);
    out.Next();
    out.Open('{');
    out.Key(kBlock);
    const char letter[] = {BlockLetter(block), '\0'};
    out.Quoted(std::string_view(letter, 1));
    out.Key(kType);
    // The type is shown by the name of variant 0, whichever variant is chosen; the chosen one's
    // name follows under its own key.
    out.Quoted(CatalogueNameShown(VariantName(type, 0)));
    out.Key(kVariant);
    out.Number(field.variant);
    out.Key(kVariantName);
    out.Quoted(CatalogueNameShown(VariantName(type, field.variant)));
    out.Key(kOn);
    out.Boolean(field.on);
    out.Key(kParameters);
    out.Open('[');
    for (std::size_t p = 0; p < kParameterCount; ++p)
        WriteParameter(out, type, p, field.parameters[p]);
    out.Close(']');
    out.Close('}');
}

void WriteProgram(JsonWriter& out, const DumpImage& image, int n)
{
    const auto record = ProgramRecordAt(image, n);
    // Fields and raw lines come from the same record, so they agree in a fresh export.
    const ProgramFields fields = ReadProgramFields(record);
    out.Next();
    out.Open('{');
    out.Key(kNumber);
    out.Number(n);
    out.Key(kName);
    // The padding is left out here but stays in the raw lines below.
    out.NameText(NameShown(fields.nameBytes));
    out.Key(kChain);
    out.Number(fields.chain);
    out.Key(kVolume);
    out.Number(fields.volume);
    out.Key(kThreshold);
    out.Number(fields.threshold);
    out.Key(kBlocks);
    out.Open('[');
    for (std::size_t k = 0; k < fields.blocks.size(); ++k)
        WriteBlock(out, fields.chain, k, fields.blocks[k]);
    out.Close(']');
    out.Key(kRaw);
    WriteHexLines(out, record);
    out.Close('}');
}

}  // namespace

std::string DumpToJson(const DumpImage& image, int leading)
{
    JsonWriter out;
    out.Open('{');
    out.Key(kFormat);
    out.Quoted(kFormatName);
    out.Key(kVersion);
    out.Number(kVersionNumber);
    out.Key(kLeading);
    // Only the first leading bytes of the area are written, so the count must be between 0 and the
    // area's size.
    WriteHexLines(out, image.LeadingArea().first(static_cast<std::size_t>(leading)));
    out.Key(kHeader);
    WriteHexLines(out, image.Header());
    out.Key(kData);
    WriteHexLines(out, image.DataBlock());
    out.Key(kDataChecksum);
    WriteChecksum(out, StoredDataChecksum(image), ComputeDataChecksum(image));
    out.Key(kPrograms);
    out.Open('[');
    // Both ends are included, and programs are numbered from kFirstProgram, as ProgramRecordAt
    // expects.
    for (int n = kFirstProgram; n <= kLastProgram; ++n)
        WriteProgram(out, image, n);
    out.Close(']');
    out.Key(kProgramChecksum);
    WriteChecksum(out, StoredProgramChecksum(image), ComputeProgramChecksum(image));
    out.Key(kEnd);
    // A single hex string, not an array of lines as for the other regions.
    out.Hex(std::span(&image.EndByte(), 1));
    out.Close('}');
    return out.Finish();
}

}  // namespace orvo
