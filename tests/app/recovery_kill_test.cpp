// The editor killed with SIGKILL at random moments of a scripted session: at the next start the question
// comes, and Yes gives the dump and working program of the last step before the kill, or of the step
// whose write had ended when the kill came.
#include "app_test_support.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvo {

namespace {

constexpr int kKills = 100;
constexpr int kLatestKillMs = 40;                   // after the session's first step
constexpr std::chrono::seconds kFirstStepWait{20};  // a generous bound for a loaded machine
constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

// The child's hash of the dump, the working program and its number.
std::uint64_t StateHash(const DumpImage& image, const WorkProgram& work, int program)
{
    std::uint64_t hash = kFnvOffset;
    const auto mix = [&hash](Byte b) { hash = (hash ^ b) * kFnvPrime; };
    for (const Byte b : image.bytes)
        mix(b);
    for (const Byte b : work.bytes)
        mix(b);
    mix(static_cast<Byte>(program));
    return hash;
}

struct Session {
    std::vector<std::uint64_t> announced;  // the hash of each step whose write had ended, in order
    bool stepUnderway = false;             // a step had begun and not yet ended when the kill came
};

// Reads whole lines "begin STEP" and "end STEP HASH" from fd into the session until deadline, until the pipe
// ends, or, with firstOnly, until a step has come.
void ReadSteps(int fd, std::string& pending, Session& session, std::chrono::steady_clock::time_point deadline,
               bool firstOnly = false)
{
    while (!firstOnly || session.announced.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return;
        char chunk[4096];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) return;
        pending.append(chunk, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            session.stepUnderway = pending.rfind("begin", 0) == 0;
            if (!session.stepUnderway) {
                const std::size_t blank = pending.rfind(' ', end);
                session.announced.push_back(std::stoull(pending.substr(blank + 1, end - blank - 1)));
            }
        }
    }
}

class RecoveryKillTest : public EditorTest {
protected:
    // Runs the scripted editor and kills it killAfter after its first step.
    Session RunAndKill(const QString& dump, unsigned seed, std::chrono::milliseconds killAfter)
    {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = ORVO_RECOVERY_KILL_CHILD;
        std::string dumpArg = dump.toStdString();
        std::string seedArg = std::to_string(seed);
        char* argv[] = {program.data(), dumpArg.data(), seedArg.data(), nullptr};
        pid_t child = 0;
        EXPECT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        Session session;
        std::string pending;
        ReadSteps(out[0], pending, session, std::chrono::steady_clock::now() + kFirstStepWait, true);
        ReadSteps(out[0], pending, session, std::chrono::steady_clock::now() + killAfter);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the session ended by itself";
        ReadSteps(out[0], pending, session, std::chrono::steady_clock::now() + kFirstStepWait);
        close(out[0]);
        return session;
    }
};

TEST_F(RecoveryKillTest, YesAfterAKillGivesTheLastWrittenStep)
{
    TestDump dump;
    for (int n = 1; n <= 4; ++n)
        dump.SetProgram(n, TestDump::Record(2, "Prog" + std::to_string(n)));
    const QString path = WriteDump(QStringLiteral("dump.syx"), dump);
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int newerThanAnnounced = 0;
    for (int run = 0; run < kKills; ++run) {
        SCOPED_TRACE("kill " + std::to_string(run));
        QDir(StateFolder()).removeRecursively();
        const std::chrono::milliseconds killAfter{
            std::uniform_int_distribution<int>(0, kLatestKillMs)(random)};
        const Session session = RunAndKill(path, static_cast<unsigned>(random()), killAfter);
        ASSERT_FALSE(session.announced.empty()) << "the session made no step";
        m_messages.clear();
        AnswerMessages({IDYES});
        StartEditor();
        ASSERT_EQ(m_messages.size(), 1u) << "no recovery question";
        EXPECT_TRUE(m_messages[0].text.endsWith(QStringLiteral("Restore the unsaved changes?")));
        const std::uint64_t restored = StateHash(Doc().Image(), View().m_work, View().m_nProgram);
        // With no step underway the file holds the last step exactly; a step underway may have written its
        // state before the kill, or not yet.
        if (!session.stepUnderway) {
            EXPECT_EQ(restored, session.announced.back()) << "the last step did not come back";
        } else if (restored != session.announced.back()) {
            ++newerThanAnnounced;
        }
        EXPECT_EQ(Doc().GetPathName(), path);
        StopEditor();
    }
    RecordProperty("newer_than_announced", newerThanAnnounced);
}

}  // namespace

}  // namespace orvo
