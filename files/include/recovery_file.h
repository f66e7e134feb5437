// The file in which one running editor keeps its unsaved work, and the finding of those that editors which
// stopped without saving left behind.
#pragma once

#include "file_error.h"
#include "file_lock.h"
#include "safe_file.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orvo {

// One editor's recovery file in the user's state folder. A lock file beside it is held for as long as the
// object lives, so that no other editor takes the file for a left one; a crash or a kill lets the lock go
// and leaves the file. Each write replaces the whole file and is flushed, so that the last whole state is
// on disk even after a power cut. The files are the user's alone (0600 in a folder checked as the place
// of kept copies is).
class RecoveryFile {
public:
    // A new one, under a name no other editor has; it is made by its first write.
    RecoveryFile();
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    [[nodiscard]] FileResult Write(std::span<const std::uint8_t> bytes);
    // At most limit bytes; a longer file is TooLarge.
    ReadResult Read(std::size_t limit) const;
    // Removes the file and its lock: nothing is left to offer.
    void Remove();

    const std::string& path() const { return m_path; }

private:
    friend std::vector<std::unique_ptr<RecoveryFile>> TakeLeftRecoveryFiles();
    RecoveryFile(std::string stem, std::unique_ptr<FileLock> lock);
    FileResult Begin();

    std::string m_path;      // the recovery file
    std::string m_lockPath;  // the file whose lock says that its editor runs
    std::unique_ptr<FileLock> m_lock;
};

// The recovery files whose editors no longer run, each now held by the caller, so that an editor started
// at the same time does not offer it too. A lock file left without its recovery file (an editor that
// stopped before its first change was written) is removed.
std::vector<std::unique_ptr<RecoveryFile>> TakeLeftRecoveryFiles();

}  // namespace orvo
