// Replays every file of the folders named on the command line through a fuzz target's FuzzOneInput, as
// libFuzzer runs an input, so that the regression cases and the seeds are checked by every test run.
#include "fuzz_target.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv)
{
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        // A target without findings has no regression folder yet.
        if (!std::filesystem::is_directory(argv[i])) {
            std::cout << "no folder " << argv[i] << ": nothing to replay from it\n";
            continue;
        }
        for (const auto& file : FilesIn(argv[i])) {
            std::cout << file.string() << std::endl;  // names the input a failed property stops at
            orvo::FuzzOneInput(ReadFile(file));
            ++replayed;
        }
    }
    std::cout << replayed << " inputs replayed\n";
    return replayed == 0 ? 1 : 0;  // a replay of nothing would pass without checking anything
}
