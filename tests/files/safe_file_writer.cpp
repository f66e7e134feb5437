// A tiny writer for the fault tests: writes the bytes of SOURCE to TARGET with WriteFileSafely, with the
// fault shim (when it is preloaded) armed around that one call. Prints the number of calls the shim saw,
// the errno of the result and the copy it names ("-" for none); exits with 0 when the write succeeded, 1
// when it failed.
#include "safe_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <dlfcn.h>
#include <vector>

int main(int argc, char** argv)
{
    constexpr int kUsage = 2;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TARGET SOURCE\n", argv[0]);
        return kUsage;
    }
    constexpr std::size_t kLargestSource = std::size_t{1} << 24;  // far above what the fault tests write
    const orvo::ReadResult source = orvo::ReadFileBounded(argv[2], kLargestSource);
    if (source.status != orvo::ReadStatus::Ok) return kUsage;
    const std::vector<std::uint8_t>& bytes = source.bytes;
    const auto arm = reinterpret_cast<long (*)(int)>(dlsym(RTLD_DEFAULT, "orvo_fault_arm"));
    if (arm != nullptr) arm(1);
    const orvo::FileResult result = orvo::WriteFileSafely(argv[1], bytes);
    const long calls = arm != nullptr ? arm(0) : 0;
    std::printf("%ld %d %s\n", calls, result.errorNumber,
                result.keptCopy.empty() ? "-" : result.keptCopy.c_str());
    return result.ok() ? 0 : 1;
}
