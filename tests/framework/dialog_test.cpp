// Tests of CDialog's modal run through the dialog answerer: how each way of ending it is returned.
#include "dialog.h"
#include "dialog_units.h"
#include "sample_dialog.h"
#include "test_seams.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvo {

namespace {

// A caller runs a dialog through DoModal only: the toolkit's exec, open and show would pass the answerer by.
// clang-format off
template <class T> constexpr bool kCanExec = requires(T& d) { d.exec(); };
// Access is checked as part of the requirement, so a member that callers may not reach makes the
// value false instead of stopping the build. This works only because T is a template parameter.
template <class T> constexpr bool kCanOpen = requires(T& d) { d.open(); };
template <class T> constexpr bool kCanShow = requires(T& d) { d.show(); };
// clang-format on
static_assert(!kCanExec<CSampleDlg> && !kCanOpen<CSampleDlg> && !kCanShow<CSampleDlg>);
// Without this line a mistyped member name would make a check false for every type, and the
// assertion on CSampleDlg would then pass for the wrong reason.
static_assert(kCanExec<QDialog> && kCanOpen<QDialog> && kCanShow<QDialog>);  // the checks see a public one

// One way to end a modal run. Where the callback ends the dialog itself, it then returns a
// different id from the expected one, so the result shows which of the two DoModal took.
struct EndCase {
    // Becomes the suffix of the generated test name, so it has to be unique in the table and made
    // of letters and digits.
    std::string name;
    // Runs while the dialog is open. Its return value counts only if nothing it did has ended the
    // dialog.
    std::function<int(CSampleDlg&)> answer;
    int result;
};

class DoModalTest : public testing::TestWithParam<EndCase> {};

// Installs the row's callback as the answerer, runs the dialog once and checks the returned id. It
// also checks that initialisation ran a single time and that the dialog is hidden again
// afterwards.
TEST_P(DoModalTest, ReturnsTheIdThatEndedIt)
{
    CSampleDlg dialog;
    const EndCase& row = GetParam();
    // The guard has to stay alive across DoModal, because its destruction takes the answerer out
    // again. The cast holds because the only dialog run here is the CSampleDlg above.
    const SeamGuard guard =
        InstallDialogAnswerer([&row](CDialog& open) { return row.answer(static_cast<CSampleDlg&>(open)); });
    EXPECT_EQ(dialog.DoModal(), GetParam().result);
    EXPECT_EQ(dialog.m_nInit, 1);
    EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Endings, DoModalTest,
                         testing::Values(EndCase{"OkButton",
                                                 [](CSampleDlg& d) {
                                                     // The click ends the dialog with IDOK, so the
                                                     // IDCANCEL returned next must be ignored. An
                                                     // answerer that overruled the click would make
                                                     // DoModal return IDCANCEL and fail the row.
                                                     d.Dispatch(IDOK, Notify::Clicked);
                                                     return IDCANCEL;
                                                 },
                                                 IDOK},
                                         EndCase{"CancelButton",
                                                 [](CSampleDlg& d) {
                                                     d.Dispatch(IDCANCEL, Notify::Clicked);
                                                     return IDOK;
                                                 },
                                                 IDCANCEL},
                                         EndCase{"EndedByAHandler",
                                                 [](CSampleDlg& d) {
                                                     // The handler of this control ends the dialog with a
                                                     // result of its own, and DoModal must hand back that
                                                     // value, not the IDOK returned here.
                                                     d.Dispatch(kEndId, Notify::Clicked);
                                                     return IDOK;
                                                 },
                                                 kEndResult},
                                         EndCase{"AnsweredWithoutEnding", [](CSampleDlg&) { return IDNO; },
                                                 IDNO},
                                         EndCase{"EscapeKey",
                                                 [](CSampleDlg& d) {
                                                     // The key goes to the dialog window itself, so this
                                                     // covers the toolkit's keyboard path, not Dispatch.
                                                     // It must come out as IDCANCEL.
                                                     QTest::keyClick(&d, Qt::Key_Escape);
                                                     return IDOK;
                                                 },
                                                 IDCANCEL},
                                         EndCase{"CloseBox",
                                                 [](CSampleDlg& d) {
                                                     // Closing the window names no button, yet the caller
                                                     // must still get an id it knows: IDCANCEL.
                                                     d.close();
                                                     return IDOK;
                                                 },
                                                 IDCANCEL},
                                         EndCase{"EnterInAnEditPressesTheDefaultButton",
                                                 [](CSampleDlg& d) {
                                                     // The key is sent to the edit control, not to the
                                                     // dialog, so the row passes only if Enter gets from
                                                     // there to the default button.
                                                     QTest::keyClick(d.GetDlgItem(kEditId), Qt::Key_Return);
                                                     return IDCANCEL;
                                                 },
                                                 IDOK},
                                         EndCase{"HandlerThatDoesNotEnd",
                                                 [](CSampleDlg& d) {
                                                     // Counterpart of the handler row above: a dispatched
                                                     // command alone must not end the run, so the
                                                     // answerer's IDYES stands.
                                                     d.Dispatch(kPlusId, Notify::Clicked);
                                                     return IDYES;
                                                 },
                                                 IDYES}),
                         [](const testing::TestParamInfo<EndCase>& row) { return row.param.name; });

// The expectations sit inside the answerer because the state they look at, visible and focused,
// exists only while DoModal is running.
TEST(DialogTest, AnswererSeesTheInitialisedDialogWithFocusOnTheFirstControl)
{
    CSampleDlg dialog;
    // Set at the end of the answerer. If the answerer were not called, its expectations would not
    // run either, and the test would pass without having checked anything.
    bool checked = false;
    const SeamGuard guard = InstallDialogAnswerer([&checked](CDialog& open) {
        auto& sample = static_cast<CSampleDlg&>(open);
        EXPECT_EQ(sample.m_nInit, 1);
        EXPECT_EQ(open.TemplateId(), kSampleTemplateId);
        EXPECT_TRUE(open.isVisible());
        EXPECT_EQ(open.focusWidget(), open.GetDlgItem(IDOK));
        checked = true;
        return IDCANCEL;
    });
    dialog.DoModal();
    EXPECT_TRUE(checked);
}

// Each run starts afresh: an end of the last run does not end the next one.
TEST(DialogTest, SecondRunIsNotEndedByTheFirst)
{
    CSampleDlg dialog;
    int runs = 0;
    const SeamGuard guard = InstallDialogAnswerer([&runs](CDialog& open) {
        // Only the first run is ended by a click, so its IDNO is ignored and it returns IDOK. The
        // second run has nothing but the IDNO, and an end left over from the first would show as
        // another IDOK.
        if (++runs == 1) open.Dispatch(IDOK, Notify::Clicked);
        return IDNO;
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.DoModal(), IDNO);
    // The same object is initialised again for each run, so the count reaches 2.
    EXPECT_EQ(dialog.m_nInit, 2);
}

// Ends itself during initialisation, before an answerer would have its turn.
class CEndsAtOnceDlg : public CSampleDlg {
public:
    bool OnInitDialog() override
    {
        EndDialog(IDCANCEL);
        return true;
    }
};

// The answerer would return IDOK while the dialog ends with IDCANCEL, so a wrongly asked answerer
// shows in the flag, and in the result too if its answer won.
TEST(DialogTest, EndedWhileInitialisingSkipsTheAnswerer)
{
    CEndsAtOnceDlg dialog;
    bool asked = false;
    const SeamGuard guard = InstallDialogAnswerer([&asked](CDialog&) {
        asked = true;
        return IDOK;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(asked);
}

// The inner block ends before the second run, which destroys the inner guard while the outer one
// is still alive. The first run therefore gets IDNO and the second IDYES. Guards have to go in the
// reverse order of their installation, which nested scopes ensure.
TEST(DialogTest, GuardPutsBackTheAnswererItReplaced)
{
    CSampleDlg dialog;
    const SeamGuard outer = InstallDialogAnswerer([](CDialog&) { return IDYES; });
    {
        const SeamGuard inner = InstallDialogAnswerer([](CDialog&) { return IDNO; });
        EXPECT_EQ(dialog.DoModal(), IDNO);
    }
    EXPECT_EQ(dialog.DoModal(), IDYES);
}

// The position is already in place after construction, without a run. The 30 and 20 are dialog
// units, converted with the metrics of the dialog's own template font, and count from the owner's
// client area, which mapToGlobal gives without the window frame.
TEST(DialogTest, PositionIsRelativeToTheOwner)
{
    QWidget owner;
    owner.setGeometry(200, 100, 400, 300);
    owner.show();
    CSampleDlg dialog(&owner);
    const DialogUnits& units = TemplateUnits(SampleTemplate().fontName, SampleTemplate().fontPoints);
    EXPECT_EQ(dialog.pos(),
              owner.mapToGlobal(QPoint(0, 0)) + QPoint(units.ToPixelsX(30), units.ToPixelsY(20)));
}

// A dialog narrower than its caption needs in a title bar grows by the same amount on both sides, so that its
// controls stay where the template puts them on the owner; before, the window manager cut the caption to
// "...".
TEST(DialogTest, NarrowDialogWidensAroundItsControlsForItsCaption)
{
    // Placed at 100, 20 with a size of 76 by 67 units; the button lies at 4, 44 inside it. The
    // width is too small for the caption.
    const DialogTemplate narrow{300,
                                "Noise threshold",
                                "MS Sans Serif",
                                8,
                                100,
                                20,
                                76,
                                67,
                                {{IDOK, ControlKind::DefPushButton, "OK", 4, 44, 32, 14}}};
    QWidget owner;
    owner.setGeometry(300, 200, 600, 400);
    owner.show();
    CDialog dialog(narrow, &owner);
    const DialogUnits& units = TemplateUnits(narrow.fontName, narrow.fontPoints);
    // Caption width is measured in a bold version of the application font, not in the template
    // font, since the title bar does not use the latter.
    QFont title = QApplication::font();
    title.setBold(true);
    EXPECT_GT(dialog.width(), units.ToPixelsX(76));
    EXPECT_GT(dialog.width(), QFontMetrics(title).horizontalAdvance(QStringLiteral("Noise threshold")));
    const QWidget* ok = dialog.GetDlgItem(IDOK);
    // Adding the dialog's position to the button's cancels the widening. If the dialog grows by 40
    // pixels, it starts 20 further left and the button sits 20 further right inside it, so the
    // button stays at the same place on the screen.
    EXPECT_EQ(dialog.geometry().topLeft() + ok->pos(),
              owner.mapToGlobal(QPoint(0, 0)) + QPoint(units.ToPixelsX(100) + units.ToPixelsX(4),
                                                       units.ToPixelsY(20) + units.ToPixelsY(44)));
    // The button's shift to the right is the growth on the left side, and twice that must be the
    // whole growth: 2 * 20 = 40. The equality also requires the growth to be an even number of
    // pixels.
    EXPECT_EQ(2 * (ok->x() - units.ToPixelsX(4)),
              dialog.width() - units.ToPixelsX(76));  // as much on each side
}

// A window manager may minimize a modal dialog, and its owner with it, although the dialog asks for no
// minimize button: both come back at once, as nothing else on the screen would let the user go on.
TEST(DialogTest, MinimizedDialogAndOwnerComeBack)
{
    QWidget owner;
    owner.show();
    CSampleDlg dialog(&owner);
    // Both flags start as false, so the test also fails if the answerer is not called.
    bool dialogBack = false;
    bool ownerBack = false;
    const SeamGuard guard = InstallDialogAnswerer([&](CDialog& open) {
        // Both windows are minimized while the modal run is still going on, since this is when
        // they have to come back.
        owner.setWindowState(Qt::WindowMinimized);
        open.setWindowState(Qt::WindowMinimized);
        // The windows are restored in response to events, so these have to be handled before the
        // states are read.
        QCoreApplication::processEvents();
        dialogBack = !open.isMinimized();
        ownerBack = !owner.isMinimized();
        return IDCANCEL;
    });
    dialog.DoModal();
    EXPECT_TRUE(dialogBack);
    EXPECT_TRUE(ownerBack);
}

}  // namespace

}  // namespace orvo
