// Walking a collection of dumps: the files named, and every .syx file under the folders named, without
// following links to folders; what cannot be walked is handed on as a skipped entry.
#pragma once

#include "folder_entries.h"
#include "safe_file.h"

#include <span>
#include <string>
#include <string_view>

namespace orvo {

// A dump file the walk found: one named on the command line may be a stream (a fifo, standard input),
// one found in a folder is read only when it is a regular file.
struct CollectionFile {
    std::string path;
    bool named = false;
    // For a file found in a folder: the folder, open while the file is handed on, and the file's name in it,
    // which is how it is read, however long its path.
    const OpenFolder* folder = nullptr;
    std::string name;
};

enum class SkipReason {
    FolderLink,  // a link to a folder, never followed
    FolderLoop,  // a folder inside itself (a bind mount, say): walked once already
    Special,     // a fifo, device or socket in a folder: never opened
    CannotRead,  // it, or the folder, cannot be looked at, opened or read: see errorNumber
};

struct SkippedEntry {
    std::string path;
    SkipReason reason = SkipReason::CannotRead;
    int errorNumber = 0;  // for CannotRead
};

// Whether a skipped entry means that some of the collection went unread: links and loops do not, as
// what they lead to is walked where it stands.
bool MeansUnread(SkipReason reason);

// The one-line reason of a skipped entry, without its path.
std::string DescribeSkip(const SkippedEntry& entry);

// What a walk hands on, in the order it meets them.
class CollectionSink {
public:
    virtual ~CollectionSink() = default;
    virtual void OnFile(const CollectionFile& file) = 0;
    virtual void OnSkipped(const SkippedEntry& entry) = 0;
};

// Whether a name found in a folder is that of a dump file: it ends in ".syx", in any letter case.
bool IsDumpFileName(std::string_view name);

// Walks paths in order: a file is handed on as it is, whatever its name; a folder is walked to any depth
// in the order the system lists each one, with at most kMaxOpenFolders folders open at once and memory
// in proportion to the depth.
inline constexpr std::size_t kMaxOpenFolders = 64;

void WalkCollection(std::span<const std::string> paths, CollectionSink& sink);

// The bytes of a file the walk found, read within the bound of the largest dump file.
[[nodiscard]] ReadResult ReadCollectionFile(const CollectionFile& file);

}  // namespace orvo
