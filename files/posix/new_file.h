// The new file a save writes beside its target before it takes the target's place, and the removal of
// those that saves cut short left behind.
#pragma once

#include <string>

namespace orvo {

// While the new file has a name, it is "." + the target's name + kTemporaryMark + random letters, and
// its writer holds an advisory lock on it: a file of that name without a holder is a leftover.
inline constexpr char kTemporaryMark[] = ".orvo-tmp-";

// Removes the leftovers of the saver's own cut-short saves from folder: files named as above, owned by
// the saver, that no save holds. As far as it goes: what cannot be removed stays.
void RemoveLeftTemporaries(const std::string& folder);

// The new file beside the target until it takes the target's place. Unnamed where the system has such
// files, so that nothing is left if the save is cut short; else under a temporary name. A file that
// does not take the place is closed and its name removed.
class NewFile {
public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    // Opens the new file for reading and writing.
    int Open(const std::string& target);
    int fd() const { return fd_; }

    // Gives the complete file the target's name and flushes the folder where asked. An unnamed file is
    // linked to a missing target at once; over an existing one it is linked under a temporary name, then
    // renamed with nothing between.
    int Place(const std::string& target, bool replacing, bool flushFolder = true);
    // Whether the file has taken the target's place: nothing that fails after that is a refusal.
    bool placed() const { return placed_; }

    int Close();

private:
    int OpenNamed(const std::string& target);
    int LinkUnderTemporaryName(const std::string& target);

    int fd_ = -1;
    std::string name_;  // the file's name while it has one beside the target
    bool placed_ = false;
};

}  // namespace orvo
