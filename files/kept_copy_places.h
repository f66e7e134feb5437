// The places of kept copies and what each system does in one of them: files/kept_copy.cpp finds, removes
// and prepares a file's copy through these, in the same order on every system.
#pragma once

#include "kept_copy.h"
#include "kept_copy_name.h"

#include <optional>
#include <string>
#include <vector>

namespace orvo {

// The places of copies, in the order they are tried: the state folder (KeptCopyFolder()) where one is
// set; on POSIX then the user's private folder under the shared one.
std::vector<std::string> CopyPlaces();

// The identity of the file at path, its links followed; none where it cannot be looked at.
std::optional<FileIdentity> IdentityOfPath(const std::string& path);

// The copy under name in place, when it counts as one a save left (KeptCopyOf says which do).
std::optional<KeptCopyFound> LeftCopyIn(const std::string& place, const std::string& name);

// Removes the copy under name in place, when it counts as one a save left.
void RemoveLeftCopyIn(const std::string& place, const std::string& name);

// Makes the place where it is missing and checks it as a place of copies is checked (PrepareStateFolder).
int PrepareCopyPlace(const std::string& place);

// Removes the copies left of the file with that identity, once a save of it has ended whole: of no more
// use, and a later file that the system gives the same identity must not be offered one.
void RemoveKeptCopiesOf(const FileIdentity& identity);

}  // namespace orvo
