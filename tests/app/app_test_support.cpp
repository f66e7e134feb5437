// The editor's test fixtures: the hand-made dump and its .syx file, and the headless editor with its
// answerers.
#include "app_test_support.h"

#include "command_ids.h"
#include "frame_wnd.h"
#include "win_app.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

namespace orvo {

namespace {

// Together with F0 these fill bytes 0 to 4, which the file holds as they are; the bytes after them
// are split into nibbles from kFirstNibbled on.
constexpr std::array<Byte, 4> kHeaderTail = {0x00, 0x20, 0x33, 0x01};  // what follows F0 in the unit's dumps
constexpr Byte kTestVolume = 5;
constexpr Byte kTestThreshold = 3;
constexpr Byte kTestParameter = 4;
constexpr std::size_t kFirstNibbled = 5;
constexpr std::size_t kNibbleBits = 4;
constexpr Byte kNibbleMask = 0x0F;
constexpr std::uint16_t kDataSeed = 0xF0BF;
// Offsets count unpacked bytes, and each end is exclusive. The data sum covers 4 to 8195 and sits
// at 8197 and 8198, so byte 8196 belongs to neither; the programs follow at 8199, their own sum at
// 14599 and 14600, and the closing F7 at 14601.
constexpr std::size_t kDataSumFirst = 4;
constexpr std::size_t kDataSumEnd = 8196;
constexpr std::size_t kDataSumAt = 8197;
constexpr std::size_t kProgramsFirst = 8199;
constexpr std::size_t kProgramsEnd = 14599;
constexpr std::size_t kProgramSumAt = 14599;
constexpr std::size_t kEndByte = 14601;
static_assert(kEndByte + 1 == kDumpSize);
static_assert(kProgramsEnd - kProgramsFirst == kProgramBlockSize);

// Program numbers start at 1, so program 1 lies at 8199 itself.
std::size_t RecordOffset(int n)
{
    return kProgramsFirst + kProgramSize * static_cast<std::size_t>(n - 1);
}

// Adds the bytes from first up to but not including end to the seed and keeps the low 16 bits, low
// byte first. With seed 0xF0BF and bytes adding up to 0x1000 the sum is 0x100BF, stored as BF 00.
void StoreSum(std::array<Byte, kDumpSize>& bytes, std::size_t at, std::uint16_t seed, std::size_t first,
              std::size_t end)
{
    unsigned sum = seed;
    for (std::size_t i = first; i < end; ++i)
        sum += bytes[i];
    bytes[at] = static_cast<Byte>(sum & 0xFF);
    bytes[at + 1] = static_cast<Byte>((sum >> 8) & 0xFF);
}

}  // namespace

// Fills in the frame and the programs but computes no checksums; a test that needs matching sums
// calls RenewChecksums after its last SetProgram.
TestDump::TestDump()
{
    m_bytes[0] = 0xF0;
    std::copy(kHeaderTail.begin(), kHeaderTail.end(), m_bytes.begin() + 1);
    m_bytes[kEndByte] = 0xF7;
    for (int n = 1; n <= static_cast<int>(kProgramCount); ++n) {
        SetProgram(n, Record(1, "Prog" + std::to_string(n)));
    }
}

// The name takes bytes 9 to 15, cut at seven characters or padded with spaces; bytes 1 and 4 to 8
// stay zero.
TestRecord TestDump::Record(int chain, std::string_view name)
{
    TestRecord record{};
    record[0] = static_cast<Byte>(chain);
    record[2] = kTestVolume;
    record[3] = kTestThreshold;
    std::fill(record.begin() + 9, record.begin() + 16, Byte{' '});
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 7), record.begin() + 9);
    std::fill(record.begin() + 16, record.end(), kTestParameter);
    return record;
}

void TestDump::SetProgram(int n, const TestRecord& record)
{
    std::copy(record.begin(), record.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(RecordOffset(n)));
}

TestRecord TestDump::Program(int n) const
{
    TestRecord record{};
    std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(RecordOffset(n)), kProgramSize, record.begin());
    return record;
}

void TestDump::RenewChecksums()
{
    StoreSum(m_bytes, kDataSumAt, kDataSeed, kDataSumFirst, kDataSumEnd);
    StoreSum(m_bytes, kProgramSumAt, kProgramSeed, kProgramsFirst, kProgramsEnd);
}

// Each byte between header and end byte becomes two, low nibble first: 0xA5 is written as 05 0A.
// Without extra that makes 5 + 2 * 14596 + 1 = 29198 bytes. The extra zeros go behind F7, and
// extra must not be negative because it is cast to an unsigned count.
std::vector<Byte> TestDump::FileBytes(int extra) const
{
    std::vector<Byte> file(m_bytes.begin(), m_bytes.begin() + kFirstNibbled);
    for (std::size_t i = kFirstNibbled; i < kEndByte; ++i) {
        file.push_back(m_bytes[i] & kNibbleMask);
        file.push_back(static_cast<Byte>(m_bytes[i] >> kNibbleBits));
    }
    file.push_back(m_bytes[kEndByte]);
    file.insert(file.end(), static_cast<std::size_t>(extra), Byte{0});
    return file;
}

void TestDump::WriteTo(const QString& path, int extra) const
{
    WriteFileBytes(path, FileBytes(extra));
}

// Returning the id lets a dialog action end with Press(d, IDOK) and so hand back IDOK as the
// dialog's result.
int Press(CDialog& dialog, int id, int times)
{
    for (int i = 0; i < times; ++i)
        dialog.Dispatch(id, Notify::Clicked);
    return id;
}

QString PaddedName(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())).leftJustified(7, u' ', true);
}

// Reverses FileBytes for a complete file with nothing before F0 or after F7: positions count from
// the file's start, and the end byte is taken from its last byte. Byte 6, for instance, is joined
// from file bytes 7 and 8.
std::array<Byte, kDumpSize> DecodeTestFile(const std::vector<Byte>& file)
{
    std::array<Byte, kDumpSize> bytes{};
    std::copy_n(file.begin(), kFirstNibbled, bytes.begin());
    for (std::size_t i = kFirstNibbled; i < kEndByte; ++i) {
        const std::size_t at = kFirstNibbled + 2 * (i - kFirstNibbled);
        bytes[i] =
            static_cast<Byte>((file[at] & kNibbleMask) | ((file[at + 1] & kNibbleMask) << kNibbleBits));
    }
    bytes[kEndByte] = file.back();
    return bytes;
}

// A file that cannot be opened gives the same empty result as an empty file.
std::vector<Byte> ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return std::vector<Byte>(data.begin(), data.end());
}

void WriteFileBytes(const QString& path, const std::vector<Byte>& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this function, which must return void for it; the caller carries
    // on with the test failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

EditorTest::EditorTest()
    : m_previousFolder(QDir::currentPath()),
      m_dialogGuard(InstallDialogAnswerer([this](CDialog& dialog) { return AnswerDialog(dialog); })),
      m_messageGuard(
          InstallMessageBoxAnswerer([this](const MessageBoxRequest& r) { return AnswerMessage(r); })),
      m_fileGuard(
          InstallFileDialogAnswerer([this](const FileDialogRequest& r) { return AnswerFileDialog(r); }))
{
    // The holding file and the hex listing go to the working folder; recovery files to a state folder of
    // the test's own.
    QDir::setCurrent(m_folder.Path());
    m_previousState = qgetenv(kStateVariable);
    qputenv(kStateVariable,
            QDir::toNativeSeparators(m_folder.FilePath(QStringLiteral("state"))).toLocal8Bit());
}

EditorTest::~EditorTest()
{
    // The editor goes first, while its answerers, state folder and working folder are still in
    // place.
    m_app.reset();
    qputenv(kStateVariable, m_previousState);
    QDir::setCurrent(m_previousFolder);
}

// Profile path and start file are set before InitInstance runs. Frame, Doc, View and ScrollBar
// dereference m_app, so they may be used only after this call.
void EditorTest::StartEditor(const QString& startFile)
{
    m_app = std::make_unique<COrvoApp>();
    m_app->SetProfilePath(ProfilePath());
    m_app->SetStartFile(startFile);
    m_app->InitInstance();  // always true: only the framework's contract lets an application refuse to start
}

QString EditorTest::WriteDump(const QString& name, const TestDump& dump, int extra) const
{
    const QString path = PathOf(name);
    dump.WriteTo(path, extra);
    return path;
}

void EditorTest::Open(const QString& path)
{
    // The path has to be queued before the command, because AnswerFileDialog takes it while the
    // command runs. Paths are used in the order queued, so one left over from earlier would be
    // answered first.
    m_filePaths.push_back(path);
    Frame().RouteCommand(ID_FILE_OPEN);
}

CMainFrame& EditorTest::Frame()
{
    return static_cast<CMainFrame&>(*m_app->GetMainWnd());
}
COrvoDoc& EditorTest::Doc()
{
    return static_cast<COrvoDoc&>(*m_app->GetDocument());
}
COrvoView& EditorTest::View()
{
    return static_cast<COrvoView&>(*m_app->GetView());
}
QScrollBar& EditorTest::ScrollBar()
{
    return *qobject_cast<QScrollBar*>(View().GetDlgItem(IDC_PROGRAM_SCROLL));
}

// Actions are queued per template id and used once each; a dialog with none left is cancelled. The
// opening is recorded either way.
int EditorTest::AnswerDialog(CDialog& dialog)
{
    m_dialogsOpened.push_back(dialog.TemplateId());
    std::vector<DialogAction>& queue = m_actions[dialog.TemplateId()];
    if (queue.empty()) return IDCANCEL;
    // Copied and removed before it runs, so that a dialog of the same template opened inside the
    // action gets the next entry.
    const DialogAction action = queue.front();
    queue.erase(queue.begin());
    return action(dialog);
}

int EditorTest::AnswerMessage(const MessageBoxRequest& request)
{
    m_messages.push_back(request);
    // Queued answers are used up first, whatever buttons the box has; after that an OK box gets
    // IDOK and any other IDNO.
    if (!m_messageAnswers.empty()) {
        const int answer = m_messageAnswers.front();
        m_messageAnswers.erase(m_messageAnswers.begin());
        return answer;
    }
    return request.buttons == MessageButtons::Ok ? IDOK : IDNO;
}

std::optional<QString> EditorTest::AnswerFileDialog(const FileDialogRequest& request)
{
    m_fileRequests.push_back(request);
    // No queued path stands for a cancelled dialog.
    if (m_filePaths.empty()) return std::nullopt;
    const QString path = m_filePaths.front();
    m_filePaths.erase(m_filePaths.begin());
    return path;
}

}  // namespace orvo

// Stands outside orvo because GoogleTest finds PrintTo through the argument's namespace, and
// QString is a global type. Failed comparisons then show quoted text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
