// Walking a collection of dumps: the files named, and every .syx file under the folders named, without
// following links to folders; what cannot be walked is handed on as a skipped entry.
#include "collection_walk.h"

#include "dump_file.h"
#include "folder_entries.h"
#include "tool_report.h"

#include <algorithm>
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

std::string ChildPath(const std::string& folder, const std::string& name)
{
    // A folder named as "dumps/" gives "dumps/a.syx", without a doubled slash, and the root "/"
    // gives "/a.syx".
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

class FolderWalk {
public:
    explicit FolderWalk(CollectionSink& sink) : sink_(sink) {}

    void WalkNamed(const std::string& path)
    {
        OpenFolder folder(path);
        if (folder.error() != 0) return Skip(path, SkipReason::CannotRead, folder.error());
        WalkOpen(folder, path);
    }

private:
    void Skip(const std::string& path, SkipReason reason, int errorNumber = 0)
    {
        sink_.OnSkipped(SkippedEntry{path, reason, errorNumber});
    }

    // Walks an open folder whose identity is not yet among the folders being walked.
    void WalkOpen(OpenFolder& folder, const std::string& path)
    {
        // Pushed before the entries are read, so that a child which is this very folder is caught.
        // The pop at the end lets the same folder be walked again on another branch.
        ancestors_.push_back(folder.identity());
        while (const std::optional<std::string> name = folder.NextName())
            WalkEntry(folder, path, *name);
        // The names also end when reading fails, so only the error tells a full listing from a
        // broken one. Entries handed on before the failure stand.
        if (folder.error() != 0) Skip(path, SkipReason::CannotRead, folder.error());
        ancestors_.pop_back();
    }

    void WalkEntry(OpenFolder& folder, const std::string& path, const std::string& name)
    {
        const EntryInfo info = folder.Look(name);
        // The name matters only for what is not a folder: folders and links to them are dealt with
        // under any name, while other entries without the suffix are passed over silently.
        const bool dumpName = IsDumpFileName(name);
        switch (info.kind) {
        case EntryKind::Folder:
            return WalkChild(folder, ChildPath(path, name), name);
        case EntryKind::FolderLink:
            return Skip(ChildPath(path, name), SkipReason::FolderLink);
        case EntryKind::File:
            if (dumpName) sink_.OnFile(CollectionFile{ChildPath(path, name), false});
            return;
        case EntryKind::Special:
            if (dumpName) Skip(ChildPath(path, name), SkipReason::Special);
            return;
        case EntryKind::Failed:
            if (dumpName) Skip(ChildPath(path, name), SkipReason::CannotRead, info.errorNumber);
            return;
        }
    }

    void WalkChild(const OpenFolder& parent, const std::string& path, const std::string& name)
    {
        // Opened by name from the open parent; the joined path serves only for reports and for the
        // paths handed on.
        OpenFolder child(parent, name);
        if (child.error() != 0) return Skip(path, SkipReason::CannotRead, child.error());
        // Compares identities, not paths, since each turn of a loop would give a new, longer path
        // and the walk would not end.
        if (std::find(ancestors_.begin(), ancestors_.end(), child.identity()) != ancestors_.end())
            return Skip(path, SkipReason::FolderLoop);
        WalkOpen(child, path);
    }

    CollectionSink& sink_;
    std::vector<FolderIdentity> ancestors_;  // the folders open above the one being walked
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
            // Each named folder gets a fresh walk with an empty stack, so a folder named twice is
            // walked twice.
            FolderWalk(sink).WalkNamed(path);
        } else if (info.kind == EntryKind::Failed) {
            sink.OnSkipped(SkippedEntry{path, SkipReason::CannotRead, info.errorNumber});
        } else {
            sink.OnFile(CollectionFile{path, true});
        }
    }
}

ReadResult ReadCollectionFile(const CollectionFile& file)
{
    // Streams are allowed only for a file named directly, so a fifo that took a found file's place
    // after the walk is not read as one.
    return ReadFileBounded(file.path, kMaxDumpFileSize, ReadPolicy{.streams = file.named});
}

}  // namespace orvo
