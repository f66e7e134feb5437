// The effect parameter editor's program name, and Cancel leaving the caller's program as it was.
#include "edit_params_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace orvo {

namespace editor_test {
namespace {

using NameBytes = std::array<std::uint8_t, 7>;

NameBytes Bytes(std::string_view text)
{
    NameBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(text[i]);
    return bytes;
}

struct NameCase {
    NameBytes stored;
    std::optional<QString> typed;  // replaces the field's text as typing would; nothing: left as shown
    QString shown;                 // the field on opening
    QString field;                 // the field before OK
    NameBytes result;
};

class NameTest : public testing::TestWithParam<NameCase> {};

TEST_P(NameTest, OkStoresTheFieldPaddedWithBlanks)
{
    const NameCase& c = GetParam();
    Program p = MakeProgram(1);
    std::copy(c.stored.begin(), c.stored.end(), p.begin() + kNameAt);
    QString shown;
    QString field;
    const EditorRun run = RunEditor(p, [&](CDialog& d) {
        auto* edit = qobject_cast<QLineEdit*>(d.GetDlgItem(kNameField));
        shown = edit->text();
        if (c.typed) {
            edit->selectAll();
            edit->insert(*c.typed);
        }
        field = edit->text();
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(field, c.field);
    NameBytes stored{};
    std::copy(run.program.begin() + kNameAt, run.program.begin() + kNameAt + 7, stored.begin());
    EXPECT_EQ(stored, c.result);
    Program rest = run.program;
    std::copy(p.begin() + kNameAt, p.begin() + kNameAt + 7, rest.begin() + kNameAt);
    EXPECT_EQ(rest, p);  // nothing but the name changed
}

const QString kEuroE = QString::fromUtf8("\u20ac\u00e9");  // Windows-1252 bytes 80 and E9
const QString kOmega = QString::fromUtf8("\u03a91");  // no Windows-1252 byte for the first: refused whole
const QString kStoredHigh = QString::fromUtf8("\u00c4b\u20ac\u00ff  x");

// clang-format off
const NameCase kNameCases[] = {
  // stored                          typed                   shown          field          result
  {Bytes("PRGNAME"),                 QString("AB"),          "PRGNAME",     "AB",          Bytes("AB     ")},
  {Bytes("PRGNAME"),                 QString(""),            "PRGNAME",     "",            Bytes("       ")},
  {Bytes("PRGNAME"),                 QString("lower"),       "PRGNAME",     "lower",       Bytes("lower  ")},
  {Bytes("PRGNAME"),                 QString("ABCDEFGHIJ"),  "PRGNAME",     "ABCDEFG",     Bytes("ABCDEFG")},
  {Bytes("PRGNAME"),                 std::nullopt,           "PRGNAME",     "PRGNAME",     Bytes("PRGNAME")},
  {Bytes(std::string_view("AB\0CDEF", 7)), std::nullopt,     "AB",          "AB",          Bytes("AB     ")},
  {Bytes(std::string_view("\0BCDEFG", 7)), std::nullopt,     "",            "",            Bytes("       ")},
  {Bytes(std::string_view("\0BCDEFG", 7)), QString("ABCDEFGHIJ"), "",       "ABCDEFG",     Bytes("ABCDEFG")},
  {Bytes("PRGNAME"),                 kEuroE,                 "PRGNAME",     kEuroE,        Bytes("\x80\xe9     ")},
  {Bytes("PRGNAME"),                 kOmega,                 "PRGNAME",     "PRGNAME",     Bytes("PRGNAME")},
  {Bytes("\xc4" "b\x80\xff  x"),     std::nullopt,           kStoredHigh,   kStoredHigh,   Bytes("\xc4" "b\x80\xff  x")},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, NameTest, testing::ValuesIn(kNameCases));

// Each character as the keyboard delivers it: a key press carrying the character's text.
void TypeInto(QWidget& edit, const QString& text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&edit, &press);
    }
}

// Typing keeps the field's undo history, and a character without a byte is refused where it is typed, as an
// eighth character is; before, such a character was stored as '?'.
TEST(NameTypingTest, RefusesCharactersWithoutAByteAndKeepsTheUndoHistory)
{
    QString typed;
    bool canUndo = false;
    QString undone;
    const EditorRun run = RunEditor(MakeProgram(1), [&](CDialog& d) {
        auto* edit = qobject_cast<QLineEdit*>(d.GetDlgItem(kNameField));
        edit->setFocus();
        edit->selectAll();
        TypeInto(*edit, QString::fromUtf8("A\u03a9B\u20acCDEFG"));
        typed = edit->text();
        canUndo = edit->isUndoAvailable();
        edit->undo();
        undone = edit->text();
        edit->redo();
    });
    EXPECT_EQ(typed, QString::fromUtf8("AB\u20acCDEF"));
    EXPECT_TRUE(canUndo);
    EXPECT_NE(undone, typed);
    NameBytes stored{};
    std::copy(run.program.begin() + kNameAt, run.program.begin() + kNameAt + 7, stored.begin());
    EXPECT_EQ(stored, Bytes("AB\x80"
                            "CDEF"));
}

// However the run is left without OK, the caller's program stays byte for byte as it was.
enum class CancelWay { Button, Reject };

class CancelTest : public testing::TestWithParam<CancelWay> {};

TEST_P(CancelTest, CancelAfterChangesReportsCancel)
{
    Program work = MakeProgram(1);
    const Program before = work;
    CEditParamsDlg dialog;
    dialog.m_program.bytes = work;
    auto guard = InstallDialogAnswerer([&](CDialog& d) {
        Click(d, kBlockButtons[3]);
        d.Dispatch(kScrollBars[0], Notify::LineUp);
        Click(d, kOnOff);
        Click(d, kVariantUp);
        Click(d, kBlockButtons[0]);
        d.SetDlgItemText(kNameField, "other");
        Click(d, kChainUp);
        if (GetParam() == CancelWay::Button) {
            Click(d, IDCANCEL);
        } else {
            static_cast<QDialog&>(d).reject();
        }
        return IDOK;  // ignored: the dialog was ended before the answer
    });
    const int result = dialog.DoModal();
    if (result == IDOK) work = dialog.m_program.bytes;
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(work, before);
}

INSTANTIATE_TEST_SUITE_P(Ways, CancelTest, testing::Values(CancelWay::Button, CancelWay::Reject));

}  // namespace
}  // namespace editor_test

}  // namespace orvo
