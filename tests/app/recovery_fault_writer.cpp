// A tiny recovery writer for the power-cut test: writes the bytes of NEW to a recovery file of its own, after
// writing those of OLD to it first when OLD is given, with the fault shim (when it is preloaded) armed
// around that one write. Prints the number of calls the shim saw and the errno of the result, and leaves
// the file as a killed editor does; exits with 0 when the write succeeded, 1 when it failed.
#include "recovery_file.h"

#include <cstdio>
#include <dlfcn.h>

int main(int argc, char** argv)
{
    constexpr int kUsage = 2;
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s NEW [OLD]\n", argv[0]);
        return kUsage;
    }
    constexpr std::size_t kLargest = std::size_t{1} << 20;  // far above a recovery file
    const orvo::ReadResult fresh = orvo::ReadFileBounded(argv[1], kLargest);
    if (fresh.status != orvo::ReadStatus::Ok) return kUsage;
    orvo::RecoveryFile file;
    if (argc == 3) {
        const orvo::ReadResult old = orvo::ReadFileBounded(argv[2], kLargest);
        if (old.status != orvo::ReadStatus::Ok || !file.Write(old.bytes).ok()) return kUsage;
    }
    const auto arm = reinterpret_cast<long (*)(int)>(dlsym(RTLD_DEFAULT, "orvo_fault_arm"));
    if (arm != nullptr) arm(1);
    const orvo::FileResult result = file.Write(fresh.bytes);
    const long calls = arm != nullptr ? arm(0) : 0;
    std::printf("%ld %d\n", calls, result.errorNumber);
    return result.ok() ? 0 : 1;
}
