// Bulk dump file coding: leading bytes, the five header bytes, nibble pairs and the end byte.
#include "dump_file.h"

#include "file_lock.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <utility>

namespace orvo {

namespace {

// Turns the bytes of a dump file into an image and back. A load reads a bounded number of bytes,
// finds the F0 that starts the dump, keeps what stood before it in the image's leading area and
// joins the nibble pairs behind the header into whole bytes. A save runs the other way: checksums
// first, then encoding, then the write. Decoding judges the start byte and the size alone; it
// compares no checksum.
constexpr Byte kNibbleMask = 0x0F;
constexpr int kNibbleBits = 4;

LoadResult Rejected(LoadStatus status, const FileResult& file = {})
{
    return LoadResult{status, file, std::nullopt};
}

void DecodeDumpProper(std::span<const Byte, kFileDumpSize> dump, DumpImage& image)
{
    std::copy_n(dump.begin(), kFileHeaderSize, image.bytes.begin());
    for (std::size_t k = 0; k < kNibbledCount; ++k) {
        // The low nibble comes first in the file: the pair 05 0A gives A5. The mask drops the
        // upper four bits of both file bytes, so 75 0A gives A5 too.
        const Byte low = dump[kFileNibbledOffset + kNibbleSize * k] & kNibbleMask;
        const Byte high = dump[kFileNibbledOffset + kNibbleSize * k + 1] & kNibbleMask;
        image.bytes[kNibbledOffset + k] = static_cast<Byte>(low | (high << kNibbleBits));
    }
    image.bytes[kEndByteOffset] = dump[kFileEndByteOffset];
}

}  // namespace

std::optional<std::size_t> CountLeadingBytes(std::span<const Byte> file)
{
    // The limit is the smaller of the two sizes because first() must not be asked for more bytes
    // than the file has.
    const auto scanned = file.first(std::min(file.size(), kLeadingAreaSize));
    const auto start = std::find(scanned.begin(), scanned.end(), kSysExStart);
    if (start == scanned.end()) return std::nullopt;
    return static_cast<std::size_t>(start - scanned.begin());
}

LoadResult DecodeDump(std::span<const Byte> file)
{
    const std::optional<std::size_t> leading = CountLeadingBytes(file);
    // The start byte was found inside the file, so the subtraction cannot wrap below zero.
    if (!leading || file.size() - *leading != kFileDumpSize) return Rejected(LoadStatus::WrongSize);
    const std::size_t count = *leading;
    LoadedDump loaded;
    // The leading bytes and the byte that ended them.
    std::copy_n(file.begin(), count + 1, loaded.image.bytes.begin() + kLeadingAreaOffset);
    // The size check above guarantees that exactly kFileDumpSize bytes remain from the F0 on,
    // which first() requires.
    DecodeDumpProper(file.subspan(count).first<kFileDumpSize>(), loaded.image);
    loaded.leading = static_cast<int>(count);
    return LoadResult{LoadStatus::Ok, {}, std::move(loaded)};
}

LoadResult LoadDump(const std::string& path, const ReadPolicy& policy)
{
    const ReadResult read = ReadFileBounded(path, kMaxDumpFileSize, policy);
    switch (read.status) {
    case ReadStatus::Ok:
        return DecodeDump(read.bytes);
    case ReadStatus::TooLarge:
        return Rejected(LoadStatus::WrongSize);
    case ReadStatus::NotRegular:
        return Rejected(LoadStatus::NotAFile);
    case ReadStatus::Failed:
        break;
    }
    // Only Failed gets here, the one status whose system error is passed on.
    return Rejected(LoadStatus::CannotOpen, read.file);
}

bool LockedByAnother(const FileResult& result)
{
    return result.errorNumber == ETIMEDOUT;
}

std::optional<KeptCopyFound> KeptDumpOf(const std::string& path)
{
    std::optional<KeptCopyFound> found = KeptCopyOf(path);
    if (found && LoadDump(found->path).status != LoadStatus::Ok) found.reset();
    return found;
}

std::vector<Byte> EncodeDump(const DumpImage& image, int leading)
{
    // Clamping comes before the conversion: a negative count such as -1 would otherwise become a
    // huge size.
    const auto count = static_cast<std::size_t>(std::clamp(leading, 0, static_cast<int>(kMaxLeadingBytes)));
    std::vector<Byte> file;
    file.reserve(count + kFileDumpSize);
    const auto leadingArea = image.bytes.begin() + kLeadingAreaOffset;
    file.insert(file.end(), leadingArea, leadingArea + static_cast<std::ptrdiff_t>(count));
    file.insert(file.end(), image.bytes.begin(), image.bytes.begin() + kHeaderSize);
    // The reverse of the joining in DecodeDumpProper: A5 is written as 05, then 0A.
    for (std::size_t k = kNibbledOffset; k < kEndByteOffset; ++k) {
        file.push_back(image.bytes[k] & kNibbleMask);
        file.push_back(static_cast<Byte>(image.bytes[k] >> kNibbleBits));
    }
    file.push_back(image.bytes[kEndByteOffset]);
    return file;
}

FileResult SaveDump(const std::string& path, DumpImage& image, int leading, SaveLock lock,
                    std::chrono::milliseconds lockWait)
{
    // This must precede EncodeDump, which copies the checksums as they stand. The caller's image
    // keeps the renewed ones even when the write fails.
    RenewChecksums(image);
    const std::vector<Byte> file = EncodeDump(image, leading);
    // Held and Ignore both write without taking the lock, so lockWait has no effect for them.
    if (lock != SaveLock::Take) return WriteFileSafely(path, file);
    return WriteFileLocked(path, file, lockWait);
}

}  // namespace orvo
