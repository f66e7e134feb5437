// Dumps built byte by byte for the tests, their files, and plain file reading and writing.
#include "dump_fixtures.h"

#include "program_layout.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace orvo {

namespace fs = std::filesystem;

namespace {

// The file's layout written out here on its own, so that the fixture does not lean on the encoder.
constexpr std::size_t kHeaderBytes = 5;   // F0 and four bytes, as they stand
constexpr std::size_t kFirstNibbled = 5;  // image offsets 5 to 14600 go out as nibble pairs
constexpr std::size_t kLastNibbled = 14600;
constexpr std::size_t kEndByte = 14601;
constexpr Byte kLowNibble = 0x0F;
constexpr int kNibbleShift = 4;
static_assert(kFirstNibbled == kHeaderBytes && kEndByte == kLastNibbled + 1);

}  // namespace

Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path)
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

void SetProgram(DumpImage& image, int n, const ProgramSpec& spec)
{
    const auto record = ProgramRecordAt(image, n);
    record[kChainByte] = static_cast<Byte>(spec.chain);
    record[kVolumeByte] = static_cast<Byte>(spec.volume);
    record[kThresholdByte] = static_cast<Byte>(spec.threshold);
    for (std::size_t i = 0; i < kNameSize; ++i)
        record[kNameOffset + i] = i < spec.name.size() ? static_cast<Byte>(spec.name[i]) : Byte{0};
}

Bytes DumpFileBytes(const DumpImage& image, const std::string& leading)
{
    Bytes file(leading.begin(), leading.end());
    file.insert(file.end(), image.bytes.begin(), image.bytes.begin() + kHeaderBytes);
    for (std::size_t k = kFirstNibbled; k <= kLastNibbled; ++k) {
        file.push_back(image.bytes[k] & kLowNibble);
        file.push_back(static_cast<Byte>(image.bytes[k] >> kNibbleShift));
    }
    file.push_back(image.bytes[kEndByte]);
    return file;
}

std::uint16_t SumOf(const DumpImage& image, std::uint16_t seed, std::size_t offset, std::size_t size)
{
    unsigned sum = seed;
    for (std::size_t i = offset; i < offset + size; ++i)
        sum += image.bytes[i];
    return static_cast<std::uint16_t>(sum);
}

LoadedDump RandomDump(unsigned seed, int firstChain, int leading)
{
    std::mt19937 random(seed);
    const auto any = [&random] { return static_cast<Byte>(random()); };
    LoadedDump dump;
    for (std::size_t i = 1; i < kDumpSize; ++i)  // all but the F0 at image offset 0
        dump.image.bytes[i] = any();
    for (int n = 1; n <= static_cast<int>(kProgramCount); ++n)
        ProgramRecordAt(dump.image, n)[kChainByte] = static_cast<Byte>((firstChain + n - 1) % 256);
    const auto area = dump.image.bytes.begin() + kLeadingAreaOffset;
    for (int i = 0; i < leading; ++i) {
        const Byte b = any();
        area[i] = b == kSysExStart ? Byte{0} : b;
    }
    area[leading] = kSysExStart;
    dump.leading = leading;
    return dump;
}

}  // namespace orvo
