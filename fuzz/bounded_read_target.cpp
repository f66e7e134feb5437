// Fuzz target: the bounded reader on files and streams of arbitrary sizes. Whatever the source, what it
// holds comes back whole when it fits the bound, and a source beyond the bound is too large; a stream is
// fed by a writer thread, so that it can be longer than the pipe's own buffer.
#include "fuzz_target.h"
#include "safe_file.h"

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace orvo {

namespace {

namespace fs = std::filesystem;

// The bound is drawn from two bytes, so that it falls on both sides of one read buffer (64 KiB).
constexpr std::size_t kBoundStep = 4;

// One file for every run, in a folder of its own, removed when the program ends.
class Scratch {
public:
    Scratch()
    {
        std::string path = (fs::temp_directory_path() / "orvo-fuzz-read-XXXXXX").string();
        Require(mkdtemp(path.data()) != nullptr, "the scratch folder can be made");
        m_folder = path;
        // A writer whose reader stopped at the bound gets EPIPE, not a signal that ends the run.
        std::signal(SIGPIPE, SIG_IGN);
    }
    ~Scratch() { fs::remove_all(m_folder); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::string File() const { return (m_folder / "source").string(); }

private:
    fs::path m_folder;
};

void CheckResult(const ReadResult& read, std::span<const std::uint8_t> content, std::size_t bound)
{
    if (content.size() > bound) {
        Require(read.status == ReadStatus::TooLarge, "a source beyond the bound is too large");
        Require(read.bytes.empty(), "a source that is too large gives no bytes");
        return;
    }
    Require(read.status == ReadStatus::Ok, "a source within the bound is read");
    Require(std::equal(read.bytes.begin(), read.bytes.end(), content.begin(), content.end()),
            "what is read is the whole source, byte for byte");
}

ReadResult ReadRegularFile(const Scratch& scratch, std::span<const std::uint8_t> content, std::size_t bound)
{
    {
        std::ofstream out(scratch.File(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
        Require(out.good(), "the scratch file can be written");
    }
    return ReadFileBounded(scratch.File(), bound);
}

// Writes all of content into fd, or as much as the reader takes before it goes away, then closes fd.
void Feed(int fd, std::span<const std::uint8_t> content)
{
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t wrote = write(fd, content.data() + done, content.size() - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    close(fd);
}

ReadResult ReadStream(std::span<const std::uint8_t> content, std::size_t bound)
{
    int ends[2];
    Require(pipe(ends) == 0, "a pipe can be made");
    std::thread writer(Feed, ends[1], content);
    const ReadResult read =
        ReadFileBounded("/proc/self/fd/" + std::to_string(ends[0]), bound, ReadPolicy{.streams = true});
    close(ends[0]);
    writer.join();
    return read;
}

}  // namespace

int FuzzOneInput(std::span<const std::uint8_t> input)
{
    static const Scratch scratch;
    InputReader reader(input);
    const bool stream = reader.TakeByte() % 2 == 1;
    const std::size_t bound = (std::size_t{reader.TakeByte()} << 8 | reader.TakeByte()) * kBoundStep;
    const std::span<const std::uint8_t> content = reader.Rest();
    CheckResult(stream ? ReadStream(content, bound) : ReadRegularFile(scratch, content, bound), content,
                bound);
    return 0;
}

}  // namespace orvo
