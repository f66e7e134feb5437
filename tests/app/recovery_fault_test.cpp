// A power cut during a recovery write: the fault shim fails each system call of the write in turn, and
// the file an editor then leaves is the state before the write, whole, or the new state, whole.
#include "app_test_support.h"
#include "file_test_support.h"
#include "recovery_file.h"
#include "recovery_state.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvo {

namespace {

struct WriterRun {
    bool exited = false;  // the writer exited by itself, with 0 or 1
    bool written = false;
    long calls = 0;  // calls the shim saw during the write
    int errorNumber = 0;
};

struct PowerCut {
    long at = 0;                  // the call that fails; 0 for none
    bool diskStaysFull = false;   // every write and cut after it fails too: nothing more reaches the disk
    bool noUnnamedFiles = false;  // the file system has no O_TMPFILE: the write goes by a named temporary
};

// The shim's variables set in this process for the children it starts, and taken away again.
class ShimEnvironment {
public:
    explicit ShimEnvironment(const PowerCut& cut) : m_sanitizer(qgetenv("ASAN_OPTIONS"))
    {
        qputenv("LD_PRELOAD", ORVO_FAULT_SHIM);
        qputenv("ORVO_FAULT_AT", QByteArray::number(static_cast<qlonglong>(cut.at)));
        qputenv("ORVO_FAULT_ERRNO", QByteArray::number(EIO));
        qputenv("ORVO_FAULT_STICKY", cut.diskStaysFull ? "1" : "0");
        qputenv("ORVO_FAULT_NO_TMPFILE", QByteArray::number(cut.noUnnamedFiles ? EOPNOTSUPP : 0));
        // A sanitizer runtime would want to be loaded before the shim.
        qputenv("ASAN_OPTIONS", m_sanitizer + ":verify_asan_link_order=0");
    }
    ~ShimEnvironment()
    {
        for (const char* name : {"LD_PRELOAD", "ORVO_FAULT_AT", "ORVO_FAULT_ERRNO", "ORVO_FAULT_STICKY",
                                 "ORVO_FAULT_NO_TMPFILE"})
            qunsetenv(name);
        qputenv("ASAN_OPTIONS", m_sanitizer);
    }
    ShimEnvironment(const ShimEnvironment&) = delete;
    ShimEnvironment& operator=(const ShimEnvironment&) = delete;

private:
    QByteArray m_sanitizer;
};

WriterRun RunWriter(const PowerCut& cut, const QString& fresh, const QString& old)
{
    const ShimEnvironment shim(cut);
    std::string program = ORVO_RECOVERY_FAULT_WRITER;
    std::string freshArg = fresh.toStdString();
    std::string oldArg = old.toStdString();
    char* argv[] = {program.data(), freshArg.data(), old.isEmpty() ? nullptr : oldArg.data(), nullptr};
    WriterRun run;
    const ProgramRun ran = RunCapturingOutput(program, argv, environ);
    if (!ran.started) return run;
    const int status = ran.status;
    run.exited = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
    run.written = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::istringstream(ran.output) >> run.calls >> run.errorNumber;
    return run;
}

// Two states that differ in the dump, the working program and the path.
std::vector<Byte> StateBytes(Byte mark)
{
    RecoveryState state;
    state.loaded = true;
    state.image.bytes.fill(mark);
    state.work.fill(static_cast<Byte>(mark + 1));
    state.program = 7;
    state.modified = true;
    state.path = "/music/dump-" + std::to_string(mark) + ".syx";
    return EncodeRecovery(state);
}

struct PowerCutCase {
    const char* name;
    bool stateBefore;  // the editor had written a state before: the write replaces it
    bool diskStaysFull;
    bool noUnnamedFiles;
};

class RecoveryPowerCutTest : public EditorTest, public testing::WithParamInterface<PowerCutCase> {
protected:
    // Everything in the state folder, hidden files too: a recovery write leaves nothing but the
    // recovery file and its lock, not even a kept copy of the empty file a first write begins with.
    QStringList StateNames() const
    {
        return QDir(StateFolder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

// What the cut writer leaves is what the next editor finds: the state before whole (or nothing, where
// there was none), or the new state whole; a write reported done left the new one.
TEST_P(RecoveryPowerCutTest, LeavesTheStateBeforeOrTheNewOneWhole)
{
    const PowerCutCase& c = GetParam();
    const std::vector<Byte> old = StateBytes(0x11);
    const std::vector<Byte> fresh = StateBytes(0x22);
    const QString oldPath = PathOf(QStringLiteral("old"));
    const QString freshPath = PathOf(QStringLiteral("new"));
    WriteFileBytes(oldPath, old);
    WriteFileBytes(freshPath, fresh);
    const QString before = c.stateBefore ? oldPath : QString();

    const WriterRun clean = RunWriter(PowerCut{0, false, c.noUnnamedFiles}, freshPath, before);
    ASSERT_TRUE(clean.written) << "errno " << clean.errorNumber;
    ASSERT_GE(clean.calls, 4) << "the shim saw too few calls: is it preloaded?";
    int failures = 0;
    for (long at = 1; at <= clean.calls; ++at) {
        SCOPED_TRACE("call " + std::to_string(at) + " fails");
        QDir(StateFolder()).removeRecursively();
        const WriterRun run = RunWriter(PowerCut{at, c.diskStaysFull, c.noUnnamedFiles}, freshPath, before);
        ASSERT_TRUE(run.exited);
        if (!run.written) {
            ++failures;
            // The shim's error, whichever call it failed: a failed look of the lock's check that its
            // file is still named once came back as ETIMEDOUT.
            EXPECT_EQ(run.errorNumber, EIO) << "the failure was reported as another";
        }
        std::vector<std::unique_ptr<RecoveryFile>> left = TakeLeftRecoveryFiles();
        if (left.empty()) {
            EXPECT_FALSE(c.stateBefore) << "the state before was lost";
            EXPECT_FALSE(run.written) << "a write reported done left nothing";
            EXPECT_TRUE(StateNames().isEmpty()) << StateNames().join(u' ').toStdString();
            continue;
        }
        ASSERT_EQ(left.size(), 1u);
        const ReadResult read = left.front()->Read(RecoveryFileLimit());
        ASSERT_EQ(read.status, ReadStatus::Ok);
        EXPECT_EQ(DecodeRecovery(read.bytes).status, RecoveryDecode::Ok);
        if (run.written || !c.stateBefore) {
            EXPECT_EQ(read.bytes, fresh);
        } else {
            EXPECT_TRUE(read.bytes == old || read.bytes == fresh) << "neither state whole";
        }
        EXPECT_EQ(StateNames().size(), 2)
            << "more than the file and its lock: " << StateNames().join(u' ').toStdString();
    }
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Writes, RecoveryPowerCutTest,
                         testing::Values(
                             //            name                          before  staysFull  noUnnamedFiles
                             PowerCutCase{"FirstWrite", false, false, false},
                             PowerCutCase{"FirstWriteDiskStaysFull", false, true, false},
                             PowerCutCase{"NextWrite", true, false, false},
                             PowerCutCase{"NextWriteDiskStaysFull", true, true, false},
                             PowerCutCase{"NextWriteByNamedTemporary", true, false, true},
                             PowerCutCase{"NextWriteByNamedTemporaryDiskStaysFull", true, true, true}),
                         [](const testing::TestParamInfo<PowerCutCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace

}  // namespace orvo
