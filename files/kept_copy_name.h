// The names of kept copies, the same on every system: the file's name, its identity, random letters and
// ".orvo-copy", so that a copy is found by the identity of the file it belongs to under any of its names.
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

// A new copy's name for the file named fileName.
std::string KeptCopyName(const std::string& fileName, const FileIdentity& identity);

// Whether name is a copy's name of the file with that identity.
bool IsKeptCopyOf(const std::string& name, const FileIdentity& identity);

}  // namespace orvo
