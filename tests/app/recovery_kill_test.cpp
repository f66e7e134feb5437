// The editor killed with SIGKILL at random moments of a scripted session: at the next start the question
// comes, and Yes gives the dump and working program of the last step before the kill, or of the step
// whose write had ended when the kill came. And two scripted editors side by side, each with its own file.
#include "app_test_support.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sstream>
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

struct Step {
    std::uint64_t hash = 0;
    bool saved = false;  // the step left the dump as saved: nothing to recover
};

struct Session {
    std::vector<Step> announced;     // each step whose write had ended, in order
    bool stepUnderway = false;       // a step had begun and not yet ended when the kill came
    bool idle = false;               // the session made its steps and waits
    std::vector<std::string> boxes;  // the text of each message box the editor showed
};

enum class Until { FirstStep, Idle, Deadline };

bool Reached(const Session& session, Until until)
{
    return (until == Until::FirstStep && !session.announced.empty()) ||
           (until == Until::Idle && session.idle);
}

// Takes one whole line of the child's into the session.
void TakeLine(const std::string& line, Session& session)
{
    if (line.rfind("box ", 0) == 0) {
        session.boxes.push_back(line.substr(4));
    } else if (line == "idle") {
        session.idle = true;
    } else {
        session.stepUnderway = line.rfind("begin", 0) == 0;
        if (session.stepUnderway) return;
        std::istringstream fields(line.substr(line.find(' ') + 1));
        int number = 0;
        Step step;
        fields >> number >> step.hash >> step.saved;
        session.announced.push_back(step);
    }
}

// Reads whole lines from fd into the session until deadline, until the pipe ends, or until the session has
// reached until.
void ReadSteps(int fd, std::string& pending, Session& session, std::chrono::steady_clock::time_point deadline,
               Until until = Until::Deadline)
{
    while (!Reached(session, until)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return;
        char chunk[4096];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) return;
        pending.append(chunk, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            TakeLine(pending.substr(0, end), session);
    }
}

// A scripted editor in a process of its own, killed when the object goes if it still runs.
class ScriptedEditor {
public:
    // steps: the steps after which it waits idle; 0 for steps until it is killed.
    ScriptedEditor(const QString& dump, unsigned seed, int steps = 0)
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
        std::string stepsArg = std::to_string(steps);
        char* argv[] = {program.data(), dumpArg.data(), seedArg.data(), steps > 0 ? stepsArg.data() : nullptr,
                        nullptr};
        EXPECT_EQ(posix_spawn(&m_child, program.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_out = out[0];
    }
    ~ScriptedEditor()
    {
        if (m_child > 0) Kill();
        close(m_out);
    }
    ScriptedEditor(const ScriptedEditor&) = delete;
    ScriptedEditor& operator=(const ScriptedEditor&) = delete;

    // Reads what it prints until it has reached until, or for wait.
    void Read(Until until, std::chrono::milliseconds wait)
    {
        ReadSteps(m_out, m_pending, m_session, std::chrono::steady_clock::now() + wait, until);
    }
    // Kills it and reads what it printed before.
    void Kill()
    {
        kill(m_child, SIGKILL);
        int status = 0;
        waitpid(m_child, &status, 0);
        m_child = -1;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the session ended by itself";
        Read(Until::Deadline, kFirstStepWait);
    }
    const Session& session() const { return m_session; }

private:
    pid_t m_child = -1;
    int m_out = -1;
    std::string m_pending;
    Session m_session;
};

class RecoveryKillTest : public EditorTest {
protected:
    // Runs the scripted editor and kills it killAfter after its first step.
    static Session RunAndKill(const QString& dump, unsigned seed, std::chrono::milliseconds killAfter)
    {
        ScriptedEditor editor(dump, seed);
        editor.Read(Until::FirstStep, kFirstStepWait);
        editor.Read(Until::Deadline, killAfter);
        editor.Kill();
        return editor.session();
    }

    QString WriteFourPrograms()
    {
        TestDump dump;
        for (int n = 1; n <= 4; ++n)
            dump.SetProgram(n, TestDump::Record(2, "Prog" + std::to_string(n)));
        return WriteDump(QStringLiteral("dump.syx"), dump);
    }

    QStringList RecoveryFiles() const
    {
        return QDir(StateFolder()).entryList({QStringLiteral("*.orvo-unsaved")}, QDir::Files, QDir::Name);
    }

    std::uint64_t RestoredHash() { return StateHash(Doc().Image(), View().m_work, View().m_nProgram); }
};

TEST_F(RecoveryKillTest, YesAfterAKillGivesTheLastWrittenStep)
{
    const QString path = WriteFourPrograms();
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int newerThanAnnounced = 0;
    int nothingLeft = 0;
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
        const Step& last = session.announced.back();
        // A step back to the saved state leaves nothing to recover; a step underway may have written its
        // state (or removed the file) before the kill, or not yet.
        if (m_messages.empty() && (last.saved || session.stepUnderway)) {
            ++nothingLeft;
            StopEditor();
            continue;
        }
        ASSERT_EQ(m_messages.size(), 1u) << "no recovery question";
        EXPECT_FALSE(last.saved && !session.stepUnderway) << "the saved state was offered";
        EXPECT_TRUE(m_messages[0].text.endsWith(QStringLiteral("Restore the unsaved changes?")));
        const std::uint64_t restored = RestoredHash();
        if (!session.stepUnderway) {
            EXPECT_EQ(restored, last.hash) << "the last step did not come back";
        } else if (restored != last.hash) {
            ++newerThanAnnounced;
        }
        EXPECT_EQ(Doc().GetPathName(), path);
        StopEditor();
    }
    RecordProperty("newer_than_announced", newerThanAnnounced);
    RecordProperty("nothing_left", nothingLeft);
}

bool AsksToRestore(const Session& session)
{
    return std::any_of(session.boxes.begin(), session.boxes.end(), [](const std::string& box) {
        return box.find("Restore the unsaved") != std::string::npos;
    });
}

// Two editors in processes of their own: each keeps its own file, and the one that is killed leaves its
// file to the next editor started while the other still runs, which never offers the running one's.
TEST_F(RecoveryKillTest, KilledEditorsFileIsOfferedBesideARunningOnesNeverTheRunningOnes)
{
    constexpr int kSteps = 12;
    const QString path = WriteFourPrograms();
    QDir(StateFolder()).removeRecursively();
    ScriptedEditor running(path, 1, kSteps);
    running.Read(Until::Idle, kFirstStepWait);
    ASSERT_TRUE(running.session().idle) << "the first editor did not make its steps";
    const QStringList runningFiles = RecoveryFiles();
    ASSERT_EQ(runningFiles.size(), 1);
    const QString runningFile = StateFolder() + u'/' + runningFiles.front();
    const std::vector<Byte> runningBytes = ReadFileBytes(runningFile);

    ScriptedEditor killed(path, 2, kSteps);
    killed.Read(Until::Idle, kFirstStepWait);
    ASSERT_TRUE(killed.session().idle) << "the second editor did not make its steps";
    EXPECT_FALSE(AsksToRestore(killed.session())) << "the running editor's work was offered";
    ASSERT_EQ(RecoveryFiles().size(), 2) << "the editors do not keep a file each";
    ASSERT_NE(killed.session().announced.back().hash, running.session().announced.back().hash)
        << "pick other seeds";
    killed.Kill();

    m_messages.clear();
    AnswerMessages({IDYES});
    StartEditor();
    ASSERT_EQ(m_messages.size(), 1u) << "not one question about the killed editor's work";
    EXPECT_EQ(RestoredHash(), killed.session().announced.back().hash);
    EXPECT_EQ(ReadFileBytes(runningFile), runningBytes) << "the running editor's file was touched";
    StopEditor();
    EXPECT_EQ(RecoveryFiles(), runningFiles) << "only the running editor's file is left";

    running.Kill();
    m_messages.clear();
    AnswerMessages({IDYES});
    StartEditor();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(RestoredHash(), running.session().announced.back().hash) << "its file was not its last state";
}

}  // namespace

}  // namespace orvo
