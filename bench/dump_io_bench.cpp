// Loading and saving a dump file, against plainly reading and writing as many bytes with the same flush to
// disk.
#include "dump_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

// A temporary folder holding one well-formed dump with three leading bytes.
class DumpFolder {
public:
    // Any failure here leaves ok_ false instead of throwing, so a benchmark must check ok() before
    // it uses the paths.
    DumpFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dump_io_bench.XXXXXX").string();
        // mkdtemp overwrites the trailing X's in place, so pattern holds the real folder name only
        // after the call succeeds.
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        DumpImage image;
        for (std::size_t k = 1; k < kEndByteOffset; ++k)
            image.bytes[k] = static_cast<Byte>(k * 37);
        // This comes after the fill loop so that the loop cannot overwrite it: leading bytes take
        // offsets 0 to 2 of the area, the start byte offset 3.
        image.bytes[kLeadingAreaOffset + 3] = kSysExStart;
        ok_ = !path_.empty() && SaveDump(Input(), image, 3).ok();
    }
    ~DumpFolder()
    {
        // The error_code overload reports a failed removal without throwing, which in a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    bool ok() const { return ok_; }
    std::string Input() const { return path_ + "/in.syx"; }
    std::string Output() const { return path_ + "/out.syx"; }

private:
    std::string path_;
    bool ok_ = false;
};

void LoadAndSaveDump(benchmark::State& state)
{
    // Built before the loop, so creating the folder and its dump is not timed.
    const DumpFolder folder;
    if (!folder.ok()) return state.SkipWithError("cannot create the dump file");
    int leading = 0;
    for (auto _ : state) {
        LoadResult loaded = LoadDump(folder.Input());
        if (!loaded.dump) return state.SkipWithError("load failed");
        leading = loaded.dump->leading;
        if (!SaveDump(folder.Output(), loaded.dump->image, leading).ok())
            return state.SkipWithError("save failed");
    }
    // Each iteration loads and saves the dump, hence the factor 2; with 3 leading bytes that is 2
    // * (3 + kFileDumpSize), the same count as in PlainReadAndWrite.
    state.SetBytesProcessed(state.iterations() * 2 * (leading + static_cast<std::int64_t>(kFileDumpSize)));
}

bool ReadPlainly(const std::string& path, std::vector<Byte>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    const bool ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that a short read cannot skip it and leak the handle.
    return std::fclose(file) == 0 && ok;
}

bool WritePlainly(const std::string& path, const std::vector<Byte>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fflush must precede fsync, which reaches only bytes already handed to the system, not those
    // still in the stream's buffer.
    ok = std::fflush(file) == 0 && fsync(fileno(file)) == 0 && ok;
    return std::fclose(file) == 0 && ok;
}

void PlainReadAndWrite(benchmark::State& state)
{
    const DumpFolder folder;
    if (!folder.ok()) return state.SkipWithError("cannot create the dump file");
    // The size must match the input file, three leading bytes included, because ReadPlainly fails
    // when the file is shorter than the buffer.
    std::vector<Byte> bytes(3 + kFileDumpSize);
    for (auto _ : state) {
        if (!ReadPlainly(folder.Input(), bytes)) return state.SkipWithError("read failed");
        if (!WritePlainly(folder.Output(), bytes)) return state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(2 * bytes.size()));
}

}  // namespace

BENCHMARK(LoadAndSaveDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainReadAndWrite)->Unit(benchmark::kMicrosecond);

}  // namespace orvo
