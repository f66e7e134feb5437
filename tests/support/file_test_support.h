// Helpers of the file tests: plain reading and writing that do not go through the code
// under test, and steps run in a child process.
#pragma once

#include "temp_folder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace orvo {

using Bytes = std::vector<std::uint8_t>;

// How long a test step may wait before SIGALRM ends it, so that a hang fails the test.
constexpr unsigned kHangGuardSeconds = 20;
// A file size beyond any dump: the sparse files of the size-bound tests.
constexpr std::uint64_t kTwoGiB = std::uint64_t{1} << 31;

// size bytes that differ from those of another seed.
Bytes Pattern(std::size_t size, unsigned seed);

// The bytes of a file; a file that cannot be read is a test failure and reads as empty.
Bytes ReadBytes(const std::string& path);

// Creates or truncates the file, writes bytes and sets mode; the file keeps its inode and attributes.
void WriteBytes(const std::string& path, const Bytes& bytes, mode_t mode);

struct stat StatOf(const std::string& path);

// Runs step in a child process and returns its wait status; the child's exit code is step's result.
// A child that still runs after a few seconds is ended by SIGALRM, so that a hang fails the test.
int RunInChild(const std::function<int()>& step);

// A program run to its end with its standard output read whole and /dev/null as its standard input.
struct ProgramRun {
    bool started = false;
    int status = -1;  // the wait status
    std::string output;
};
ProgramRun RunCapturingOutput(const std::string& program, char* const argv[], char* const envp[]);

// The wait status of a child that ended normally with exit code code.
bool ExitedWith(int status, int code);

}  // namespace orvo
