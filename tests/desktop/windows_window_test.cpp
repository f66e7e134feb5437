// The editor in a real window of Qt's Windows platform, run under Wine on a virtual X server: keys come
// through the system's own input queue, as a keyboard's would, to the window that has the focus.
#include "app_test_support.h"
#include "command_ids.h"
#include "resource_ids.h"

#include <QAbstractButton>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>
#include <windows.h>

namespace orvo {

namespace {

constexpr int kWaitMs =
    30000;  // generous for a loaded machine, for a window to be shown and active, or for a key to arrive

// Presses `key` with the modifier keys held, then lets them all go, through SendInput.
void PressKeys(WORD key, std::vector<WORD> modifiers = {})
{
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD code, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (WORD modifier : modifiers)
        add(modifier, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        add(*it, KEYEVENTF_KEYUP);
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

// The text a control shows: a label's, a button's or a group box's title; none for other controls.
QString ShownText(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) return group->title();
    return QString();
}

constexpr int kLetterBox = 40;  // pixels each way, room for one letter of the dialog font
constexpr int kLeftEdge = 8;    // where the letter starts in that room
constexpr int kBaseline = 28;   // and its baseline

// Which pixels of a letter's room are dark.
std::vector<bool> DarkPixels(const QImage& room)
{
    std::vector<bool> dark;
    for (int y = 0; y < room.height(); ++y) {
        for (int x = 0; x < room.width(); ++x)
            dark.push_back(qGray(room.pixel(x, y)) < 128);
    }
    return dark;
}

// `letter` drawn in `font` by the toolkit, as a window's controls are drawn.
std::vector<bool> DrawnByTheToolkit(const QFont& font, QChar letter)
{
    QImage room(kLetterBox, kLetterBox, QImage::Format_RGB32);
    room.fill(Qt::white);
    QPainter painter(&room);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(kLeftEdge, kBaseline, QString(letter));
    painter.end();
    return DarkPixels(room);
}

// The same letter drawn by the system's own text output, in the face and pixel size the toolkit chose.
std::vector<bool> DrawnByTheSystem(const QFont& font, QChar letter)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kLetterBox, -kLetterBox, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const QFontInfo chosen(font);
    HGDIOBJ oldFont = SelectObject(
        dc, CreateFontW(-chosen.pixelSize(), 0, 0, 0, chosen.bold() ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                        FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH, reinterpret_cast<const wchar_t*>(chosen.family().utf16())));
    PatBlt(dc, 0, 0, kLetterBox, kLetterBox, WHITENESS);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BASELINE);
    const wchar_t text = wchar_t(letter.unicode());
    TextOutW(dc, kLeftEdge, kBaseline, &text, 1);
    GdiFlush();
    const std::vector<bool> dark =
        DarkPixels(QImage(static_cast<const uchar*>(bits), kLetterBox, kLetterBox, QImage::Format_RGB32));
    DeleteObject(SelectObject(dc, oldFont));
    DeleteObject(SelectObject(dc, oldBitmap));
    DeleteDC(dc);
    return dark;
}

// Program n of a saved file, read without the editor's loader.
TestRecord RecordOnDisk(const QString& path, int n)
{
    const std::array<Byte, kDumpSize> dump = DecodeTestFile(ReadFileBytes(path));
    TestRecord record{};
    std::copy_n(dump.begin() + static_cast<std::ptrdiff_t>(kFirstRecord + kProgramSize * std::size_t(n - 1)),
                kProgramSize, record.begin());
    return record;
}

class WindowsWindowTest : public EditorTest {
protected:
    // The editor with a dump open, its window shown and active, the focus where it starts.
    QString StartWithADump()
    {
        StartEditor();
        const QString path = WriteDump(QStringLiteral("dump.syx"), TestDump());
        Open(path);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Frame(), kWaitMs));
        Frame().activateWindow();  // a window manager may hold back a new window's focus
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame(), kWaitMs));
        EXPECT_TRUE(QTest::qWaitFor([this]() { return ScrollBar().hasFocus(); }, kWaitMs));
        return path;
    }

    // The program shown stored as the next one up, through the Save effect dialog.
    void StoreAsNext()
    {
        Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS), Press(d, IDOK); });
        Click(IDC_SAVE_EFFECT);
    }
};

// Open a dump, step a program with the up arrow, store it, save with Ctrl+S, change it again and leave with
// Alt+F4: the window's question comes, Yes saves, and the file holds both stores.
TEST_F(WindowsWindowTest, OpenStepStoreSaveAndExitWithTheQuestion)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("windows"));
    const QString path = StartWithADump();
    ASSERT_FALSE(HasFailure());

    PressKeys(VK_UP);
    ASSERT_TRUE(QTest::qWaitFor([this]() { return View().m_nProgram == 2; }, kWaitMs));
    StoreAsNext();  // program 2 as program 3
    ASSERT_TRUE(Doc().IsModified());
    PressKeys('S', {VK_CONTROL});
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !Doc().IsModified(); }, kWaitMs));
    EXPECT_EQ(RecordOnDisk(path, 3), TestDump().Program(2));

    StoreAsNext();  // program 3, the same record, as program 4
    AnswerMessages({IDYES});
    PressKeys(VK_F4, {VK_MENU});
    ASSERT_TRUE(QTest::qWaitFor([this]() { return !Frame().isVisible(); }, kWaitMs));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Save changes to dump.syx?"));
    EXPECT_EQ(RecordOnDisk(path, 4), TestDump().Program(2));
}

// The toolkit draws every letter the program view shows as the system draws it, in the raster face the
// templates name. In the Liberation fallback at 8 points, Wine's GDI reports the box of the I a pixel right
// of where it draws it, and the toolkit's GDI font engine, which crops each glyph to its box, lost the I of
// the block label "XCIT" (and a pixel of t and w).
TEST_F(WindowsWindowTest, ViewDrawsEveryLetterItShowsAsTheSystemDoes)
{
    StartWithADump();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Text(IDC_BLOCK_NAME_C), QStringLiteral("XCIT"));
    EXPECT_EQ(QFontInfo(View().GetDlgItem(IDC_BLOCK_NAME_C)->font()).family(),
              QStringLiteral("MS Sans Serif"));
    for (const QWidget* control : View().findChildren<QWidget*>()) {
        for (const QChar letter : ShownText(*control)) {
            if (letter.isSpace()) continue;
            EXPECT_TRUE(DrawnByTheToolkit(control->font(), letter) ==
                        DrawnByTheSystem(control->font(), letter))
                << "'" << QString(letter).toStdString() << "' of \"" << ShownText(*control).toStdString()
                << "\" in " << QFontInfo(control->font()).family().toStdString();
        }
    }
}

// The main window as a Windows user sees it, held against a stored picture: the toolkit's Windows style and
// the faces of Wine's own fonts (a fallback face, or a font without a letter, changes the pixels).
TEST_F(WindowsWindowTest, MainWindowShowsTheHeldPicture)
{
    StartWithADump();
    ASSERT_FALSE(HasFailure());
    const QImage drawn = Frame().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString heldPath = QStringLiteral(ORVO_WINDOWS_PICTURE);
    if (drawn == QImage(heldPath).convertToFormat(QImage::Format_RGB32)) return;
    const QString fresh = QDir::temp().filePath(QStringLiteral("orvo-windows-main-window.png"));
    drawn.save(fresh);
    FAIL() << "the main window no longer shows " << heldPath.toStdString() << " (now: " << fresh.toStdString()
           << "); where the change is meant, copy that picture over the held one";
}

}  // namespace

}  // namespace orvo
