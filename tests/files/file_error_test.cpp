// Tests of the errno table: every failure a file operation reports is grouped by what the user can do.
#include "file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace orvo {

namespace {

struct ErrnoCase {
    const char* name;
    int errorNumber;
    FileError error;
};

// clang-format off
constexpr ErrnoCase kErrnoCases[] = {
    {"NoEntry",            ENOENT,       FileError::NotFound},
    {"FolderMissing",      ENOTDIR,      FileError::NotFound},
    {"Permission",         EACCES,       FileError::AccessDenied},
    {"NotPermitted",       EPERM,        FileError::AccessDenied},
    {"ReadOnlyFileSystem", EROFS,        FileError::AccessDenied},
    // A program file that is running cannot be written: it is in use, as the message says.
    {"ProgramFileInUse",   ETXTBSY,      FileError::AccessDenied},
    {"NoSpace",            ENOSPC,       FileError::DiskFull},
#ifdef EDQUOT  // no quotas in the Windows C runtime
    {"QuotaExceeded",      EDQUOT,       FileError::DiskFull},
#endif
    {"FileSizeLimit",      EFBIG,        FileError::DiskFull},
    {"NameTooLong",        ENAMETOOLONG, FileError::BadName},
    // A name the file system does not allow, or one that is not in its encoding.
    {"InvalidName",        EINVAL,       FileError::BadName},
    {"NameNotInEncoding",  EILSEQ,       FileError::BadName},
    {"IsAFolder",          EISDIR,       FileError::BadName},
    {"LinkLoop",           ELOOP,        FileError::BadName},
    {"InputOutput",        EIO,          FileError::Other},
    {"NoDevice",           ENXIO,        FileError::Other},
};
// clang-format on

class FileErrorOfTest : public testing::TestWithParam<ErrnoCase> {};

TEST_P(FileErrorOfTest, GroupsSystemErrorsByWhatTheUserCanDo)
{
    EXPECT_EQ(FileErrorOf(GetParam().errorNumber), GetParam().error);
    EXPECT_EQ(FileResultOf(GetParam().errorNumber).errorNumber, GetParam().errorNumber);
    EXPECT_FALSE(FileResultOf(GetParam().errorNumber).ok());
}

INSTANTIATE_TEST_SUITE_P(Errors, FileErrorOfTest, testing::ValuesIn(kErrnoCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FileErrorOf, NoErrorIsNone)
{
    EXPECT_EQ(FileErrorOf(0), FileError::None);
    EXPECT_TRUE(FileResultOf(0).ok());
}

}  // namespace

}  // namespace orvo
