// A tiny writer for the fault tests: writes the bytes of SOURCE to TARGET with WriteFileSafely, as text
// when a third argument "text" is given, holding the file's lock as a dump's save does for "locked"; copies
// go to the state folder, else under $ORVO_COPY_BASE. The fault shim (when it is preloaded) armed around that
// one call. Prints the number of calls the shim saw, the errno of the result, the copy it names ("-" for
// none), whether the process has the same descriptors open after the save as before it (1 or 0) and the
// call the shim failed ("-" for none), and the mode and link count of the file of the save's first write
// ("600/1", "-" for none); exits with 0 when the write succeeded, 1 when it failed.
#include "file_lock.h"
#include "kept_copy_file.h"
#include "safe_file.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <set>
#include <vector>

namespace {

constexpr int kHighestDescriptor = 256;  // far above what the writer has open

std::set<int> OpenDescriptors()
{
    std::set<int> open;
    for (int fd = 0; fd < kHighestDescriptor; ++fd)
        if (fcntl(fd, F_GETFD) != -1) open.insert(fd);
    return open;
}

}  // namespace

int main(int argc, char** argv)
{
    constexpr int kUsage = 2;
    const bool text = argc == 4 && std::strcmp(argv[3], "text") == 0;
    const bool locked = argc == 4 && std::strcmp(argv[3], "locked") == 0;
    if (argc != 3 && !text && !locked) {
        std::fprintf(stderr, "usage: %s TARGET SOURCE [text|locked]\n", argv[0]);
        return kUsage;
    }
    if (const char* base = std::getenv("ORVO_COPY_BASE")) orvo::SetSharedCopyBase(base);
    constexpr std::size_t kLargestSource = std::size_t{1} << 24;  // far above what the fault tests write
    const orvo::ReadResult source = orvo::ReadFileBounded(argv[2], kLargestSource);
    if (source.status != orvo::ReadStatus::Ok) return kUsage;
    const std::vector<std::uint8_t>& bytes = source.bytes;
    const auto arm = reinterpret_cast<long (*)(int)>(dlsym(RTLD_DEFAULT, "orvo_fault_arm"));
    const auto failedCall =
        reinterpret_cast<const char* (*)()>(dlsym(RTLD_DEFAULT, "orvo_fault_failed_call"));
    const auto firstWrite =
        reinterpret_cast<const char* (*)()>(dlsym(RTLD_DEFAULT, "orvo_fault_first_write"));
    const std::set<int> before = OpenDescriptors();
    if (arm != nullptr) arm(1);
    // A failure left over from before the save is none of the save's.
    errno = EINTR;
    constexpr std::chrono::milliseconds kLockWait{1000};
    const orvo::FileResult result =
        locked ? orvo::WriteFileLocked(argv[1], bytes, kLockWait)
               : orvo::WriteFileSafely(argv[1], bytes,
                                       text ? orvo::Destination::FileOrStream : orvo::Destination::FileOnly);
    const long calls = arm != nullptr ? arm(0) : 0;
    const bool descriptorsKept = OpenDescriptors() == before;
    std::printf("%ld %d %s %d %s %s\n", calls, result.errorNumber,
                result.keptCopy.empty() ? "-" : result.keptCopy.c_str(), descriptorsKept ? 1 : 0,
                failedCall != nullptr ? failedCall() : "-", firstWrite != nullptr ? firstWrite() : "-");
    return result.ok() ? 0 : 1;
}
