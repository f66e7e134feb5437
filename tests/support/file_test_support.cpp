// Helpers of the file tests, on plain POSIX calls.
#include "file_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvo {

namespace {

namespace fs = std::filesystem;

// The exit code of a child whose step threw; a step that returns 125 itself looks the same.
constexpr int kChildThrew = 125;

}  // namespace

Bytes Pattern(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    // Seed 3 gives 3, 6, 9 and so on, repeating after 251 bytes; a seed that is a multiple of 251
    // gives only zeros.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * seed + seed) % 251);
    return bytes;
}

Bytes ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path;
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes, mode_t mode)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    ASSERT_GE(fd, 0) << path;
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    // The umask can trim the mode given to open, and a file that already exists ignores it, so the
    // mode is set again here.
    const bool modeSet = fchmod(fd, mode) == 0;
    // Closed before the checks, since a failed ASSERT returns at once and would leak the
    // descriptor.
    close(fd);
    ASSERT_EQ(written, static_cast<ssize_t>(bytes.size())) << path;
    ASSERT_TRUE(modeSet) << path;
}

struct stat StatOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st;
}

ProgramRun RunCapturingOutput(const std::string& program, char* const argv[], char* const envp[])
{
    ProgramRun run;
    int output[2];
    if (pipe(output) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    // Descriptor 0 open, so that a program that closes it instead of its own shows.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds this write end, the read loop below would never see the end of the
    // output.
    close(output[1]);
    char buffer[256];
    // Read to the end before waitpid: a child that fills the pipe would otherwise block and never
    // exit.
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(got));
    close(output[0]);
    if (spawned != 0) return run;
    run.started = true;
    waitpid(child, &run.status, 0);
    return run;
}

int RunInChild(const std::function<int()>& step)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(kHangGuardSeconds);
        int code = kChildThrew;
        try {
            code = step();
        } catch (...) {
        }
        // _exit skips the exit handlers and stdio buffers copied from the parent. Only the low 8
        // bits reach the parent, so 256 reads as 0.
        _exit(code);
    }
    int status = -1;
    EXPECT_GT(child, 0) << "fork failed";
    if (child > 0) waitpid(child, &status, 0);
    return status;
}

bool ExitedWith(int status, int code)
{
    // A child ended by a signal, such as SIGALRM, has no exit code, so WIFEXITED is asked first.
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

}  // namespace orvo
