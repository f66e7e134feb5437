// Recovery files: "unsaved-XXXXXX.orvo-unsaved" in the state folder, each beside the lock file of the editor
// that writes it.
#include "recovery_file.h"

#include "folder_entries.h"
#include "kept_copy.h"
#include "private_file.h"
#include "random_letters.h"

#include <cerrno>
#include <chrono>
#include <utility>

namespace orvo {

namespace {

#ifdef _WIN32
constexpr char kSeparator[] = "\\";
#else
constexpr char kSeparator[] = "/";
#endif
constexpr char kStemPrefix[] = "unsaved-";
constexpr char kFileSuffix[] = ".orvo-unsaved";
constexpr char kLockSuffix[] = ".orvo-unsaved-lock";
constexpr std::chrono::milliseconds kNoWait{0};  // a lock held is an editor that runs: never waited for

std::string NewStem()
{
    return KeptCopyFolder() + kSeparator + kStemPrefix + RandomLetters();
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The lock of the editor whose lock file that is, when no editor holds it.
std::unique_ptr<FileLock> TakeIfLeft(const std::string& lockPath)
{
    auto lock = std::make_unique<FileLock>(lockPath, kNoWait);
    if (lock->error() != 0) return nullptr;
    return lock;
}

}  // namespace

RecoveryFile::RecoveryFile() : RecoveryFile(NewStem(), nullptr) {}

RecoveryFile::RecoveryFile(std::string stem, std::unique_ptr<FileLock> lock)
    : m_path(stem + kFileSuffix), m_lockPath(stem + kLockSuffix), m_lock(std::move(lock))
{
}

RecoveryFile::~RecoveryFile() = default;

// The lock file first and held, then the recovery file, made private before any byte goes into it (the
// writer keeps the mode of the file it replaces).
FileResult RecoveryFile::Begin()
{
    if (const int error = PrepareStateFolder(); error != 0) return FileResultOf(error);
    if (const int error = CreatePrivateFile(m_lockPath); error != 0) return FileResultOf(error);
    m_lock = std::make_unique<FileLock>(m_lockPath, kNoWait);
    if (const int error = m_lock->error(); error != 0) {
        m_lock.reset();
        RemoveFile(m_lockPath);
        return FileResultOf(error);
    }
    if (const int error = CreatePrivateFile(m_path); error != 0 && error != EEXIST)
        return FileResultOf(error);
    return FileResult{};
}

FileResult RecoveryFile::Write(std::span<const std::uint8_t> bytes)
{
    if (!m_lock) {
        if (FileResult begun = Begin(); !begun.ok()) return begun;
    }
    return WriteFileSafely(m_path, bytes);
}

ReadResult RecoveryFile::Read(std::size_t limit) const
{
    return ReadFileBounded(m_path, limit);
}

// The recovery file goes first: a lock file alone is removed as a leftover, a recovery file alone would be
// offered again.
void RecoveryFile::Remove()
{
    if (RemoveFile(m_path) != 0) return;
    m_lock.reset();
    RemoveFile(m_lockPath);
}

std::vector<std::unique_ptr<RecoveryFile>> TakeLeftRecoveryFiles()
{
    std::vector<std::unique_ptr<RecoveryFile>> left;
    const std::string folder = KeptCopyFolder();
    if (folder.empty() || PrepareStateFolder() != 0) return left;
    OpenFolder entries(folder);
    while (const std::optional<std::string> name = entries.NextName()) {
        if (name->rfind(kStemPrefix, 0) != 0 || !EndsWith(*name, kLockSuffix)) continue;
        const std::string stem =
            folder + kSeparator + name->substr(0, name->size() - (sizeof kLockSuffix - 1));
        std::unique_ptr<FileLock> lock = TakeIfLeft(stem + kLockSuffix);
        if (!lock) continue;
        auto file = std::unique_ptr<RecoveryFile>(new RecoveryFile(stem, std::move(lock)));
        const std::optional<FileStamp> stamp = StampOfFile(file->path());
        if (stamp && stamp->size > 0) {
            left.push_back(std::move(file));
        } else {
            file->Remove();  // it holds nothing: its editor stopped before its first write ended
        }
    }
    return left;
}

}  // namespace orvo
