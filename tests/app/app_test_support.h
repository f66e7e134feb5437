// Shared fixtures of the editor's tests: a dump written byte by byte as .syx, and the editor run headless.
#pragma once

#include "dialog.h"
#include "dump_image.h"
#include "main_frame.h"
#include "orvo_app.h"
#include "orvo_doc.h"
#include "orvo_view.h"
#include "qt_temp_folder.h"
#include "resource_ids.h"
#include "test_seams.h"

#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace orvo {

// Offsets in the dump image and in a program record that several test files check bytes at.
constexpr std::size_t kFirstRecord = 8199;      // image offset of program 1's record
constexpr std::uint16_t kProgramSeed = 0x7380;  // the programs' checksum starts from it
constexpr std::size_t kHoldingCount = 4;        // the holding file's record count comes first
constexpr std::size_t kVolume = 2;              // a record's volume byte
// A scroll bar's single steps: up lowers the value, down raises it.
constexpr auto kUp = QAbstractSlider::SliderSingleStepSub;
constexpr auto kDown = QAbstractSlider::SliderSingleStepAdd;

using TestRecord = std::array<Byte, kProgramSize>;

// The dump proper (image offsets 0 to 14601) as the unit sends it; its file is written by its own few lines.
class TestDump {
public:
    TestDump();

    // A record with the given chain and name, volume 5, threshold 3, every block on at variant 0.
    static TestRecord Record(int chain, std::string_view name);

    void SetProgram(int n, const TestRecord& record);
    TestRecord Program(int n) const;
    void SetByte(std::size_t offset, Byte value) { m_bytes[offset] = value; }
    // Both checksums by their rules, so that a save without changes reproduces the file.
    void RenewChecksums();

    // Leading bytes, header, every byte from offset 5 as low then high nibble, the end byte; `extra` bytes
    // appended.
    std::vector<Byte> FileBytes(int extra = 0) const;
    void WriteTo(const QString& path, int extra = 0) const;

private:
    std::array<Byte, kDumpSize> m_bytes{};
};

// Clicks a control of an open dialog `times` times as the user would; returns the id, for an answerer's
// result.
int Press(CDialog& dialog, int id, int times = 1);

// A program name as the form shows it: the seven name bytes, blank-padded.
QString PaddedName(std::string_view name);

// Decodes a .syx file without leading bytes into the dump's bytes, independently of the editor's loader.
std::array<Byte, kDumpSize> DecodeTestFile(const std::vector<Byte>& file);
std::vector<Byte> ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const std::vector<Byte>& bytes);

// The editor started in a temporary folder that also holds its profile; every modal step is answered here.
class EditorTest : public ::testing::Test {
protected:
    using DialogAction = std::function<int(CDialog&)>;

    EditorTest();
    ~EditorTest() override;

    // startFile: a file named on the command line, opened at start.
    void StartEditor(const QString& startFile = QString());
    void StopEditor() { m_app.reset(); }
    QString PathOf(const QString& name) const { return m_folder.FilePath(name); }
    QString StateFolder() const { return PathOf(QStringLiteral("state/orvo")); }
    QString ProfilePath() const { return PathOf(QStringLiteral("orvo.INI")); }
    QString WriteDump(const QString& name, const TestDump& dump, int extra = 0) const;
    void Open(const QString& path);  // through the Open command, its file dialog answered with path

    COrvoApp& App() { return *m_app; }
    CMainFrame& Frame();
    COrvoDoc& Doc();
    COrvoView& View();

    // The next dialog of this template is answered by `action`; dialogs without an answer are cancelled.
    void Answer(int templateId, DialogAction action) { m_actions[templateId].push_back(std::move(action)); }
    // Message boxes are answered in order from this list, then with OK, or No for a question.
    void AnswerMessages(std::vector<int> answers) { m_messageAnswers = std::move(answers); }

    void Click(int id) { View().Dispatch(id, Notify::Clicked); }
    // Acts on the real scroll bar: its up arrow is SliderSingleStepSub, its down arrow SliderSingleStepAdd.
    void Scroll(QAbstractSlider::SliderAction action) { ScrollBar().triggerAction(action); }
    QScrollBar& ScrollBar();
    QString Text(int id) { return View().GetDlgItemText(id); }

    std::vector<int> m_dialogsOpened;           // template ids, in order
    std::vector<MessageBoxRequest> m_messages;  // every box shown, in order
    std::vector<FileDialogRequest> m_fileRequests;
    std::vector<QString> m_filePaths;  // answers of the file dialogs, in order; none cancels

private:
    int AnswerDialog(CDialog& dialog);
    int AnswerMessage(const MessageBoxRequest& request);
    std::optional<QString> AnswerFileDialog(const FileDialogRequest& request);

#ifdef _WIN32
    static constexpr const char* kStateVariable = "LOCALAPPDATA";
#else
    static constexpr const char* kStateVariable = "XDG_STATE_HOME";
#endif

    QtTempFolder m_folder;
    QString m_previousFolder;
    QByteArray m_previousState;
    std::map<int, std::vector<DialogAction>> m_actions;
    std::vector<int> m_messageAnswers;
    SeamGuard m_dialogGuard;
    SeamGuard m_messageGuard;
    SeamGuard m_fileGuard;
    std::unique_ptr<COrvoApp> m_app;
};

}  // namespace orvo

// Readable failure messages for texts; beside QString, where the test framework looks for it.
void PrintTo(const QString& text, std::ostream* out);
