// Tests of saves written in place (a file with a second hard link): a kill at any moment leaves the old
// file, the new one, or a whole copy of the old one in the state folder, and a copy left is found.
#include "file_test_support.h"
#include "kept_copy.h"
#include "safe_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

namespace fs = std::filesystem;

constexpr char kCopySuffix[] = ".orvo-copy";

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

// A copy is found by the file it was made of, under any of its names, and by nothing else.
TEST(KeptCopyOf, FindsTheCopyOfTheFileUnderAnyName)
{
    const PrivateStateFolder state;
    TempFolder folder;
    const std::string path = folder.File("dump.syx");
    const std::string other = folder.File("other.syx");
    WriteBytes(path, Pattern(100, 1), 0644);
    WriteBytes(other, Pattern(100, 2), 0644);
    ASSERT_EQ(link(path.c_str(), folder.File("twin.syx").c_str()), 0);
    EXPECT_EQ(KeptCopyOf(path), "");
    const struct stat st = StatOf(path);
    const std::string copy = KeptCopyFolder() + "/dump.syx." + std::to_string(st.st_dev) + "-" +
                             std::to_string(st.st_ino) + ".Ab12Cd" + kCopySuffix;
    fs::create_directories(KeptCopyFolder());
    WriteBytes(copy, Pattern(100, 1), 0600);
    EXPECT_EQ(KeptCopyOf(path), copy);
    EXPECT_EQ(KeptCopyOf(folder.File("twin.syx")), copy);
    EXPECT_EQ(KeptCopyOf(other), "");
    EXPECT_EQ(KeptCopyOf(folder.File("missing.syx")), "");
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

}  // namespace

}  // namespace orvo
