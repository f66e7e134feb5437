// The editor as a screen reader meets it: real windows on an X server, their accessibility tree on a private
// accessibility bus, walked by a separate process through the desktop's own client library.
#include "app_test_support.h"
#include "command_ids.h"
#include "resource_ids.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <iostream>
#include <utility>
#include <vector>

namespace orvo {

namespace {

constexpr int kWalkMs = 60000;      // one walk of a window's tree
constexpr int kRegisterTries = 50;  // the toolkit registers on the bus shortly after start-up
constexpr int kRetryMs = 200;
constexpr int kWindowNotFound = 2;  // the walker's exit code while the window is not on the bus yet

// Runs the walker on the window of that title while this process goes on answering the bus; its report goes
// to the test's output. Returns its exit code: 0 when every check holds.
int RunWalker(const QString& title, const QStringList& checks)
{
    QProcess walker;
    walker.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList arguments = QStringList{QStringLiteral(ORVO_A11Y_WALKER),
                                              QString::number(QCoreApplication::applicationPid()), title} +
                                  checks;
    // Each of the walker's calls waits for this process to answer it: an event loop answers at once, where a
    // loop that polls would add its sleep to every call.
    QEventLoop loop;
    QObject::connect(&walker, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&walker, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) loop.quit();
    });
    QTimer::singleShot(kWalkMs, &loop, &QEventLoop::quit);  // a bound on a walk that hangs, not a pace
    walker.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (walker.state() != QProcess::NotRunning) loop.exec();
    if (walker.state() != QProcess::NotRunning) {
        walker.kill();
        walker.waitForFinished();
        return -1;
    }
    std::cout << walker.readAll().toStdString() << std::flush;
    return walker.exitStatus() == QProcess::NormalExit ? walker.exitCode() : -1;
}

// The window may reach the bus a little after it is shown.
int Walk(const QString& title, const QStringList& checks)
{
    int result = kWindowNotFound;
    for (int tries = 0; tries < kRegisterTries && result == kWindowNotFound; ++tries) {
        if (tries > 0) QTest::qWait(kRetryMs);
        result = RunWalker(title, checks);
    }
    return result;
}

QString Check(const char* kind, const QString& name, const QString& value)
{
    return QString::fromLatin1(kind) + u'=' + name + u':' + value;
}

class AccessibilityBusTest : public EditorTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") ||
            !qEnvironmentVariableIsSet("ORVO_ACCESSIBILITY_BUS"))
            GTEST_SKIP() << "needs an X server and an accessibility bus: ctest runs this program through "
                            "tests/desktop/run_under_x.sh and a11y_session.sh";
        StartEditor();
        Open(WriteDump(QStringLiteral("dump.syx"), TestDump()));
    }

    QString FrameTitle() { return Frame().windowTitle(); }
};

const QString kNoBlankLabels = QStringLiteral("no-blank-labels");

// Every control of the main window has a name and no label is blank; the six blocks and their step buttons
// are told apart, and the program number is the program bar's value and follows a step.
TEST_F(AccessibilityBusTest, MainWindowNamesEveryControlAndFollowsAProgramStep)
{
    EXPECT_EQ(Walk(FrameTitle(), {QStringLiteral("named"), kNoBlankLabels, QStringLiteral("distinct=Block "),
                                  QStringLiteral("distinct=Next variant of block"),
                                  QStringLiteral("distinct=Previous variant of block"),
                                  Check("value", QStringLiteral("Program"), QStringLiteral("1")),
                                  Check("description", QStringLiteral("Program"), QStringLiteral("001"))}),
              0);
    Scroll(QAbstractSlider::SliderSingleStepSub);
    ASSERT_EQ(View().m_nProgram, 2);
    EXPECT_EQ(Walk(FrameTitle(), {Check("value", QStringLiteral("Program"), QStringLiteral("2")),
                                  Check("description", QStringLiteral("Program"), QStringLiteral("002"))}),
              0);
    // Stored under 7: the bar says the number the screen shows. Before, its value stayed at 2.
    Answer(IDD_SAVE_EFFECT, [](CDialog& d) { return Press(d, IDC_SAVE_PLUS, 5), Press(d, IDOK); });
    Click(IDC_SAVE_EFFECT);
    ASSERT_EQ(Text(IDC_PROGRAM_NUMBER), QStringLiteral("007"));
    EXPECT_EQ(Walk(FrameTitle(), {Check("value", QStringLiteral("Program"), QStringLiteral("7")),
                                  Check("description", QStringLiteral("Program"), QStringLiteral("007"))}),
              0);
}

// In the editor every control has a name, the name field is tied to its label, and a parameter's bar carries
// the parameter's name and the value the screen shows, also after a step. The names of parameters the block
// does not use are blanks on the screen and absent from the tree, also after a change of block.
TEST_F(AccessibilityBusTest, EditorNamesEveryControlAndFollowsAParameterStep)
{
    std::vector<int> walks;
    Answer(IDD_EDIT_PARAMS, [&walks](CDialog& editor) {
        const QString title = editor.windowTitle();
        const QString name = editor.GetDlgItemText(kParamNameIds[0]).trimmed();
        walks.push_back(
            Walk(title, {QStringLiteral("named"), kNoBlankLabels, QStringLiteral("distinct=Block "),
                         QStringLiteral("labelled=Program name"),
                         Check("description", name, editor.GetDlgItemText(kParamValueIds[0]))}));
        const QString before = editor.GetDlgItemText(kParamValueIds[0]);
        editor.Dispatch(kParamScrollIds[0], Notify::LineUp);
        const QString after = editor.GetDlgItemText(kParamValueIds[0]);
        walks.push_back(after != before ? 0 : -1);  // the step was taken, so the description must follow
        walks.push_back(Walk(title, {Check("description", name, after)}));
        editor.Dispatch(kPrmIds[3], Notify::Clicked);
        walks.push_back(Walk(title, {kNoBlankLabels}));
        return IDCANCEL;
    });
    Click(IDC_EDIT_PARAMETERS);
    EXPECT_EQ(walks, (std::vector<int>{0, 0, 0, 0}));
}

// What the toolkit hands on about one static while a test listens; the bus itself hears none of it meanwhile.
struct HeardStatic {
    QObject* label = nullptr;
    std::vector<QAccessible::Event> events;
};
HeardStatic g_heard;

// The enter and leave announcements only: the toolkit tells every change of a label's text as a new name.
void HearStatic(QAccessibleEvent* event)
{
    const QAccessible::Event type = event->type();
    if (event->object() == g_heard.label &&
        (type == QAccessible::ObjectCreated || type == QAccessible::ObjectDestroyed))
        g_heard.events.push_back(type);
}

// A static that stops being blank enters the tree and one that turns blank leaves it, each announced once; a
// plain change of its text is no such announcement. (Offscreen the toolkit hands no event on at all: only an
// active bus shows them.)
TEST_F(AccessibilityBusTest, StaticIsAnnouncedOnceAsItEntersOrLeavesTheTree)
{
    // The toolkit's bridge takes the bus a little after start-up.
    ASSERT_TRUE(QTest::qWaitFor([]() { return QAccessible::isActive(); }, kWalkMs)) << "no bus listens";
    std::vector<QAccessible::Event> heard;
    Answer(IDD_EDIT_PARAMS, [&heard](CDialog& editor) {
        const int id = kParamNameIds[0];
        editor.SetDlgItemText(id, QString());
        g_heard = {editor.GetDlgItem(id), {}};
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(HearStatic);
        editor.SetDlgItemText(id, QStringLiteral("Heard"));
        editor.SetDlgItemText(id, QStringLiteral("Other"));
        editor.SetDlgItemText(id, QStringLiteral("   "));
        QAccessible::installUpdateHandler(previous);
        heard = g_heard.events;
        return IDCANCEL;
    });
    Click(IDC_EDIT_PARAMETERS);
    EXPECT_EQ(heard,
              (std::vector<QAccessible::Event>{QAccessible::ObjectCreated, QAccessible::ObjectDestroyed}));
}

// The other dialogs a listener meets: no control without a name, no blank label.
TEST_F(AccessibilityBusTest, EveryDialogNamesEveryControl)
{
    const std::vector<std::pair<int, int>> dialogs = {
        {IDC_VOLUME, IDD_VOLUME},    {IDC_THRESHOLD, IDD_THRESHOLD},  {IDC_SAVE_EFFECT, IDD_SAVE_EFFECT},
        {IDC_CUT, IDD_CUT_PROGRAMS}, {IDC_PASTE, IDD_PASTE_PROGRAMS}, {IDC_MEMORY_DUMP, IDD_HEX_DUMP},
    };
    for (const auto& [button, templateId] : dialogs) {
        int walked = -1;
        Answer(templateId, [&walked](CDialog& dialog) {
            walked = Walk(dialog.windowTitle(), {QStringLiteral("named"), kNoBlankLabels});
            return IDCANCEL;
        });
        Click(button);
        EXPECT_EQ(walked, 0) << "dialog " << templateId;
    }
}

// The print range's two fields are named by the labels on their left, which follow them in the template.
TEST_F(AccessibilityBusTest, PrintRangeNamesItsTwoFields)
{
    const SeamGuard noPrinting = InstallPrintDialogAnswerer([](const PrintDialogRequest&) {
        PrintDialogAnswer cancelled;
        cancelled.accepted = false;
        return cancelled;
    });
    int walked = -1;
    Answer(IDD_PROGRAM_PRINT, [&walked](CDialog& range) {
        walked = Walk(range.windowTitle(),
                      {QStringLiteral("named"), kNoBlankLabels, QStringLiteral("labelled=Print from program"),
                       QStringLiteral("labelled=to program")});
        return IDCANCEL;
    });
    Frame().RouteCommand(ID_FILE_PRINT);
    EXPECT_EQ(walked, 0);
}

// The About box's empty line is no label for a listener.
TEST_F(AccessibilityBusTest, TheAboutBoxHasNoBlankLabel)
{
    int walked = -1;
    Answer(IDD_ABOUTBOX, [&walked](CDialog& about) {
        walked = Walk(about.windowTitle(), {QStringLiteral("named"), kNoBlankLabels});
        return IDOK;
    });
    Frame().RouteCommand(ID_APP_ABOUT);
    EXPECT_EQ(walked, 0);
}

}  // namespace

}  // namespace orvo
