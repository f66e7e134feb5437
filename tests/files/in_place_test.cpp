// Tests of saves written in place (a file with a second hard link): a kill at any moment leaves the old
// file, the new one, or a whole copy of the old one; where copies go, when they are found and removed,
// and the lock that only writers hold.
#include "file_lock.h"
#include "file_test_support.h"
#include "kept_copy.h"
#include "kept_copy_file.h"
#include "safe_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

namespace fs = std::filesystem;

constexpr char kCopySuffix[] = ".orvo-copy";
constexpr uid_t kNobody = 65534;  // a user whom permissions bind, whose home does not exist
constexpr uid_t kOtherUser = 65533;
constexpr int kCannotDrop = 3;
constexpr std::chrono::milliseconds kNoWait{0};
constexpr std::chrono::milliseconds kShortWait{2000};

long gEntriesRead = 0;  // the folder entries this process has read, through readdir()

}  // namespace

}  // namespace orvo

// Every folder entry the process reads is counted, so that a test can tell a lookup from a folder walk.
extern "C" dirent* readdir(DIR* folder)
{
    static const auto real = reinterpret_cast<dirent* (*)(DIR*)>(dlsym(RTLD_NEXT, "readdir"));
    ++orvo::gEntriesRead;
    return real(folder);
}

namespace orvo {

namespace {

// The name of the copy of the file at path in folder.
std::string CopyPathIn(const std::string& folder, const std::string& path)
{
    const struct stat st = StatOf(path);
    return folder + "/" + std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino) + kCopySuffix;
}

// A file of bytes with a second name beside it, so that a save writes it in place.
void MakeLinkedFile(const TempFolder& folder, const Bytes& bytes)
{
    WriteBytes(folder.File("dump.syx"), bytes, 0666);
    ASSERT_EQ(link(folder.File("dump.syx").c_str(), folder.File("twin.syx").c_str()), 0);
}

// Runs step in a child process as user (root stays root), with HOME and XDG_STATE_HOME set as given
// (nullptr: unset) and copies' shared place under base.
int RunAs(uid_t user, const char* home, const char* state, const std::string& base,
          const std::function<int()>& step)
{
    return RunInChild([&] {
        if (user != 0 && (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0))
            return kCannotDrop;
        for (const auto& [name, value] : {std::pair{"HOME", home}, std::pair{"XDG_STATE_HOME", state}}) {
            if (value == nullptr)
                unsetenv(name);
            else
                setenv(name, value, 1);
        }
        SetSharedCopyBase(base);
        return step();
    });
}

// The folder a copy's path names.
std::string FolderOfCopy(const std::string& copy)
{
    return fs::path(copy).parent_path().string();
}

// Points XDG_STATE_HOME at a folder of the test's own for its length.
class PrivateStateFolder {
public:
    PrivateStateFolder()
    {
        if (const char* saved = std::getenv("XDG_STATE_HOME")) saved_ = saved;
        setenv("XDG_STATE_HOME", folder_.Path().c_str(), 1);
    }
    ~PrivateStateFolder()
    {
        if (saved_.empty())
            unsetenv("XDG_STATE_HOME");
        else
            setenv("XDG_STATE_HOME", saved_.c_str(), 1);
    }
    PrivateStateFolder(const PrivateStateFolder&) = delete;
    PrivateStateFolder& operator=(const PrivateStateFolder&) = delete;

    // The copies in the program's state folder.
    std::vector<std::string> Copies() const
    {
        std::vector<std::string> copies;
        const std::string copiesFolder = folder_.File("orvo");
        if (!fs::exists(copiesFolder)) return copies;
        for (const auto& entry : fs::directory_iterator(copiesFolder))
            copies.push_back(entry.path().string());
        return copies;
    }

private:
    TempFolder folder_;
    std::string saved_;
};

// Saves in a child process and kills it delay after its save began; true when the kill came before the
// save ended.
bool SaveKilledAfter(const std::string& path, const Bytes& bytes, std::chrono::microseconds delay)
{
    int channel[2];
    if (pipe(channel) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const char begun = 1;
        if (write(channel[1], &begun, 1) != 1) _exit(2);
        _exit(WriteFileSafely(path, bytes).ok() ? 0 : 1);
    }
    close(channel[1]);
    char begun = 0;
    EXPECT_EQ(read(channel[0], &begun, 1), 1) << "the save did not begin";
    close(channel[0]);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || ExitedWith(status, 0)) << "wait status " << status;
    return WIFSIGNALED(status);
}

// Each save changes the file's size, so that a new dump cut short or an old tail left behind shows.
TEST(InPlaceSave, KilledAtAnyMomentLeavesOldOrNewOrAWholeCopyOfTheOld)
{
    constexpr int kSaves = 200;
    const PrivateStateFolder state;
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    const Bytes contents[] = {Pattern(29198, 3), Pattern(29198 + 4096, 5), Pattern(900, 11)};
    int current = 0;
    WriteBytes(path, contents[current], 0644);
    ASSERT_EQ(link(path.c_str(), folder.File("twin.syx").c_str()), 0);
    // The kills are spread over the time a whole save takes here.
    const auto start = std::chrono::steady_clock::now();
    for (const Bytes& bytes : contents)
        ASSERT_TRUE(WriteFileSafely(path, bytes).ok());
    const auto took =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    WriteBytes(path, contents[current], 0644);
    std::mt19937 random(20240612);
    std::uniform_int_distribution<long> delays(0, took.count() / 3);
    int killed = 0;
    int restoredFromCopy = 0;
    int copiesLeft = 0;
    for (int i = 0; i < kSaves; ++i) {
        const int next = (current + 1) % 3;
        killed += SaveKilledAfter(path, contents[next], std::chrono::microseconds(delays(random)));
        const Bytes now = ReadBytes(path);
        const std::vector<std::string> copies = state.Copies();
        copiesLeft += static_cast<int>(copies.size());
        for (const std::string& copy : copies)
            ASSERT_EQ(ReadBytes(copy), contents[current]) << "a copy that is not the old file, save " << i;
        if (now == contents[next]) {
            current = next;
        } else if (now != contents[current]) {
            ASSERT_FALSE(copies.empty()) << "neither old nor new and no copy, save " << i;
            ++restoredFromCopy;
            WriteBytes(path, ReadBytes(copies.front()), 0644);  // as the user would restore it
        }
        ASSERT_LE(copies.size(), 1u) << "more than one copy of one file, save " << i;
        for (const std::string& copy : copies)
            fs::remove(copy);
        ASSERT_EQ(folder.Names(), (std::set<std::string>{"dump.syx", "twin.syx"})) << "save " << i;
        ASSERT_EQ(StatOf(path).st_nlink, 2u);
    }
    RecordProperty("killedDuringSave", killed);
    RecordProperty("restoredFromCopy", restoredFromCopy);
    RecordProperty("copiesLeft", copiesLeft);
    ASSERT_TRUE(WriteFileSafely(path, contents[0]).ok());
    EXPECT_EQ(ReadBytes(folder.File("twin.syx")), contents[0]);
    EXPECT_TRUE(state.Copies().empty());
}

// A copy is found by the file it was made of, under any of its names, and by nothing else; it tells the
// time of the version it holds.
TEST(KeptCopyOf, FindsTheCopyOfTheFileUnderAnyName)
{
    const PrivateStateFolder state;
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    const std::string other = folder.File("other.syx");
    WriteBytes(path, Pattern(100, 1), 0644);
    WriteBytes(other, Pattern(100, 2), 0644);
    ASSERT_EQ(link(path.c_str(), folder.File("twin.syx").c_str()), 0);
    EXPECT_FALSE(KeptCopyOf(path).has_value());
    const std::string copy = CopyPathIn(KeptCopyFolder(), path);
    fs::create_directories(KeptCopyFolder());
    WriteBytes(copy, Pattern(100, 1), 0600);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
    setenv("TZ", "UTC", 1);
    tzset();
    const std::optional<KeptCopyFound> found = KeptCopyOf(path);
    unsetenv("TZ");
    tzset();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, copy);
    EXPECT_EQ(found->versionTime, "2001-09-09 01:46:40");
    ASSERT_TRUE(KeptCopyOf(folder.File("twin.syx")).has_value());
    EXPECT_EQ(KeptCopyOf(folder.File("twin.syx"))->path, copy);
    EXPECT_FALSE(KeptCopyOf(other).has_value());
    EXPECT_FALSE(KeptCopyOf(folder.File("missing.syx")).has_value());
}

struct UntrustedCase {
    const char* name;
    // Plants the file named copy (in the state folder, which it may also change) of the file at path.
    std::function<void(const std::string& copy, const std::string& path)> plant;
};

class UntrustedCopyTest : public testing::TestWithParam<UntrustedCase> {};

// Only a regular file of the user's own, with one name, in a folder of the user's own is a copy: anything
// else under a copy's name is no copy to restore from.
TEST_P(UntrustedCopyTest, IsNotNamedAsACopy)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root can make files of other users";
    const PrivateStateFolder state;
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, Pattern(100, 1), 0644);
    fs::create_directories(KeptCopyFolder());
    GetParam().plant(CopyPathIn(KeptCopyFolder(), path), path);
    EXPECT_FALSE(KeptCopyOf(path).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Plants, UntrustedCopyTest,
    testing::Values(UntrustedCase{"AnotherUsersFile",
                                  [](const std::string& copy, const std::string& path) {
                                      WriteBytes(copy, ReadBytes(path), 0644);
                                      ASSERT_EQ(chown(copy.c_str(), kOtherUser, kOtherUser), 0);
                                  }},
                    UntrustedCase{"Link",
                                  [](const std::string& copy, const std::string& path) {
                                      ASSERT_EQ(symlink(path.c_str(), copy.c_str()), 0);
                                  }},
                    UntrustedCase{"FileWithTwoNames",
                                  [](const std::string& copy, const std::string& path) {
                                      ASSERT_EQ(link(path.c_str(), copy.c_str()), 0);
                                  }},
                    UntrustedCase{"InAFolderOfAnotherUser",
                                  [](const std::string& copy, const std::string& path) {
                                      WriteBytes(copy, ReadBytes(path), 0600);
                                      ASSERT_EQ(chown(FolderOfCopy(copy).c_str(), kOtherUser, kOtherUser), 0);
                                  }},
                    UntrustedCase{"InAFolderOthersMayWrite",
                                  [](const std::string& copy, const std::string& path) {
                                      WriteBytes(copy, ReadBytes(path), 0600);
                                      ASSERT_EQ(chmod(FolderOfCopy(copy).c_str(), 0777), 0);
                                  }},
                    UntrustedCase{"InAFolderReachedThroughALink",
                                  [](const std::string& copy, const std::string& path) {
                                      const std::string folder = FolderOfCopy(copy);
                                      const std::string elsewhere = folder + "-elsewhere";
                                      fs::rename(folder, elsewhere);
                                      WriteBytes(elsewhere + "/" + fs::path(copy).filename().string(),
                                                 ReadBytes(path), 0600);
                                      ASSERT_EQ(symlink(elsewhere.c_str(), folder.c_str()), 0);
                                  }}),
    [](const auto& row) { return std::string(row.param.name); });

// Finding a copy is one look in each place, however many other files the state folder holds.
TEST(KeptCopyOf, ReadsNoFolder)
{
    const PrivateStateFolder state;
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, Pattern(100, 1), 0644);
    fs::create_directories(KeptCopyFolder());
    constexpr int kUnrelated = 10000;
    for (int i = 0; i < kUnrelated; ++i)
        WriteBytes(KeptCopyFolder() + "/" + std::to_string(i) + "-" + std::to_string(i) + kCopySuffix, {},
                   0600);
    const long before = gEntriesRead;
    EXPECT_FALSE(KeptCopyOf(path).has_value());
    EXPECT_EQ(gEntriesRead - before, 0) << "the lookup read the folder";
    WriteBytes(CopyPathIn(KeptCopyFolder(), path), Pattern(100, 1), 0600);
    EXPECT_TRUE(KeptCopyOf(path).has_value());
}
// The state folder is made private to the user, and one made wider is narrowed again.
TEST(KeptCopyFolder, IsPrivateToTheUser)
{
    const PrivateStateFolder state;
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, Pattern(100, 1), 0644);
    ASSERT_EQ(link(path.c_str(), folder.File("twin.syx").c_str()), 0);
    ASSERT_TRUE(WriteFileSafely(path, Pattern(200, 2)).ok());
    EXPECT_EQ(StatOf(KeptCopyFolder()).st_mode & 07777, 0700u);
    ASSERT_EQ(chmod(KeptCopyFolder().c_str(), 0755), 0);
    ASSERT_TRUE(WriteFileSafely(path, Pattern(300, 3)).ok());
    EXPECT_EQ(StatOf(KeptCopyFolder()).st_mode & 07777, 0700u);
    EXPECT_TRUE(state.Copies().empty());
}

enum class Place { State, Shared, None };

struct PlaceCase {
    const char* name;
    uid_t saver;
    // Sets up the state folder under root (the test's own folder); returns XDG_STATE_HOME, nullptr for
    // none.
    std::function<const char*(const TempFolder& root, std::string& state)> setUp;
    const char* home;
    bool stickyBase;  // the shared folder is sticky as /var/tmp is; else anyone may remove from it
    Place place;      // where the copy goes; None: the save is refused and names both places
};

class CopyPlaceTest : public testing::TestWithParam<PlaceCase> {};

// A save in place keeps its copy in the first place that takes it: the state folder, then a private
// folder of the user's own under the shared folder. Where neither does, it is refused with every place
// tried and its reason, and the file is untouched; nothing is ever written into a place refused.
TEST_P(CopyPlaceTest, CopyGoesToTheFirstPlaceThatTakesIt)
{
    const PlaceCase& c = GetParam();
    if (geteuid() != 0) GTEST_SKIP() << "only root can make folders of other users and drop to one";
    TempFolder root;
    TempFolder folder;
    TempFolder base;
    ASSERT_EQ(chmod(root.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(base.Path().c_str(), c.stickyBase ? 01777 : 0777), 0);
    MakeLinkedFile(folder, Pattern(300, 1));
    const std::string path = folder.File("dump.syx");
    std::string state;
    const char* stateVariable = c.setUp(root, state);
    const std::set<std::string> rootBefore = root.Names();
    const Bytes fresh = Pattern(500, 2);
    const int status = RunAs(c.saver, c.home, stateVariable, base.Path(), [&] {
        const FileResult result = WriteFileSafely(path, fresh);
        if (result.ok()) return 0;
        const bool named = result.copyRefusals.size() == 2 &&
                           result.copyRefusals.back().folder == base.File("orvo-" + std::to_string(c.saver));
        return named ? 1 : 2;
    });
    if (ExitedWith(status, kCannotDrop)) GTEST_SKIP() << "cannot switch to user " << c.saver << " here";
    ASSERT_TRUE(ExitedWith(status, c.place == Place::None ? 1 : 0)) << "wait status " << status;
    EXPECT_EQ(ReadBytes(path), c.place == Place::None ? Pattern(300, 1) : fresh);
    const std::string shared = base.File("orvo-" + std::to_string(c.saver));
    EXPECT_EQ(fs::exists(shared), c.place == Place::Shared);
    if (c.place == Place::Shared) {
        EXPECT_EQ(StatOf(shared).st_uid, c.saver);
        EXPECT_EQ(StatOf(shared).st_mode & 07777, 0700u);
        EXPECT_TRUE(fs::is_empty(shared)) << "the copy stayed after the save";
    }
    if (c.place != Place::State) {
        EXPECT_EQ(root.Names(), rootBefore) << "something was written in a place refused";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Places, CopyPlaceTest,
    testing::Values(
        PlaceCase{"StateFolder", kNobody,
                  [](const TempFolder& root, std::string& state) {
                      state = root.File("state");
                      fs::create_directory(state);
                      EXPECT_EQ(chown(state.c_str(), kNobody, kNobody), 0);
                      return state.c_str();
                  }, "/nonexistent", true, Place::State},
        PlaceCase{"HomeThatDoesNotExist", kNobody,
                  [](const TempFolder&, std::string&) -> const char* { return nullptr; },
                  "/nonexistent", true, Place::Shared},
        PlaceCase{"NeitherHomeNorStateFolder", kNobody,
                  [](const TempFolder&, std::string&) -> const char* { return nullptr; },
                  nullptr, true, Place::Shared},
        PlaceCase{"ReadOnlyStateFolder", kNobody,
                  [](const TempFolder& root, std::string& state) {
                      state = root.File("state");
                      fs::create_directory(state);
                      EXPECT_EQ(chown(state.c_str(), kNobody, kNobody), 0);
                      EXPECT_EQ(chmod(state.c_str(), 0500), 0);
                      return state.c_str();
                  }, "/nonexistent", true, Place::Shared},
        PlaceCase{"StateFolderOfAnotherUser", 0,
                  [](const TempFolder& root, std::string& state) {
                      state = root.File("state");
                      fs::create_directories(state + "/orvo");
                      EXPECT_EQ(chown((state + "/orvo").c_str(), kOtherUser, kOtherUser), 0);
                      return state.c_str();
                  }, "/nonexistent", true, Place::Shared},
        PlaceCase{"StateFolderThatIsALink", 0,
                  [](const TempFolder& root, std::string& state) {
                      state = root.File("state");
                      fs::create_directories(state);
                      fs::create_directory(root.File("elsewhere"));
                      EXPECT_EQ(symlink(root.File("elsewhere").c_str(), (state + "/orvo").c_str()), 0);
                      return state.c_str();
                  }, "/nonexistent", true, Place::Shared},
        PlaceCase{"StateReachedThroughAPlantedLink", 0,
                  [](const TempFolder& root, std::string& state) {
                      fs::create_directory(root.File("planted"));
                      state = root.File("link");
                      EXPECT_EQ(symlink(root.File("planted").c_str(), state.c_str()), 0);
                      EXPECT_EQ(lchown(state.c_str(), kOtherUser, kOtherUser), 0);
                      return state.c_str();
                  }, "/nonexistent", true, Place::Shared},
        PlaceCase{"NoPlaceAtAll", kNobody,
                  [](const TempFolder&, std::string&) -> const char* { return nullptr; },
                  "/nonexistent", false, Place::None}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

struct LeftCopiesCase {
    const char* name;
    bool inPlace;  // the good save writes in place; else it replaces the file
};

class LeftCopiesTest : public testing::TestWithParam<LeftCopiesCase> {};

// Copies that cut-short saves left, in both places, are removed once a save of the file ends whole, and
// no later load names one.
TEST_P(LeftCopiesTest, GoodSaveRemovesThem)
{
    const PrivateStateFolder state;
    TempFolder folder;
    TempFolder base;
    SetSharedCopyBase(base.Path());
    const std::string path = folder.File("dump.syx");
    if (GetParam().inPlace) {
        MakeLinkedFile(folder, Pattern(300, 1));
    } else {
        WriteBytes(path, Pattern(300, 1), 0644);
    }
    const std::string shared = base.File("orvo-" + std::to_string(geteuid()));
    for (const std::string& place : {KeptCopyFolder(), shared}) {
        fs::create_directories(place);
        fs::permissions(place, fs::perms::owner_all);
        WriteBytes(CopyPathIn(place, path), Pattern(300, 1), 0600);
    }
    ASSERT_TRUE(KeptCopyOf(path).has_value());
    ASSERT_TRUE(WriteFileSafely(path, Pattern(400, 2)).ok());
    EXPECT_FALSE(KeptCopyOf(path).has_value());
    EXPECT_TRUE(state.Copies().empty());
    EXPECT_TRUE(fs::is_empty(shared));
    SetSharedCopyBase("/var/tmp");
}

INSTANTIATE_TEST_SUITE_P(Saves, LeftCopiesTest,
                         testing::Values(LeftCopiesCase{"InPlace", true}, LeftCopiesCase{"Replaced", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// A load while a save in place runs sees the copy of that save, which is no left copy: no note. The saver
// goes on until the reader has seen the copy on disk many times.
TEST(KeptCopyOf, TellsARunningSavesCopyFromALeftOne)
{
    constexpr int kSightings = 20;
    const PrivateStateFolder state;
    TempFolder folder;
    MakeLinkedFile(folder, Pattern(1 << 20, 1));
    const std::string path = folder.File("dump.syx");
    const std::string copy = CopyPathIn(KeptCopyFolder(), path);
    int stop[2];
    ASSERT_EQ(pipe(stop), 0);
    const pid_t saver = fork();
    if (saver == 0) {
        close(stop[1]);
        fcntl(stop[0], F_SETFL, O_NONBLOCK);
        char byte = 0;
        for (unsigned seed = 2; read(stop[0], &byte, 1) != 1; ++seed)
            if (!WriteFileSafely(path, Pattern(1 << 20, seed % 2 + 1)).ok()) _exit(1);
        _exit(0);
    }
    close(stop[0]);
    int seen = 0;
    int named = 0;
    while (seen < kSightings) {
        const std::optional<KeptCopyFound> found = KeptCopyOf(path);
        named += found.has_value() ? 1 : 0;
        seen += access(copy.c_str(), F_OK) == 0 ? 1 : 0;
    }
    ASSERT_EQ(write(stop[1], "x", 1), 1);
    close(stop[1]);
    int status = -1;
    waitpid(saver, &status, 0);
    EXPECT_TRUE(ExitedWith(status, 0)) << "wait status " << status;
    EXPECT_EQ(named, 0) << "a running save's copy was named as a left one";
}

// Counts the process's open descriptors.
int OpenDescriptors()
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

// A user who may only read a dump cannot stop its owner's saves with a plain flock(), and cannot take the
// writers' lock either.
TEST(FileLock, ReaderCannotStopTheOwnersSave)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root can drop to another user";
    TempFolder folder;
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, Pattern(100, 1), 0644);
    int ready[2];
    int done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t reader = fork();
    if (reader == 0) {
        close(ready[0]);
        close(done[1]);
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(kCannotDrop);
        const int fd = open(path.c_str(), O_RDONLY);
        const FileLock writers(path, kNoWait);
        const char held = fd >= 0 && flock(fd, LOCK_EX) == 0 && writers.error() == EACCES ? 1 : 0;
        if (write(ready[1], &held, 1) != 1) _exit(2);
        char byte = 0;
        if (read(done[0], &byte, 1) < 0) _exit(2);
        _exit(0);
    }
    close(ready[1]);
    close(done[0]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 1) << "the reader could not take a plain lock, or took the writers' lock";
    alarm(kHangGuardSeconds);  // a save that waited on the reader for ever ends the test program
    const FileResult saved = WriteFileLocked(path, Pattern(200, 2), kShortWait);
    alarm(0);
    ASSERT_EQ(write(done[1], "x", 1), 1);
    close(ready[0]);
    close(done[1]);
    int status = -1;
    waitpid(reader, &status, 0);
    if (ExitedWith(status, kCannotDrop)) GTEST_SKIP() << "cannot switch to user " << kNobody << " here";
    EXPECT_TRUE(saved.ok()) << "the save waited for the reader: " << saved.errorNumber;
    EXPECT_EQ(ReadBytes(path), Pattern(200, 2));
}

// Writers take turns: a lock held keeps a second one out; once the locked save has ended, its lock is let
// go at once and no descriptor of it is left open.
TEST(FileLock, IsHeldOnlyWhileTheSaveRuns)
{
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    WriteBytes(path, Pattern(100, 1), 0644);
    {
        const FileLock first(path, kNoWait);
        ASSERT_EQ(first.error(), 0);
        const int status = RunInChild([&] { return FileLock(path, kNoWait).error() == ETIMEDOUT ? 0 : 1; });
        EXPECT_TRUE(ExitedWith(status, 0)) << "a second writer took the lock while the first held it";
    }
    const int before = OpenDescriptors();
    ASSERT_TRUE(WriteFileLocked(path, Pattern(200, 2), kShortWait).ok());
    EXPECT_EQ(OpenDescriptors(), before) << "a descriptor of the save was left open";
    const int status = RunInChild([&] { return FileLock(path, kNoWait).error(); });
    EXPECT_TRUE(ExitedWith(status, 0)) << "the lock of the ended save is still held";
}

}  // namespace

}  // namespace orvo
