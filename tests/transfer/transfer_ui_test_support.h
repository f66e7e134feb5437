// Shared fixtures of the transfer dialog tests: a temporary working folder, a message box log and a dump's
// programs.
#pragma once

#include "dialog_template.h"
#include "dump_image.h"
#include "program_layout.h"
#include "qt_temp_folder.h"
#include "test_seams.h"

#include <QDir>
#include <QString>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orvo {

constexpr int kStillOpen = IDNO;  // what DoModal returns when the answerer leaves the dialog open

// Makes a fresh temporary folder the working directory for as long as it lives.
class WorkingFolder {
public:
    WorkingFolder() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_folder.Path()); }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    std::string PathOf(const char* name) const
    {
        return m_folder.FilePath(QLatin1String(name)).toStdString();
    }
    // Every entry of the folder, hidden ones included, so that a stray temporary file shows.
    QStringList Entries() const
    {
        return QDir(m_folder.Path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QtTempFolder m_folder;
    QString m_previous;
};

// Answers every message box with `answer` and keeps what each one showed.
class MessageLog {
public:
    explicit MessageLog(int answer = IDOK)
        : m_guard(InstallMessageBoxAnswerer([this, answer](const MessageBoxRequest& request) {
              m_seen.push_back(request);
              return answer;
          }))
    {
    }

    const std::vector<MessageBoxRequest>& Seen() const { return m_seen; }
    QStringList Texts() const
    {
        QStringList texts;
        for (const MessageBoxRequest& request : m_seen)
            texts << request.text;
        return texts;
    }

private:
    std::vector<MessageBoxRequest> m_seen;
    SeamGuard m_guard;
};

using ProgramBlock = std::array<Byte, kProgramBlockSize>;

inline std::size_t RecordStart(int n)
{
    return static_cast<std::size_t>(n - 1) * kProgramSize;
}

// Every record differs from every other in every byte; program n is named "Pg" and its number in three
// digits.
inline ProgramBlock MakePrograms()
{
    ProgramBlock programs{};
    for (int n = 1; n <= static_cast<int>(kProgramCount); ++n) {
        for (std::size_t i = 0; i < kProgramSize; ++i)
            programs[RecordStart(n) + i] = static_cast<Byte>(n * 3 + static_cast<int>(i) * 7);
        char name[kNameSize + 1] = {};
        std::snprintf(name, sizeof name, "Pg%03d", n);
        std::copy(name, name + kNameSize,
                  programs.begin() + static_cast<std::ptrdiff_t>(RecordStart(n) + kNameOffset));
    }
    return programs;
}

inline ProgramRecord RecordOfProgram(const ProgramBlock& programs, int n)
{
    ProgramRecord record{};
    std::copy_n(programs.begin() + static_cast<std::ptrdiff_t>(RecordStart(n)), kProgramSize, record.begin());
    return record;
}

inline std::vector<Byte> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<Byte>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace orvo
