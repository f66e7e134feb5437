// The errno values a file operation fails with and what each tells the user, as one table of cases for every
// rule that turns an errno value into a message, so that the model's writer and the framework agree.
#pragma once

#include <cerrno>

namespace orvo {

// What the user is told, in the words of the messages: the file is not there, may not be touched, does not
// fit, cannot stand under its name, or something else went wrong. The model words a bad name by the
// system's own text, so it counts as Other there.
enum class ErrnoMeaning { NotFound, AccessDenied, DiskFull, BadName, Other };

struct ErrnoCase {
    const char* name;
    int errorNumber;
    ErrnoMeaning meaning;
};

// clang-format off
inline constexpr ErrnoCase kErrnoCases[] = {
    {"NoEntry",            ENOENT,       ErrnoMeaning::NotFound},
    {"FolderMissing",      ENOTDIR,      ErrnoMeaning::NotFound},
    {"Permission",         EACCES,       ErrnoMeaning::AccessDenied},
    {"NotPermitted",       EPERM,        ErrnoMeaning::AccessDenied},
    {"ReadOnlyFileSystem", EROFS,        ErrnoMeaning::AccessDenied},
    // A program file that is running cannot be written: it is in use, as the message says.
    {"ProgramFileInUse",   ETXTBSY,      ErrnoMeaning::AccessDenied},
    {"NoSpace",            ENOSPC,       ErrnoMeaning::DiskFull},
    {"QuotaExceeded",      EDQUOT,       ErrnoMeaning::DiskFull},
    {"FileSizeLimit",      EFBIG,        ErrnoMeaning::DiskFull},
    {"NameTooLong",        ENAMETOOLONG, ErrnoMeaning::BadName},
    // A name the file system does not allow, or one that is not in its encoding.
    {"InvalidName",        EINVAL,       ErrnoMeaning::BadName},
    {"NameNotInEncoding",  EILSEQ,       ErrnoMeaning::BadName},
    {"IsAFolder",          EISDIR,       ErrnoMeaning::BadName},
    {"LinkLoop",           ELOOP,        ErrnoMeaning::BadName},
    {"InputOutput",        EIO,          ErrnoMeaning::Other},
    {"NoDevice",           ENXIO,        ErrnoMeaning::Other},
};
// clang-format on

}  // namespace orvo
