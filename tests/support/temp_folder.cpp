// The tests' temporary folder: mkdtemp in the system's temporary folder, a loud stop when that fails.
#include "temp_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace orvo {

namespace fs = std::filesystem;

namespace {

constexpr char kNamePattern[] = "orvo_test.XXXXXX";

[[noreturn]] void StopWithoutFolder(const std::string& what, const std::string& reason)
{
    std::fprintf(stderr, "cannot create a temporary folder %s: %s\n", what.c_str(), reason.c_str());
    std::abort();
}

std::string MakeFolder()
{
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) StopWithoutFolder("(no temporary directory)", error.message());
    std::string pattern = (base / kNamePattern).string();
    if (mkdtemp(pattern.data()) == nullptr) StopWithoutFolder(pattern, std::strerror(errno));
    return pattern;
}

}  // namespace

TempFolder::TempFolder() : path_(MakeFolder()) {}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::set<std::string> TempFolder::Names() const
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace orvo
