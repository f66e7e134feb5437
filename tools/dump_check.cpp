// Checking one bulk dump file: its framing, both checksums, the nibble coding, and per program what the
// editor shows but cannot edit.
#include "dump_check.h"

#include "dump_file.h"
#include "effect_catalogue.h"
#include "holding_file.h"
#include "name_text.h"
#include "program_fields.h"
#include "program_layout.h"
#include "terminal_text.h"
#include "text_extras.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace orvo {

namespace {

// The low four bits of a byte, the only ones a nibble byte may set: 0A passes, 1A does not.
constexpr Byte kNibbleMask = 0x0F;
constexpr std::size_t kMessageCapacity = 160;

// The values go through C variable arguments, so each must match its conversion in format: callers
// cast a Byte to unsigned for %02X and pass a string_view as an int length and a pointer. Text
// beyond kMessageCapacity - 1 characters is cut off and stays zero-terminated.
template <typename... Values> std::string Formatted(const char* format, Values... values)
{
    char text[kMessageCapacity];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

Finding FileErrorFinding(std::string what)
{
    return Finding{Severity::Error, kWholeFile, std::move(what)};
}

// Why a file holds no dump: no F0 where leading bytes may stand, or a size that does not fit.
Finding FramingFinding(std::span<const Byte> file)
{
    // An empty result means no start byte was found; zero is a valid count, for a dump that begins
    // at once.
    const std::optional<std::size_t> leading = CountLeadingBytes(file);
    if (!leading)
        return FileErrorFinding(Formatted("no start byte F0 in the first %zu bytes", kLeadingAreaSize));
    const std::size_t fromStart = file.size() - *leading;
    return FileErrorFinding(
        Formatted("%zu bytes from the start byte F0 on, a bulk dump has %zu", fromStart, kFileDumpSize));
}

void CheckLeadingBytes(int leading, std::vector<Finding>& findings)
{
    if (leading > 0)
        findings.push_back(
            {Severity::Note, kWholeFile, Formatted("leading bytes before the dump: %d", leading)});
}

void CheckHeader(const DumpImage& image, std::vector<Finding>& findings)
{
    const std::span<const Byte, kHeaderSize> header = image.Header();
    // The first header byte is left out of the test. Positions are reported from 1, so header[1]
    // is called byte 2.
    for (std::size_t k = 1; k < header.size(); ++k)
        if (header[k] >= kFirstStatusByte)
            findings.push_back(
                FileErrorFinding(Formatted("header byte %zu is %02X, a status byte where a data byte belongs",
                                           k + 1, static_cast<unsigned>(header[k]))));
}

// The nibble bytes of the dump whose high four bits are not 0: the loader drops those bits.
void CheckNibbleCoding(std::span<const Byte> file, int leading, std::vector<Finding>& findings)
{
    // Reads the file's own bytes, as the decoded image no longer has the high bits. The nibbles
    // move back by the number of leading bytes; the range fits because CheckDumpFile comes here
    // only after the file decoded.
    const auto nibbles =
        file.subspan(static_cast<std::size_t>(leading) + kFileNibbledOffset, kFileNibbledSize);
    // One pass over all bits first, which the compiler does many bytes at a time: most dumps are clean.
    Byte allBits = 0;
    for (const Byte b : nibbles)
        allBits |= b;
    // A high bit set in one byte survives the OR: 03 and 1A give 1B, whose high bits are 10, not
    // 0. Past this line at least one byte is broken, so the search below finds one.
    if ((allBits & ~kNibbleMask) == 0) return;
    const auto broken = [](Byte b) { return (b & ~kNibbleMask) != 0; };
    const auto count = static_cast<std::size_t>(std::count_if(nibbles.begin(), nibbles.end(), broken));
    const auto first =
        static_cast<std::size_t>(std::find_if(nibbles.begin(), nibbles.end(), broken) - nibbles.begin());
    // Counted from 0 at the start of the file, leading bytes included, so it can be looked up in a
    // hex view of the file.
    const std::size_t offset = static_cast<std::size_t>(leading) + kFileNibbledOffset + first;
    findings.push_back(FileErrorFinding(Formatted(
        "bytes that break the nibble coding (high four bits not 0): %zu, the first at file offset %zu", count,
        offset)));
}

void CheckChecksum(const char* what, unsigned stored, unsigned computed, std::vector<Finding>& findings)
{
    if (stored != computed)
        findings.push_back(
            FileErrorFinding(Formatted("%s checksum stored %04X, computed %04X", what, stored, computed)));
}

void CheckEndByte(const DumpImage& image, std::vector<Finding>& findings)
{
    const Byte end = image.EndByte();
    if (end != kSysExEnd)
        findings.push_back(
            FileErrorFinding(Formatted("end byte %02X, not %02X", static_cast<unsigned>(end), kSysExEnd)));
}

// The chain must have a row in the chain table, since the looked-up effect is dereferenced
// unchecked; CheckProgram sees to that.
void CheckVariants(const DumpImage& image, int n, std::vector<Finding>& findings)
{
    const int chain = ChainOfRecord(ProgramRecordAt(image, n));
    const WorkProgram work = LoadWorkProgram(image, n);
    for (std::size_t block = 0; block < kBlockCount; ++block) {
        const BlockState state = work.StateOf(block);
        const EffectType& type = *ChainTableLookup(chain, block);
        // An empty name is how the catalogue says that the effect lacks this variant.
        if (!VariantName(type, state.variant).empty()) continue;
        // The effect is called by the name of its variant 0, without the blanks around it.
        const std::string_view typeName = TrimBlanks(type.variantNames[0]);
        findings.push_back({Severity::Note, n,
                            Formatted("block %c: variant %d, which %.*s does not have", BlockLetter(block),
                                      state.variant, static_cast<int>(typeName.size()), typeName.data())});
    }
}

// Gathers a name's control bytes into one finding, so 07 and 1B give "name has control bytes: 07
// 1B". The test is on the Windows-1252 character, not the raw byte: 80 is the euro sign and
// passes.
void CheckName(const DumpImage& image, int n, std::vector<Finding>& findings)
{
    std::string controls;
    // The cast to Byte comes first because char may be signed: widened directly, 81 could print as
    // FFFFFF81.
    for (const char byte : NameBytes(NameOfRecord(ProgramRecordAt(image, n))))
        if (IsControlCharacter(Windows1252ToUnicode(static_cast<Byte>(byte))))
            controls += Formatted(" %02X", static_cast<unsigned>(static_cast<Byte>(byte)));
    if (!controls.empty()) findings.push_back({Severity::Note, n, "name has control bytes:" + controls});
}

void CheckProgram(const DumpImage& image, int n, std::vector<Finding>& findings)
{
    const int chain = ChainOfRecord(ProgramRecordAt(image, n));
    // A chain without a row has no effects to compare variants with, so only the chain is noted;
    // the name is checked either way.
    if (ChainTableRow(chain) == nullptr)
        findings.push_back(
            {Severity::Note, n, Formatted("chain %d is none of %d to %d", chain, kFirstChain, kLastChain)});
    else
        CheckVariants(image, n, findings);
    CheckName(image, n, findings);
}

}  // namespace

std::vector<Finding> CheckDumpFile(std::span<const Byte> file)
{
    const LoadResult decoded = DecodeDump(file);
    // Without an image there is nothing for the other checks to work on, so a framing failure is
    // the only finding.
    if (!decoded.dump) return {FramingFinding(file)};
    const DumpImage& image = decoded.dump->image;
    const int leading = decoded.dump->leading;
    std::vector<Finding> findings;
    CheckLeadingBytes(leading, findings);
    CheckHeader(image, findings);
    CheckNibbleCoding(file, leading, findings);
    CheckChecksum("data-block", StoredDataChecksum(image), ComputeDataChecksum(image), findings);
    CheckChecksum("program-block", StoredProgramChecksum(image), ComputeProgramChecksum(image), findings);
    CheckEndByte(image, findings);
    // Each program adds its findings in turn, which keeps the list in program order without
    // sorting.
    for (int n = kFirstProgram; n <= kLastProgram; ++n)
        CheckProgram(image, n, findings);
    return findings;
}

// Names the same bound that ReadCollectionFile reads within, so message and limit change together.
Finding FileTooLargeFinding()
{
    return FileErrorFinding(Formatted("larger than %zu bytes, the largest bulk dump file", kMaxDumpFileSize));
}

}  // namespace orvo
