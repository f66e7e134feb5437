// Tests of the dump checker: one fixture per fault, each made from a clean dump, and what it finds.
#include "dump_check.h"
#include "program_layout.h"
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvo {

void PrintTo(const Finding& f, std::ostream* os)
{
    *os << (f.severity == Severity::Error ? "error" : "note") << " program " << f.program << ": " << f.what;
}

namespace {

constexpr std::size_t kNibbleStart =
    5;  // file offset of the first nibble byte of a dump without leading bytes

// The file offset of the low nibble of image offset k, in a file without leading bytes.
constexpr std::size_t NibbleOf(std::size_t k)
{
    return kNibbleStart + 2 * (k - kNibbleStart);
}

// 100 programs on chain 1, every block at variant 0, named "PROGRAM", checksums that follow the rule.
DumpImage CleanImage()
{
    DumpImage image;
    for (int n = kFirstProgram; n <= kLastProgram; ++n)
        SetProgram(image, n, ProgramSpec{});
    RenewChecksums(image);
    return image;
}

void SetName(DumpImage& image, int n, const std::string& name)
{
    auto record = ProgramRecordAt(image, n);
    for (std::size_t k = 0; k < kNameSize; ++k)
        record[kNameOffset + k] = k < name.size() ? static_cast<Byte>(name[k]) : Byte{' '};
}

// Sets the variant of a block through the working copy, so that the chain's layout puts it in its slot.
void SetVariant(DumpImage& image, int n, std::size_t block, int variant)
{
    WorkProgram work = LoadWorkProgram(image, n);
    SetBlockVariant(work.bytes[kWorkBlocks[block].stateByte], kWorkBlocks[block].half, variant);
    PackProgram(work, ProgramRecordAt(image, n));
}

struct Fault {
    const char* name;
    void (*changeImage)(DumpImage&);  // checksums are renewed after it
    void (*changeFile)(Bytes&);       // on the file bytes after that
    std::string leading;
    std::vector<Finding> expected;
};

void NoImageChange(DumpImage&) {}
void NoFileChange(Bytes&) {}

constexpr Severity E = Severity::Error;
constexpr Severity N = Severity::Note;

const Fault kFaults[] = {
    {"Clean", NoImageChange, NoFileChange, "", {}},
    {"NoStartByte",
     NoImageChange,
     [](Bytes& f) { f.assign(100, 0x41); },
     "",
     {{E, 0, "no start byte F0 in the first 4098 bytes"}}},
    // The F0 lies past the most leading bytes the editor can keep.
    {"StartByteTooLate",
     NoImageChange,
     NoFileChange,
     std::string(4098, 'x'),
     {{E, 0, "no start byte F0 in the first 4098 bytes"}}},
    {"OneByteShort",
     NoImageChange,
     [](Bytes& f) { f.pop_back(); },
     "",
     {{E, 0, "29197 bytes from the start byte F0 on, a bulk dump has 29198"}}},
    {"OneByteLong",
     NoImageChange,
     [](Bytes& f) { f.push_back(0xF7); },
     "",
     {{E, 0, "29199 bytes from the start byte F0 on, a bulk dump has 29198"}}},
    {"LeadingBytes", NoImageChange, NoFileChange, "abc", {{N, 0, "leading bytes before the dump: 3"}}},
    {"StatusByteInHeader",
     [](DumpImage& i) { i.bytes[2] = 0x90; },
     NoFileChange,
     "",
     {{E, 0, "header byte 3 is 90, a status byte where a data byte belongs"}}},
    // The boundary between a data byte and a status byte: 7F is data, 80 the first status byte.
    {"HeaderByteAtLastDataValue", [](DumpImage& i) { i.bytes[4] = 0x7F; }, NoFileChange, "", {}},
    {"HeaderByteAtFirstStatusValue",
     [](DumpImage& i) { i.bytes[1] = 0x80; },
     NoFileChange,
     "",
     {{E, 0, "header byte 2 is 80, a status byte where a data byte belongs"}}},
    // A data byte of 80 or more is nibble coded into two bytes below 80: the dump is clean.
    {"FirstDataByteEighty", [](DumpImage& i) { i.bytes[5] = 0x80; }, NoFileChange, "", {}},
    {"FirstDataByteFF", [](DumpImage& i) { i.bytes[5] = 0xFF; }, NoFileChange, "", {}},
    // Two broken nibble bytes are one finding, which names the first.
    {"NibbleHighBitsSet",
     NoImageChange,
     [](Bytes& f) {
         f[kNibbleStart + 7] |= 0x30;
         f[kNibbleStart + 9000] |= 0x80;
     },
     "",
     {{E, 0, "bytes that break the nibble coding (high four bits not 0): 2, the first at file offset 12"}}},
    // The clean data block is all zeros: its sum is the seed F0BF; a 1 at image offset 100 adds one.
    {"DataChecksumWrong",
     NoImageChange,
     [](Bytes& f) { f[NibbleOf(100)] = 0x01; },
     "",
     {{E, 0, "data-block checksum stored F0BF, computed F0C0"}}},
    // Seed 7380 plus 100 programs of 1 + 5 + 3 + 536 ("PROGRAM") is 4864; volume 4 in program 1 takes one.
    {"ProgramChecksumWrong",
     NoImageChange,
     [](Bytes& f) { f[NibbleOf(8199 + kVolumeByte)] = 0x04; },
     "",
     {{E, 0, "program-block checksum stored 4864, computed 4863"}}},
    {"EndByteNotF7", NoImageChange, [](Bytes& f) { f.back() = 0x00; }, "", {{E, 0, "end byte 00, not F7"}}},
    {"ChainZero",
     [](DumpImage& i) { ProgramRecordAt(i, 5)[kChainByte] = 0; },
     NoFileChange,
     "",
     {{N, 5, "chain 0 is none of 1 to 20"}}},
    {"ChainAboveTwenty",
     [](DumpImage& i) { ProgramRecordAt(i, 100)[kChainByte] = 21; },
     NoFileChange,
     "",
     {{N, 100, "chain 21 is none of 1 to 20"}}},
    // Chain 1 keeps block C in slot 4: the check reads it where the chain puts it.
    {"VariantTheEffectLacks",
     [](DumpImage& i) { SetVariant(i, 7, 2, 1); },
     NoFileChange,
     "",
     {{N, 7, "block C: variant 1, which EXCITER does not have"}}},
    {"VariantSeven",
     [](DumpImage& i) { SetVariant(i, 9, 0, 7); },
     NoFileChange,
     "",
     {{N, 9, "block A: variant 7, which COMP does not have"}}},
    {"LastVariantOfAType", [](DumpImage& i) { SetVariant(i, 9, 5, 5); }, NoFileChange, "", {}},
    {"NameWithControlBytes",
     [](DumpImage& i) { SetName(i, 3, "A\x1b\x7f\x81"); },
     NoFileChange,
     "",
     {{N, 3, "name has control bytes: 1B 7F 81"}}},
    // The name ends at its first zero byte; what stands behind it is not shown.
    {"ControlBytesBehindZero",
     [](DumpImage& i) { SetName(i, 3, std::string("AB\0\x1b", 4)); },
     NoFileChange,
     "",
     {}},
};

class DumpCheck : public testing::TestWithParam<Fault> {};

TEST_P(DumpCheck, FindsTheFault)
{
    const Fault& fault = GetParam();
    DumpImage image = CleanImage();
    fault.changeImage(image);
    RenewChecksums(image);
    Bytes file = DumpFileBytes(image, fault.leading);
    fault.changeFile(file);
    EXPECT_EQ(CheckDumpFile(file), fault.expected);
}

INSTANTIATE_TEST_SUITE_P(Faults, DumpCheck, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& row) { return row.param.name; });

// Findings about the file come before those about programs, and programs in order.
TEST(DumpCheckOrder, PutsFileFindingsFirstThenPrograms)
{
    DumpImage image = CleanImage();
    ProgramRecordAt(image, 40)[kChainByte] = 0;
    ProgramRecordAt(image, 2)[kChainByte] = 30;  // after the checksums were renewed: they no longer hold
    Bytes file = DumpFileBytes(image);
    file.back() = 0xF0;
    const std::vector<Finding> findings = CheckDumpFile(file);
    ASSERT_EQ(findings.size(), 4u);
    EXPECT_EQ(findings[0].what.substr(0, 23), "program-block checksum ");
    EXPECT_EQ(findings[1], (Finding{E, 0, "end byte F0, not F7"}));
    EXPECT_EQ(findings[2].severity, N);
    EXPECT_EQ(findings[2].program, 2);
    EXPECT_EQ(findings[3].program, 40);
}

}  // namespace

}  // namespace orvo
