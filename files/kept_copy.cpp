// Finding, removing and preparing kept copies, the same on every system: a file's copy is looked for under
// the one name of its identity in each place in order. The system calls are in posix/ and win32/.
#include "kept_copy.h"

#include "kept_copy_places.h"
#include "private_file.h"

#include <cerrno>

namespace orvo {

std::optional<KeptCopyFound> KeptCopyOf(const std::string& path)
{
    const std::optional<FileIdentity> identity = IdentityOfPath(path);
    if (!identity) return std::nullopt;
    const std::string name = KeptCopyName(*identity);
    for (const std::string& place : CopyPlaces()) {
        if (std::optional<KeptCopyFound> found = LeftCopyIn(place, name)) return found;
    }
    return std::nullopt;
}

void RemoveKeptCopiesOf(const FileIdentity& identity)
{
    const std::string name = KeptCopyName(identity);
    for (const std::string& place : CopyPlaces())
        RemoveLeftCopyIn(place, name);
}

int PrepareStateFolder()
{
    const std::string folder = KeptCopyFolder();
    if (folder.empty()) return ENOENT;
    return PrepareCopyPlace(folder);
}

}  // namespace orvo
