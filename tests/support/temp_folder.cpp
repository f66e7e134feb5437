// The tests' temporary folder: mkdtemp in the system's temporary folder, a loud stop when that fails.
#include "temp_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace orvo {

namespace fs = std::filesystem;

namespace {

// mkdtemp demands that the name end in six X's.
constexpr char kNamePattern[] = "orvo_test.XXXXXX";

[[noreturn]] void StopWithoutFolder(const std::string& what, const std::string& reason)
{
    std::fprintf(stderr, "cannot create a temporary folder %s: %s\n", what.c_str(), reason.c_str());
    std::abort();
}

#ifdef _WIN32
// Windows has no mkdtemp: the X's are replaced by random letters until a folder of that name can be made.
std::string MakeUniqueFolder(std::string pattern)
{
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int kTries = 100;
    std::random_device seed;
    std::mt19937 random(seed());
    // sizeof counts the closing zero: 36 letters make 37, so the last index is 37 - 2 = 35.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    // Found before the loop because the first attempt overwrites the X's; later attempts refill
    // the same places from this index on.
    const std::size_t stem = pattern.find_last_not_of('X') + 1;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        for (std::size_t i = stem; i < pattern.size(); ++i)
            pattern[i] = kLetters[pick(random)];
        std::error_code error;
        // A name already taken by a folder gives false without an error and leads to the next
        // attempt; a real error stops the program at once.
        if (fs::create_directory(pattern, error)) return fs::path(pattern).generic_string();
        if (error) StopWithoutFolder(pattern, error.message());
    }
    StopWithoutFolder(pattern, "every name tried is taken");
}
#endif

std::string MakeFolder()
{
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) StopWithoutFolder("(no temporary directory)", error.message());
    std::string pattern = (base / kNamePattern).string();
#ifdef _WIN32
    return MakeUniqueFolder(pattern);
#else
    // mkdtemp creates the folder and writes the chosen letters over the X's in place, so pattern
    // holds the final path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) StopWithoutFolder(pattern, std::strerror(errno));
    return pattern;
#endif
}

}  // namespace

TempFolder::TempFolder() : path_(MakeFolder()) {}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports a failure here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::set<std::string> TempFolder::Names() const
{
    std::set<std::string> names;
    // Lists the top level only: a file in a subfolder does not appear.
    for (const auto& entry : fs::directory_iterator(path_))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace orvo
