// Tests of the Windows branch of the file code: names the system refuses, files held open or read-only,
// what a replaced file keeps, saves in place with their kept copy, streams, long paths, the lock and file
// identity.
#include "file_lock.h"
#include "kept_copy.h"
#include "process_setup.h"
#include "safe_file.h"
#include "same_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace orvo {

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kOld = {'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'};
const Bytes kNew = {'n', 'e', 'w'};

std::wstring Wide(const std::string& path)
{
    const int size = static_cast<int>(path.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, path.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), size, wide.data(), static_cast<int>(wide.size()));
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return L"\\\\?\\" + wide;  // the temporary folder's path is absolute
}

// A handle of the test's own, opened past the code under test.
class RawHandle {
public:
    RawHandle(const std::string& path, DWORD access, DWORD sharing)
        : handle_(CreateFileW(Wide(path).c_str(), access, sharing, nullptr, OPEN_EXISTING, 0, nullptr))
    {
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << "cannot open " << path;
    }
    ~RawHandle() { CloseHandle(handle_); }
    RawHandle(const RawHandle&) = delete;
    RawHandle& operator=(const RawHandle&) = delete;

private:
    HANDLE handle_;
};

Bytes Read(const std::string& path)
{
    ReadResult result = ReadFileBounded(path, 1 << 20);
    EXPECT_EQ(result.status, ReadStatus::Ok) << path;
    return result.bytes;
}

void Write(const std::string& path, const Bytes& bytes)
{
    ASSERT_TRUE(WriteFileSafely(path, bytes).ok()) << path;
}

// The user's local application data in a folder of the test's own while it lives; empty makes it unset.
class StateFolder {
public:
    explicit StateFolder(const std::string& value) : previous_(Variable())
    {
        SetEnvironmentVariableW(kName, value.empty() ? nullptr : WideOf(value).c_str());
    }
    ~StateFolder() { SetEnvironmentVariableW(kName, previous_.empty() ? nullptr : previous_.c_str()); }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

private:
    static constexpr wchar_t kName[] = L"LOCALAPPDATA";
    static std::wstring WideOf(const std::string& text) { return std::filesystem::u8path(text).wstring(); }
    static std::wstring Variable()
    {
        std::wstring value(MAX_PATH, L'\0');
        value.resize(GetEnvironmentVariableW(kName, value.data(), MAX_PATH));
        return value;
    }
    std::wstring previous_;
};

std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder)))
        names.insert(entry.path().filename().string());
    return names;
}

DWORD AttributesOf(const std::string& path)
{
    return GetFileAttributesW(Wide(path).c_str());
}

// clang-format off
const char* const kRefusedNames[] = {
    "CON", "con.syx", "NUL", "nul.txt", "AUX", "Aux.syx", "PRN", "prn.a.b",
    "COM1", "com9.syx", "LPT1", "lpt9.syx", "COM0", "lpt0.syx",
    "COM\xC2\xB9", "lpt\xC2\xB2.syx", "Com\xC2\xB3",  // the superscript digits name the same devices
    "CONIN$", "conout$.txt",                            // the console's input and output
    "COM1 .syx",  // blanks before the extension still name the device
    "a<b", "a>b", "a:b", "a\"b", "a|b", "a?b", "a*b", "tab\there",
    "trailing.", "trailing ",  // the system would drop the dot or blank and write another file
};
// Near the reserved names but free to use.
const char* const kFreeNames[] = {"CONSOLE", "COM10", "LPT10", "NULL.syx", "con-1.syx", ".hidden",
                                  "CONIN", "CONOUT$1", "COM\xC2\xB9\xC2\xB9", "COM\xC2\xB4"};
// clang-format on

class RefusedNameTest : public testing::TestWithParam<const char*> {};

TEST_P(RefusedNameTest, IsABadNameForSavingAndReadingAndLeavesNothing)
{
    const TempFolder folder;
    const std::string path = folder.File(GetParam());
    EXPECT_EQ(WriteFileSafely(path, kNew).error, FileError::BadName);
    const ReadResult read = ReadFileBounded(path, 100);
    EXPECT_EQ(read.status, ReadStatus::Failed);
    EXPECT_EQ(read.file.error, FileError::BadName);
    EXPECT_TRUE(folder.Names().empty());
}

// A refused name in a folder of the path is as bad as in the file's own name.
TEST(RefusedName, InAFolderOfThePathIsABadName)
{
    const TempFolder folder;
    EXPECT_EQ(WriteFileSafely(folder.File("NUL/dump.syx"), kNew).error, FileError::BadName);
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest, testing::ValuesIn(kRefusedNames));

class FreeNameTest : public testing::TestWithParam<const char*> {};

TEST_P(FreeNameTest, IsSavedAndReadBack)
{
    const TempFolder folder;
    Write(folder.File(GetParam()), kNew);
    EXPECT_EQ(Read(folder.File(GetParam())), kNew);
    EXPECT_EQ(folder.Names(), std::set<std::string>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Names, FreeNameTest, testing::ValuesIn(kFreeNames));

TEST(SafeSave, OfANewFileLeavesOnlyThatFile)
{
    const TempFolder folder;
    Write(folder.File("new.syx"), kNew);
    EXPECT_EQ(Read(folder.File("new.syx")), kNew);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"new.syx"});
}

TEST(SafeSave, TakesAUtf8NameToTheSystemAsItIs)
{
    const TempFolder folder;
    const std::string name = "Pr\xC3\xBC"
                             "fung \xE2\x9C\x93.syx";  // "Prüfung ✓.syx"
    Write(folder.File(name), kNew);
    EXPECT_NE(AttributesOf(folder.File(name)), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(Read(folder.File(name)), kNew);
}

TEST(SafeSave, ReplacesAFileThatKeepsItsAttributesAndNoTemporaryName)
{
    const TempFolder folder;
    const std::string path = folder.File("dump.syx");
    Write(path, kOld);
    ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_NE(AttributesOf(path) & FILE_ATTRIBUTE_HIDDEN, 0U) << "the file system keeps no hidden attribute";
    Write(path, kNew);
    EXPECT_EQ(Read(path), kNew);
    EXPECT_NE(AttributesOf(path) & FILE_ATTRIBUTE_HIDDEN, 0U);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dump.syx"});
}

TEST(SafeSave, RefusesAReadOnlyFileAndLeavesItAsItWas)
{
    const TempFolder folder;
    const std::string path = folder.File("dump.syx");
    Write(path, kOld);
    ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(WriteFileSafely(path, kNew).error, FileError::AccessDenied);
    EXPECT_EQ(Read(path), kOld);
    SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
}

// Another program holding the file with no sharing at all: saving and reading are refused as access,
// which the user is told means the file is opened by someone else, and the old bytes stay.
TEST(SafeSave, RefusesAFileHeldOpenWithNoSharingAndKeepsItsBytes)
{
    const TempFolder folder;
    const std::string path = folder.File("dump.syx");
    Write(path, kOld);
    {
        const RawHandle held(path, GENERIC_READ | GENERIC_WRITE, 0);
        EXPECT_EQ(WriteFileSafely(path, kNew).error, FileError::AccessDenied);
        const ReadResult read = ReadFileBounded(path, 100);
        EXPECT_EQ(read.status, ReadStatus::Failed);
        EXPECT_EQ(read.file.error, FileError::AccessDenied);
    }
    EXPECT_EQ(Read(path), kOld);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dump.syx"});
}

// A program that shares writing but not deleting keeps the file from being replaced: it is written in
// place instead.
TEST(SafeSave, WritesInPlaceWhereTheFileMayBeWrittenButNotReplaced)
{
    const TempFolder folder;
    const std::string path = folder.File("dump.syx");
    Write(path, kOld);
    {
        const RawHandle held(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(WriteFileSafely(path, kNew).ok());
    }
    EXPECT_EQ(Read(path), kNew);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"dump.syx"});
}

// A replace would part the names of a file with hard links; the file is written in place, under both.
TEST(SafeSave, WritesAFileWithHardLinksInPlace)
{
    const TempFolder folder;
    const std::string path = folder.File("dump.syx");
    const std::string link = folder.File("link.syx");
    Write(path, kOld);
    ASSERT_TRUE(CreateHardLinkW(Wide(link).c_str(), Wide(path).c_str(), nullptr));
    Write(path, kNew);
    EXPECT_EQ(Read(link), kNew);
    EXPECT_TRUE(IsSameFile(path, link));
}

// Names whose UTF-8 is longer than the part a temporary name repeats: the cut keeps whole characters.
TEST(SafeSave, SavesNamesOfMoreThan200BytesOfUtf8)
{
    const TempFolder folder;
    const std::pair<std::string_view, int> pieces[] = {
        {"\xE6\xBC\xA2", 67},      // CJK: 201 bytes, the first name that failed
        {"\xF0\x9F\x8E\xB9", 55},  // emoji, in surrogate pairs on Windows
        {"Cr\xC3\xA8me ", 30},     // accents
    };
    for (const auto& [piece, times] : pieces) {
        std::string name;
        for (int i = 0; i < times; ++i)
            name += piece;
        const std::string path = folder.File(name + ".syx");
        Write(path, kOld);
        Write(path, kNew);
        EXPECT_EQ(Read(path), kNew) << name;
    }
    EXPECT_EQ(folder.Names().size(), std::size(pieces));  // no temporary left beside them
}

TEST(SafeSave, SavesAndReadsAPathBeyond260Characters)
{
    const TempFolder folder;
    std::string path = folder.Path();
    const std::string part(60, 'f');
    for (int depth = 0; depth < 5; ++depth) {
        path += "/" + part;
        ASSERT_TRUE(CreateDirectoryW(Wide(path).c_str(), nullptr)) << path;
    }
    path += "/dump.syx";
    ASSERT_GT(path.size(), static_cast<std::size_t>(MAX_PATH));
    Write(path, kOld);
    Write(path, kNew);
    EXPECT_EQ(Read(path), kNew);
    EXPECT_TRUE(ProbeRegularFile(path).ok());
}

TEST(BoundedRead, CallsAFolderABadNameAndAMissingFileNotFound)
{
    const TempFolder folder;
    EXPECT_EQ(ReadFileBounded(folder.Path(), 100).file.error, FileError::BadName);
    EXPECT_EQ(ProbeRegularFile(folder.Path()).error, FileError::BadName);
    EXPECT_EQ(ReadFileBounded(folder.File("missing.syx"), 100).file.error, FileError::NotFound);
}

// A file that another program holds open without sharing cannot be read: the look before the read says so
// with the reader's own cause, so that the user hears why (not that the file has the wrong format).
TEST(BoundedRead, CallsAFileHeldOpenWithoutSharingDeniedBeforeAndWhenReading)
{
    const TempFolder folder;
    const std::string path = folder.File("held.syx");
    Write(path, kOld);
    const HANDLE held = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ProbeRegularFile(path).error, FileError::AccessDenied);
    EXPECT_EQ(ReadFileBounded(path, 100).file.error, FileError::AccessDenied);
    CloseHandle(held);
    EXPECT_TRUE(ProbeRegularFile(path).ok());
}

TEST(BoundedRead, RefusesTheConsoleDeviceUnlessStreamsAreTaken)
{
    EXPECT_EQ(ReadFileBounded("\\\\.\\NUL", 100).status, ReadStatus::NotRegular);
    EXPECT_EQ(ProbeRegularFile("\\\\.\\NUL").error, FileError::NotAFile);
}

TEST(FileLock, MakesASecondLockerWaitButNotReadersOrTheSave)
{
    const TempFolder folder;
    const std::string path = folder.File("dump.syx");
    Write(path, kOld);
    const FileLock first(path, std::chrono::milliseconds(100));
    ASSERT_EQ(first.error(), 0);
    EXPECT_EQ(Read(path), kOld);
    Write(path, kNew);
    // The save replaced the file: a second locker locks the new one, which nobody holds.
    const FileLock second(path, std::chrono::milliseconds(50));
    EXPECT_EQ(second.error(), 0);
    const FileLock third(path, std::chrono::milliseconds(50));
    EXPECT_EQ(third.error(), ETIMEDOUT);
}

TEST(SameFile, KnowsOneFileUnderOtherSpellingsAndTellsTwoApart)
{
    const TempFolder folder;
    const std::string path = folder.File("dump.syx");
    Write(path, kOld);
    Write(folder.File("other.syx"), kOld);
    std::string backslashed = path;
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    EXPECT_TRUE(IsSameFile(path, backslashed));
    EXPECT_TRUE(IsSameFile(path, folder.File("DUMP.SYX")));
    EXPECT_FALSE(IsSameFile(path, folder.File("other.syx")));
    EXPECT_FALSE(IsSameFile(path, folder.File("missing.syx")));
}

TEST(KeptCopyFolder, IsTheProgramsFolderInTheLocalApplicationData)
{
    const TempFolder state;
    const StateFolder local(state.Path());
    EXPECT_EQ(KeptCopyFolder(), state.Path() + "\\orvo");
    const StateFolder relative("relative\\folder");
    EXPECT_EQ(KeptCopyFolder(), "");
}

// A save in place keeps a copy of the old file in the state folder until the new bytes are on disk, and
// leaves nothing there when it succeeds; the folder is made where it is missing.
TEST(InPlace, LeavesNoCopyBehindWhenTheSaveSucceeds)
{
    const TempFolder folder;
    const TempFolder state;
    const StateFolder local(state.File("deeper"));
    const std::string path = folder.File("dump.syx");
    Write(path, kOld);
    ASSERT_TRUE(CreateHardLinkW(Wide(folder.File("link.syx")).c_str(), Wide(path).c_str(), nullptr));
    Write(path, kNew);
    EXPECT_EQ(Read(path), kNew);
    EXPECT_TRUE(NamesIn(state.File("deeper/orvo")).empty());
    EXPECT_FALSE(KeptCopyOf(path).has_value());
}

// Without a state folder no copy can be kept: the save in place is refused and the old bytes stay.
TEST(InPlace, IsRefusedWithoutAStateFolder)
{
    const TempFolder folder;
    const StateFolder unset("");
    const std::string path = folder.File("dump.syx");
    Write(path, kOld);
    ASSERT_TRUE(CreateHardLinkW(Wide(folder.File("link.syx")).c_str(), Wide(path).c_str(), nullptr));
    EXPECT_EQ(WriteFileSafely(path, kNew).error, FileError::NotFound);
    EXPECT_EQ(Read(path), kOld);
}

TEST(KeptCopyOf, FindsTheCopyOfTheFileUnderAnyName)
{
    const TempFolder folder;
    const TempFolder state;
    const StateFolder local(state.Path());
    const std::string path = folder.File("dump.syx");
    Write(path, kOld);
    Write(folder.File("other.syx"), kOld);
    ASSERT_TRUE(CreateHardLinkW(Wide(folder.File("twin.syx")).c_str(), Wide(path).c_str(), nullptr));
    EXPECT_FALSE(KeptCopyOf(path).has_value());
    BY_HANDLE_FILE_INFORMATION info{};
    {
        const HANDLE file = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(GetFileInformationByHandle(file, &info));
        CloseHandle(file);
    }
    const std::uint64_t index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32U) | info.nFileIndexLow;
    const std::string copy = KeptCopyFolder() + "\\" + std::to_string(info.dwVolumeSerialNumber) + "-" +
                             std::to_string(index) + ".orvo-copy";
    ASSERT_TRUE(CreateDirectoryW(Wide(KeptCopyFolder()).c_str(), nullptr));
    Write(copy, kOld);
    ASSERT_TRUE(KeptCopyOf(path).has_value());
    EXPECT_EQ(KeptCopyOf(path)->path, copy);
    ASSERT_TRUE(KeptCopyOf(folder.File("twin.syx")).has_value());
    EXPECT_EQ(KeptCopyOf(folder.File("twin.syx"))->path, copy);
    EXPECT_FALSE(KeptCopyOf(folder.File("other.syx")).has_value());
    EXPECT_FALSE(KeptCopyOf(folder.File("missing.syx")).has_value());
}

// Text may go to the null device, under its bare name too; a dump goes to regular files only.
TEST(Streams, TheNullDeviceTakesTextButNoDump)
{
    for (const char* name : {"NUL", "nul", "\\\\.\\NUL"}) {
        EXPECT_TRUE(WriteFileSafely(name, kNew, Destination::FileOrStream).ok()) << name;
        EXPECT_EQ(WriteFileSafely(name, kNew, Destination::FileOnly).error, FileError::NotAFile) << name;
    }
}

// A named pipe with a server that reads: text goes through it whole; a dump is refused without taking
// the pipe's instance.
TEST(Streams, ANamedPipeTakesTextButNoDump)
{
    const std::string name = "\\\\.\\pipe\\orvo-test-" + std::to_string(GetCurrentProcessId());
    const std::wstring wide(name.begin(), name.end());
    const HANDLE server = CreateNamedPipeW(wide.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                           4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WriteFileSafely(name, kNew, Destination::FileOnly).error, FileError::NotAFile);
    ASSERT_TRUE(WriteFileSafely(name, kNew, Destination::FileOrStream).ok());
    Bytes got(kNew.size() + 1);
    DWORD count = 0;
    ASSERT_TRUE(ReadFile(server, got.data(), static_cast<DWORD>(got.size()), &count, nullptr));
    got.resize(count);
    EXPECT_EQ(got, kNew);
    CloseHandle(server);
}

TEST(Streams, AFolderIsNoPlaceForText)
{
    const TempFolder folder;
    EXPECT_EQ(WriteFileSafely(folder.Path(), kNew, Destination::FileOrStream).error, FileError::BadName);
}

// Two saves onto one file take turns: one that cannot have the lock in time fails and changes nothing.
TEST(FileLock, KeepsALockedSaveWaitingAndFailsItWhenTheWaitRunsOut)
{
    const TempFolder folder;
    const std::string path = folder.File("dump.syx");
    Write(path, kOld);
    {
        const FileLock held(path, std::chrono::milliseconds(100));
        ASSERT_EQ(held.error(), 0);
        const FileResult late = WriteFileLocked(path, kNew, std::chrono::milliseconds(50));
        EXPECT_EQ(late.errorNumber, ETIMEDOUT);
        EXPECT_EQ(Read(path), kOld);
    }
    EXPECT_TRUE(WriteFileLocked(path, kNew, std::chrono::milliseconds(50)).ok());
    EXPECT_EQ(Read(path), kNew);
    EXPECT_TRUE(WriteFileLocked(folder.File("new.syx"), kNew, std::chrono::milliseconds(50)).ok());
}

// A stamp tells a file rewritten, grown or replaced from the one that was looked at; a file that is gone has
// none.
TEST(FileStampOnWindows, ChangesWithTheWriteTimeTheSizeAndTheFile)
{
    const TempFolder folder;
    const std::string path = folder.File("dump.syx");
    Write(path, kOld);
    const std::optional<FileStamp> first = StampOfFile(path);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(StampOfFile(path), first);
    {
        // One tick (100 ns) later, the bytes and the file the same.
        const HANDLE file = CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        FILETIME written{};
        ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
        ULARGE_INTEGER ticks{};
        ticks.LowPart = written.dwLowDateTime;
        ticks.HighPart = written.dwHighDateTime;
        ++ticks.QuadPart;
        written.dwLowDateTime = ticks.LowPart;
        written.dwHighDateTime = ticks.HighPart;
        EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
        CloseHandle(file);
    }
    const std::optional<FileStamp> later = StampOfFile(path);
    ASSERT_TRUE(later.has_value());
    EXPECT_NE(*later, *first);
    EXPECT_EQ(later->inode, first->inode);
    Write(path, kNew);  // a new file put in the old one's place
    const std::optional<FileStamp> replaced = StampOfFile(path);
    ASSERT_TRUE(replaced.has_value());
    EXPECT_NE(replaced->size, first->size);
    EXPECT_FALSE(StampOfFile(folder.File("gone.syx")).has_value());
}

// Text to a console shows the characters its UTF-8 spells ("Cr\u00E8me 1", not "Cr\u251C\u00BFme 1" in the
// console's code page), also when a character is cut between two writes; to a pipe, as under ctest, the
// stream is the standard one, which writes the bytes as they are.
TEST(ConsoleText, ShowsTheCharactersOfItsUtf8AndPipesTakeTheBytes)
{
    EXPECT_EQ(&TextOutput(std::cout), &std::cout);
    EXPECT_EQ(&TextOutput(std::cerr), &std::cerr);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    // Wine leaves the standard handles that a Unix parent gave where they were: the console's screen is
    // made standard output here.
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    DWORD mode = 0;
    if (!GetConsoleMode(console, &mode)) {
        CloseHandle(console);
        FreeConsole();
        GTEST_SKIP() << "this system gives the test no console screen to read back";
    }
    SetStdHandle(STD_OUTPUT_HANDLE, console);
    std::ostream& text = TextOutput(std::cout);
    EXPECT_NE(&text, &std::cout);
    text << "Cr\xC3";
    text << "\xA8me 1" << '!';
    EXPECT_TRUE(text.good());
    std::wstring shown(8, L' ');
    DWORD read = 0;
    EXPECT_TRUE(ReadConsoleOutputCharacterW(console, shown.data(), 8, COORD{0, 0}, &read));
    EXPECT_EQ(shown, L"Cr\u00E8me 1!");
    CloseHandle(console);
    FreeConsole();
    SetStdHandle(STD_OUTPUT_HANDLE, output);
}

}  // namespace

}  // namespace orvo
