// The recovery file's bytes: a magic and a version, the fields in a fixed order (numbers little-endian),
// and a CRC-32 of everything before it, so that a damaged or foreign file is refused whole.
#include "recovery_state.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace orvo {

namespace {

constexpr std::array<Byte, 8> kMagic = {'O', 'R', 'V', 'O', 'U', 'N', 'S', 'V'};
// The decoder finds fields by position alone, so a change to their order or width needs a new
// number here; files with a different number then decode as Foreign.
constexpr std::uint16_t kVersion = 1;
constexpr std::uint32_t kCrcPolynomial = 0xEDB88320;  // CRC-32 of zlib and PNG, bits reflected
constexpr std::size_t kCrcSize = 4;
constexpr Byte kFlagLoaded = 1;
constexpr Byte kFlagModified = 2;
constexpr Byte kFlagSource = 4;
constexpr Byte kKnownFlags = kFlagLoaded | kFlagModified | kFlagSource;
// magic, version, flags, leading, program, image, work, the source's five numbers, path length
constexpr std::size_t kFixedSize = kMagic.size() + 2 + 1 + 2 + 1 + kImageSize + kProgramSize + 5 * 8 + 2;
static_assert(kRecoveryPathLimit == 0xFFFF, "the path length is written in two bytes");

// Entry n is what eight single-bit CRC steps make of the byte n, so Crc32 can handle a whole byte
// with one lookup.
constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) != 0 ? kCrcPolynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// The register starts as all ones and is inverted at the end, so leading zero bytes change the
// result and empty input gives 0.
std::uint32_t Crc32(std::span<const Byte> bytes)
{
    static constexpr std::array<std::uint32_t, 256> kTable = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFF;
    for (const Byte b : bytes)
        crc = kTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFF;
}

// Writes the low byte first: 0x1234 with size 2 becomes 0x34, 0x12. Bits above size bytes are
// dropped, so the value must fit its width, and size may be at most 8.
void PutNumber(std::vector<Byte>& out, std::uint64_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        out.push_back(static_cast<Byte>(value >> (8 * i)));
}

// Reads the fields in order; once a read runs past the end, every later read gives zeros and failed() holds.
class Reader {
public:
    explicit Reader(std::span<const Byte> bytes) : m_bytes(bytes) {}

    std::uint64_t Number(std::size_t size)
    {
        std::uint64_t value = 0;
        // A failed Take gives an empty span, so the loop does not run and the number is 0.
        const std::span<const Byte> part = Take(size);
        for (std::size_t i = 0; i < part.size(); ++i)
            value |= std::uint64_t{part[i]} << (8 * i);
        return value;
    }
    std::span<const Byte> Take(std::size_t size)
    {
        // m_at stays at or below the size, so the subtraction cannot wrap, whereas m_at + size
        // could for a huge size. After one failure even a read that would fit is refused.
        if (m_failed || m_bytes.size() - m_at < size) {
            m_failed = true;
            return {};
        }
        const std::span<const Byte> part = m_bytes.subspan(m_at, size);
        m_at += size;
        return part;
    }
    bool failed() const { return m_failed; }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    std::span<const Byte> m_bytes;
    std::size_t m_at = 0;
    bool m_failed = false;
};

Byte FlagsOf(const RecoveryState& state)
{
    // Loaded and modified without a source gives 1 | 2 = 3; loaded with a source gives 1 | 4 = 5.
    return static_cast<Byte>((state.loaded ? kFlagLoaded : 0) | (state.modified ? kFlagModified : 0) |
                             (state.source ? kFlagSource : 0));
}

// The order must match TakeStamp. Signed numbers go out as their 64-bit two's complement pattern
// and are cast back there, so negative values survive.
void PutStamp(std::vector<Byte>& out, const FileStamp& stamp)
{
    PutNumber(out, stamp.device, 8);
    PutNumber(out, stamp.inode, 8);
    PutNumber(out, static_cast<std::uint64_t>(stamp.size), 8);
    PutNumber(out, static_cast<std::uint64_t>(stamp.modifiedSeconds), 8);
    PutNumber(out, static_cast<std::uint64_t>(stamp.modifiedNanoseconds), 8);
}

FileStamp TakeStamp(Reader& in)
{
    FileStamp stamp;
    stamp.device = in.Number(8);
    stamp.inode = in.Number(8);
    stamp.size = static_cast<std::int64_t>(in.Number(8));
    stamp.modifiedSeconds = static_cast<std::int64_t>(in.Number(8));
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(in.Number(8));
    return stamp;
}

// The fields after the version, in range or none.
std::optional<RecoveryState> TakeFields(Reader& in)
{
    RecoveryState state;
    const auto flags = static_cast<Byte>(in.Number(1));
    state.leading = static_cast<int>(in.Number(2));
    state.program = static_cast<int>(in.Number(1));
    const std::span<const Byte> image = in.Take(kImageSize);
    const std::span<const Byte> work = in.Take(kProgramSize);
    const FileStamp stamp = TakeStamp(in);
    // If the length itself cannot be read it counts as 0, and the failure stays recorded for the
    // check below.
    const std::span<const Byte> path = in.Take(in.Number(2));
    // One check covers all the reads above because a failure sticks. Bytes left over, as when the
    // stored path length is too small, are refused too.
    if (in.failed() || !in.atEnd()) return std::nullopt;
    if ((flags & ~kKnownFlags) != 0 || state.leading > static_cast<int>(kMaxLeadingBytes) ||
        state.program < kFirstProgram || state.program > kLastProgram)
        return std::nullopt;
    // Past the check above, both spans have their full size; before it they could be empty.
    std::copy(image.begin(), image.end(), state.image.bytes.begin());
    std::copy(work.begin(), work.end(), state.work.begin());
    state.loaded = (flags & kFlagLoaded) != 0;
    state.modified = (flags & kFlagModified) != 0;
    // Without the flag the stamp's 40 bytes are still read, to keep the position right, and then
    // dropped.
    if ((flags & kFlagSource) != 0) state.source = stamp;
    state.path.assign(path.begin(), path.end());
    return state;
}

}  // namespace

std::size_t RecoveryFileLimit()
{
    return kFixedSize + kRecoveryPathLimit + kCrcSize;
}

std::vector<Byte> EncodeRecovery(const RecoveryState& state)
{
    // A shortened path could name another file or end inside a UTF-8 character, so one that is too
    // long is left out whole.
    const std::string path = state.path.size() <= kRecoveryPathLimit ? state.path : std::string();
    std::vector<Byte> out(kMagic.begin(), kMagic.end());
    out.reserve(kFixedSize + path.size() + kCrcSize);
    PutNumber(out, kVersion, 2);
    PutNumber(out, FlagsOf(state), 1);
    PutNumber(out, static_cast<std::uint64_t>(state.leading), 2);
    PutNumber(out, static_cast<std::uint64_t>(state.program), 1);
    out.insert(out.end(), state.image.bytes.begin(), state.image.bytes.end());
    out.insert(out.end(), state.work.begin(), state.work.end());
    // A missing source still takes its 40 bytes, so the layout stays fixed; the flag tells it from
    // a real stamp.
    PutStamp(out, state.source.value_or(FileStamp{}));
    PutNumber(out, path.size(), 2);
    out.insert(out.end(), path.begin(), path.end());
    // The checksum is computed before PutNumber appends to out, so it covers everything but
    // itself.
    PutNumber(out, Crc32(out), kCrcSize);
    return out;
}

// The magic and the version are looked at before the checksum: a file of another kind or version is
// foreign, not damaged.
RecoveryDecodeResult DecodeRecovery(std::span<const Byte> bytes)
{
    const RecoveryDecodeResult damaged{RecoveryDecode::Damaged, std::nullopt};
    Reader head(bytes);
    const std::span<const Byte> magic = head.Take(kMagic.size());
    // Input shorter than the magic, even empty, also counts as Foreign.
    if (head.failed() || !std::equal(magic.begin(), magic.end(), kMagic.begin())) return {};
    // A version cut short reads as a number other than kVersion and lands here too; failed() then
    // tells damaged from foreign.
    if (head.Number(2) != kVersion) return head.failed() ? damaged : RecoveryDecodeResult{};
    // The smallest whole file has an empty path. This check must precede the slicing below, which
    // needs room for the checksum and the header.
    if (bytes.size() < kFixedSize + kCrcSize) return damaged;
    const std::span<const Byte> body = bytes.first(bytes.size() - kCrcSize);
    Reader crc(bytes.last(kCrcSize));
    if (crc.Number(kCrcSize) != Crc32(body)) return damaged;
    Reader fields(body.subspan(kMagic.size() + 2));
    std::optional<RecoveryState> state = TakeFields(fields);
    // A matching checksum does not prove the fields are in range, so TakeFields can still refuse
    // them.
    if (!state) return damaged;
    return {RecoveryDecode::Ok, std::move(state)};
}

}  // namespace orvo
