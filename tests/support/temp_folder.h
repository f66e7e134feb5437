// A temporary folder of its own for one test, made fresh and removed with everything in it.
#pragma once

#include <set>
#include <string>

namespace orvo {

// A folder that cannot be made stops the test program with the reason on the error stream, so that no test
// goes on to write beside an empty path.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The path of name inside the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder: shows what a test left behind.
    std::set<std::string> Names() const;

private:
    std::string path_;
};

}  // namespace orvo
