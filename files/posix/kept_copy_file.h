// The copy of a file that one save in place on POSIX makes before the first byte changes.
#pragma once

#include "file_error.h"
#include "kept_copy_name.h"
#include "kept_copy_places.h"
#include "new_file.h"

#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace orvo {

// Made as a new file in the first place that takes it (the state folder, then the user's private folder
// under the shared folder), named only once it is whole and flushed, so that a copy found is always whole,
// and under the one name of the file's copy, so that it replaces an older one. It carries the old file's
// time of last write, and a lock while its save runs. Removed once the new bytes are whole on disk or the
// old ones are back; kept where neither is so.
class KeptCopy {
public:
    KeptCopy() = default;
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    // Copies the open file fd, whose state is old, into the first place that takes it; else returns the
    // first place's errno value, and refusals() says what each place answered. An empty file is not
    // copied: it has no path().
    int Make(int fd, const struct stat& old);
    // Writes the old bytes back into fd, cuts it to its old size and flushes it.
    int PutBack(int fd) const;
    void Remove();
    const std::string& path() const { return path_; }
    const std::vector<CopyRefusal>& refusals() const { return refusals_; }

private:
    int MakeIn(const std::string& folder, int fd, const struct stat& old);

    std::unique_ptr<NewFile> file_;
    off_t size_ = 0;
    std::string path_;
    std::vector<CopyRefusal> refusals_;
};

FileIdentity IdentityOf(const struct stat& st);

// The shared, sticky folder under which the user's private folder of copies is made: /var/tmp unless set
// otherwise (tests set a folder of their own).
void SetSharedCopyBase(const std::string& folder);

}  // namespace orvo
