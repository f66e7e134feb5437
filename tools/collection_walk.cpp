// Walking a collection of dumps: the files named, and every .syx file under the folders named, without
// following links to folders; what cannot be walked is handed on as a skipped entry.
#include "collection_walk.h"

#include "dump_file.h"
#include "folder_entries.h"
#include "tool_report.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace orvo {

namespace {

// Walks named paths depth first and hands each file or skipped entry to the sink as it is met.
// WalkOpen reads the names of one open folder, WalkEntry sorts each by kind, and WalkChild opens a
// subfolder and calls WalkOpen again. The identities of the folders on the current branch are kept
// in a stack, which is how a folder inside itself is noticed. Failures are reported to the sink
// and the walk goes on.
constexpr std::string_view kDumpSuffix = ".syx";

char Lower(char c)
{
    // Changes only A to Z, so the result does not depend on the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Adds name to the path of its folder, in place: a deep walk copies no path per level.
void AppendName(std::string& path, const std::string& name)
{
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
}

std::string ChildPath(std::string folder, const std::string& name)
{
    AppendName(folder, name);
    return folder;
}

struct IdentityHash {
    std::size_t operator()(const FolderIdentity& id) const
    {
        return std::hash<std::uint64_t>()(id.device * 0x9E3779B97F4A7C15u ^ id.inode);
    }
};

// A folder being walked: it and every folder above it, up to the one named.
struct Level {
    std::unique_ptr<OpenFolder> folder;
    std::size_t parentPathSize;  // the size of the walk's path before this folder's name was added
};

// Walks one named folder without recursion: the levels are a list, the path one string that grows and
// shrinks with them, and all but the deepest kMaxOpenFolders levels are parked.
class FolderWalk {
public:
    explicit FolderWalk(CollectionSink& sink) : sink_(sink) {}

    void WalkNamed(const std::string& path)
    {
        auto root = std::make_unique<OpenFolder>(path);
        if (root->error() != 0) return Skip(path, SkipReason::CannotRead, root->error());
        path_ = path;
        Enter(std::move(root), path_.size());
        while (!levels_.empty())
            Step();
    }

private:
    void Skip(const std::string& path, SkipReason reason, int errorNumber = 0)
    {
        sink_.OnSkipped(SkippedEntry{path, reason, errorNumber});
    }

    // Takes the next entry of the deepest folder, or leaves that folder at its end.
    void Step()
    {
        OpenFolder& folder = *levels_.back().folder;
        if (const std::optional<std::string> name = folder.NextName()) return WalkEntry(folder, *name);
        if (folder.error() != 0) Skip(path_, SkipReason::CannotRead, folder.error());
        Leave();
    }

    void WalkEntry(const OpenFolder& folder, const std::string& name)
    {
        const EntryInfo info = folder.Look(name);
        const bool dumpName = IsDumpFileName(name);
        switch (info.kind) {
        case EntryKind::Folder:
            return WalkChild(folder, name);
        case EntryKind::FolderLink:
            return Skip(ChildPath(path_, name), SkipReason::FolderLink);
        case EntryKind::File:
            if (dumpName) sink_.OnFile(CollectionFile{ChildPath(path_, name), false, &folder, name});
            return;
        case EntryKind::Special:
            if (dumpName) Skip(ChildPath(path_, name), SkipReason::Special);
            return;
        case EntryKind::Failed:
            if (dumpName) Skip(ChildPath(path_, name), SkipReason::CannotRead, info.errorNumber);
            return;
        }
    }

    void WalkChild(const OpenFolder& parent, const std::string& name)
    {
        auto child = std::make_unique<OpenFolder>(parent, name);
        const std::size_t parentPathSize = path_.size();
        AppendName(path_, name);
        if (child->error() != 0) {
            Skip(path_, SkipReason::CannotRead, child->error());
        } else if (ancestors_.contains(child->identity())) {
            Skip(path_, SkipReason::FolderLoop);
        } else {
            return Enter(std::move(child), parentPathSize);
        }
        path_.resize(parentPathSize);
    }

    void Enter(std::unique_ptr<OpenFolder> folder, std::size_t parentPathSize)
    {
        ancestors_.insert(folder->identity());
        levels_.push_back({std::move(folder), parentPathSize});
        if (levels_.size() - firstOpen_ > kMaxOpenFolders) levels_[firstOpen_++].folder->Park();
    }

    // Ends the deepest folder; the folder above reads on, opened again through this one if it was parked.
    void Leave()
    {
        const Level left = std::move(levels_.back());
        levels_.pop_back();
        ancestors_.erase(left.folder->identity());
        path_.resize(left.parentPathSize);
        if (levels_.empty() || !levels_.back().folder->parked()) return;
        levels_.back().folder->Resume(*left.folder);
        --firstOpen_;
    }

    CollectionSink& sink_;
    std::string path_;                                            // of the deepest folder
    std::vector<Level> levels_;                                   // from the folder named down to the deepest
    std::size_t firstOpen_ = 0;                                   // the levels above it are parked
    std::unordered_set<FolderIdentity, IdentityHash> ancestors_;  // of the deepest folder, itself included
};

}  // namespace

bool MeansUnread(SkipReason reason)
{
    return reason == SkipReason::Special || reason == SkipReason::CannotRead;
}

std::string DescribeSkip(const SkippedEntry& entry)
{
    switch (entry.reason) {
    case SkipReason::FolderLink:
        return "link to a folder; not followed";
    case SkipReason::FolderLoop:
        return "folder inside itself; walked once";
    case SkipReason::Special:
        return "not a regular file; skipped";
    case SkipReason::CannotRead:
        break;
    }
    return "cannot read: " + DescribeFileError(FileResultOf(entry.errorNumber));
}

bool IsDumpFileName(std::string_view name)
{
    // A name that is only ".syx" does not count, and a shorter one would make the subtraction
    // below wrap.
    if (name.size() <= kDumpSuffix.size()) return false;
    const std::string_view suffix = name.substr(name.size() - kDumpSuffix.size());
    return std::equal(suffix.begin(), suffix.end(), kDumpSuffix.begin(),
                      [](char a, char b) { return Lower(a) == b; });
}

void WalkCollection(std::span<const std::string> paths, CollectionSink& sink)
{
    for (const std::string& path : paths) {
        const EntryInfo info = LookAtPath(path);
        if (info.kind == EntryKind::Folder) {
            FolderWalk(sink).WalkNamed(path);
        } else if (info.kind == EntryKind::Failed) {
            sink.OnSkipped(SkippedEntry{path, SkipReason::CannotRead, info.errorNumber});
        } else {
            sink.OnFile(CollectionFile{path, true, nullptr, {}});
        }
    }
}

ReadResult ReadCollectionFile(const CollectionFile& file)
{
    const ReadPolicy policy{.streams = file.named};
    if (file.folder != nullptr) return file.folder->ReadEntry(file.name, kMaxDumpFileSize, policy);
    return ReadFileBounded(file.path, kMaxDumpFileSize, policy);
}

}  // namespace orvo
