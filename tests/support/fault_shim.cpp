// A library for LD_PRELOAD that fails one chosen call among the file calls a program makes, so that a
// test can show what the program does when the system fails it at exactly that point.
//   ORVO_FAULT_AT=N          the N-th call seen while armed fails (counted from 1); unset or 0: none
//   ORVO_FAULT_ERRNO=E       the errno it fails with; EIO when unset
//   ORVO_FAULT_NO_TMPFILE=E  every open with O_TMPFILE fails with errno E (0: none), as where the file
//                            system has no unnamed files; these calls are not counted
//   ORVO_FAULT_STICKY=1      from the chosen call on, every write and cut fails too, as on a disk that
//                            stays full
//   ORVO_FAULT_CALL=NAME     only calls of the function NAME are counted ("fsync", "linkat", ...)
//   ORVO_FAULT_TARGET=PATH   only calls on a descriptor of the file at PATH when armed are counted, and
//                            of the calls on a path, the opens of PATH itself
//   ORVO_FAULT_SWAP=FILE     the chosen call does not fail: FILE is renamed over ORVO_FAULT_TARGET just
//                            before the call goes on, as another program replacing the file would
// A close chosen to fail lets the descriptor go all the same, as the close of Linux does.
// The mode and link count of the file that the first write while armed went to are kept for
// orvo_fault_first_write(): they show what others could read of a new file while its bytes go in.
// A write chosen to fail first writes half of its bytes, as a disk that fills up does: it returns that
// short count, and the write after it fails. The program arms the shim around the calls under test
// with orvo_fault_arm(1); orvo_fault_arm(0) disarms it and returns the number of calls seen while armed.
#include "locking_command.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace {

bool gArmed = false;
long gCalls = 0;
bool gNextWriteFails = false;
bool gFailed = false;  // the chosen call has failed
const char* gFailedCall = "-";
struct stat gTarget {};      // the file of ORVO_FAULT_TARGET, found when armed
char gFirstWrite[32] = "-";  // the mode and link count of the file of the first write while armed
constexpr int kNoDescriptor = -1;

long EnvironmentNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

int ChosenError()
{
    return static_cast<int>(EnvironmentNumber("ORVO_FAULT_ERRNO", EIO));
}

template <typename Function> Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool Set(const char* text)
{
    return text != nullptr && *text != '\0';
}

bool OnTarget(int fd)
{
    static const auto realFstat = Next<int (*)(int, struct stat*)>("fstat");
    struct stat st {};
    const int saved = errno;
    const bool same =
        fd >= 0 && realFstat(fd, &st) == 0 && st.st_dev == gTarget.st_dev && st.st_ino == gTarget.st_ino;
    errno = saved;
    return same;
}

// Whether the call name on fd (kNoDescriptor for a call on a path, which path names where it is an
// open) is one of those counted.
bool Counted(const char* name, int fd, const char* path)
{
    const char* call = std::getenv("ORVO_FAULT_CALL");
    if (Set(call) && std::strcmp(call, name) != 0) return false;
    const char* target = std::getenv("ORVO_FAULT_TARGET");
    if (!Set(target)) return true;
    return path != nullptr ? std::strcmp(path, target) == 0 : OnTarget(fd);
}

// Puts the file of ORVO_FAULT_SWAP in the target's place; true when that is what the chosen call does.
bool Swaps()
{
    static const auto realRename = Next<int (*)(const char*, const char*)>("rename");
    const char* swap = std::getenv("ORVO_FAULT_SWAP");
    if (!Set(swap)) return false;
    const int saved = errno;
    realRename(swap, std::getenv("ORVO_FAULT_TARGET"));
    errno = saved;
    return true;
}

// Counts the call while armed; true when this is the one to fail, with errno set.
bool Fails(const char* name, int fd = kNoDescriptor, const char* path = nullptr)
{
    if (!gArmed || !Counted(name, fd, path)) return false;
    if (++gCalls != EnvironmentNumber("ORVO_FAULT_AT", 0)) return false;
    gFailedCall = name;
    if (Swaps()) return false;
    errno = ChosenError();
    gFailed = true;
    return true;
}

// Whether a write or a cut fails because the disk stays full since the chosen failure.
bool StaysFull()
{
    if (!gFailed || EnvironmentNumber("ORVO_FAULT_STICKY", 0) == 0) return false;
    errno = ChosenError();
    return true;
}

}  // namespace

// Each call below either fails as chosen or is passed on to the real function. The calls on a
// descriptor name it as their first argument.
#define ORVO_PASS_ON_CALL(result, name, params, args, fd)                                                    \
    extern "C" result name params                                                                            \
    {                                                                                                        \
        static const auto real = Next<result(*) params>(#name);                                              \
        if (Fails(#name, fd)) return -1;                                                                     \
        return real args;                                                                                    \
    }
#define ORVO_PASS_ON(result, name, params, args) ORVO_PASS_ON_CALL(result, name, params, args, kNoDescriptor)
#define ORVO_PASS_ON_FD(result, name, params, args) ORVO_PASS_ON_CALL(result, name, params, args, fd)

ORVO_PASS_ON_FD(ssize_t, read, (int fd, void* buffer, size_t size), (fd, buffer, size))
ORVO_PASS_ON_FD(off_t, lseek, (int fd, off_t offset, int whence), (fd, offset, whence))
ORVO_PASS_ON_FD(int, fsync, (int fd), (fd))
extern "C" int ftruncate(int fd, off_t length)
{
    static const auto real = Next<int (*)(int, off_t)>("ftruncate");
    if (StaysFull() || Fails("ftruncate", fd)) return -1;
    return real(fd, length);
}
ORVO_PASS_ON_FD(int, fstat, (int fd, struct stat* st), (fd, st))
ORVO_PASS_ON_FD(int, fchown, (int fd, uid_t uid, gid_t gid), (fd, uid, gid))
ORVO_PASS_ON_FD(int, fchmod, (int fd, mode_t mode), (fd, mode))
extern "C" int close(int fd)
{
    static const auto real = Next<int (*)(int)>("close");
    if (!Fails("close", fd)) return real(fd);
    const int chosen = errno;
    real(fd);
    errno = chosen;
    return -1;
}
ORVO_PASS_ON(int, unlink, (const char* path), (path))
ORVO_PASS_ON(int, unlinkat, (int folder, const char* path, int flags), (folder, path, flags))
ORVO_PASS_ON(int, rename, (const char* from, const char* to), (from, to))
ORVO_PASS_ON(int, linkat, (int fromFolder, const char* from, int toFolder, const char* to, int flags),
             (fromFolder, from, toFolder, to, flags))
ORVO_PASS_ON(ssize_t, llistxattr, (const char* path, char* list, size_t size), (path, list, size))
ORVO_PASS_ON_FD(ssize_t, flistxattr, (int fd, char* list, size_t size), (fd, list, size))
ORVO_PASS_ON(ssize_t, lgetxattr, (const char* path, const char* name, void* value, size_t size),
             (path, name, value, size))
ORVO_PASS_ON_FD(ssize_t, fgetxattr, (int fd, const char* name, void* value, size_t size),
                (fd, name, value, size))
ORVO_PASS_ON_FD(int, fsetxattr, (int fd, const char* name, const void* value, size_t size, int flags),
                (fd, name, value, size, flags))
ORVO_PASS_ON_FD(int, fremovexattr, (int fd, const char* name), (fd, name))
ORVO_PASS_ON_FD(ssize_t, pread, (int fd, void* buffer, size_t size, off_t at), (fd, buffer, size, at))
ORVO_PASS_ON(int, poll, (pollfd * entries, nfds_t count, int timeout), (entries, count, timeout))

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t size, off_t at)
{
    static const auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (StaysFull() || Fails("pwrite", fd)) return -1;
    return real(fd, buffer, size, at);
}

// Keeps the mode and link count of the file open as fd, the first time while armed.
void NoteFirstWrite(int fd)
{
    static const auto realFstat = Next<int (*)(int, struct stat*)>("fstat");
    static bool noted = false;
    struct stat st {};
    if (!gArmed || noted || realFstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
    noted = true;
    std::snprintf(gFirstWrite, sizeof gFirstWrite, "%o/%lu", static_cast<unsigned>(st.st_mode & 07777),
                  static_cast<unsigned long>(st.st_nlink));
}

extern "C" ssize_t write(int fd, const void* buffer, size_t size)
{
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    const int saved = errno;
    NoteFirstWrite(fd);
    errno = saved;
    if (StaysFull()) return -1;
    if (std::exchange(gNextWriteFails, false)) {
        errno = ChosenError();
        return -1;
    }
    if (!Fails("write", fd)) return real(fd, buffer, size);
    if (size < 2) return -1;
    const ssize_t written = real(fd, buffer, size / 2);
    if (written <= 0) {
        errno = ChosenError();
        return -1;
    }
    gNextWriteFails = true;
    return written;
}

extern "C" int open(const char* path, int flags, ...)
{
    static const auto real = Next<int (*)(const char*, int, ...)>("open");
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    if (const long refusal = EnvironmentNumber("ORVO_FAULT_NO_TMPFILE", 0);
        (flags & O_TMPFILE) == O_TMPFILE && refusal != 0) {
        errno = static_cast<int>(refusal);
        return -1;
    }
    if (Fails("open", kNoDescriptor, path)) return -1;
    return real(path, flags, mode);
}

extern "C" int openat(int folder, const char* path, int flags, ...)
{
    static const auto real = Next<int (*)(int, const char*, int, ...)>("openat");
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    if (Fails("openat")) return -1;
    return real(folder, path, flags, mode);
}

// Only the locking commands count: the others ask about descriptors, which the program may do anywhere.
extern "C" int fcntl(int fd, int command, ...)
{
    static const auto real = Next<int (*)(int, int, ...)>("fcntl");
    va_list rest;
    va_start(rest, command);
    void* argument = va_arg(rest, void*);
    va_end(rest);
    const bool locking = orvo::IsLockingCommand(command);
    if (locking && Fails("fcntl", fd)) return -1;
    return real(fd, command, argument);
}

extern "C" long orvo_fault_arm(int on)
{
    gArmed = on != 0;
    if (gArmed) {
        gCalls = 0;
        const char* target = std::getenv("ORVO_FAULT_TARGET");
        if (Set(target)) stat(target, &gTarget);
    }
    return gCalls;
}

// The name of the call that failed (or swapped the file) as chosen, "-" while none has.
extern "C" const char* orvo_fault_failed_call()
{
    return gFailedCall;
}

// The mode (octal) and link count of the file that took the first write while armed, as "600/1"; "-"
// while none has.
extern "C" const char* orvo_fault_first_write()
{
    return gFirstWrite;
}
