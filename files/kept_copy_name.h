// The names of kept copies, the same on every system: the identity of the file a copy belongs to and
// ".orvo-copy", so that one look finds the copy of a file under any of its names.
#pragma once

#include <cstdint>
#include <string>

namespace orvo {

// What tells one file from every other: the device and the inode, or the volume serial number and the
// file index.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t index = 0;
};

// The name of the one copy kept of the file with that identity.
std::string KeptCopyName(const FileIdentity& identity);

}  // namespace orvo
