// The keyboard alone: the tab order of every form and dialog is its template's order, Return presses the
// focused button or else OK, Space the focused button, and the arrow keys step the scroll bars as their
// arrows do.
#include "about_dlg.h"
#include "about_template.h"
#include "app_test_support.h"
#include "cut_programs_dlg.h"
#include "edit_params_dlg.h"
#include "edit_params_template.h"
#include "hex_dump_dlg.h"
#include "menu_resources.h"
#include "number_templates.h"
#include "paste_programs_dlg.h"
#include "program_print_dlg.h"
#include "save_effect_dlg.h"
#include "template_text.h"
#include "threshold_dlg.h"
#include "transfer_templates.h"
#include "view_template.h"
#include "volume_dlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace orvo {

namespace {

constexpr int kFirstChain = 1;

// The controls that take the focus, in template order.
std::vector<int> FocusControls(const DialogTemplate& dialogTemplate)
{
    std::vector<int> ids;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        if (control.kind != ControlKind::Static && control.kind != ControlKind::GroupBox &&
            control.kind != ControlKind::Icon) {
            ids.push_back(control.id);
        }
    }
    return ids;
}

// The ids of the controls that Tab visits, starting after `surface` and going once round.
std::vector<int> TabOrder(QWidget& surface, const CControlHost& host, const std::vector<int>& ids)
{
    std::vector<int> visited;
    for (QWidget* widget = surface.nextInFocusChain(); widget != &surface;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) == 0) continue;
        for (const int id : ids) {
            if (host.GetDlgItem(id) == widget) visited.push_back(id);
        }
    }
    return visited;
}

// The dialog as the window that has the keyboard, so that focus moves between its controls as on a desktop
// (a button that loses the focus gives the default back to OK).
bool Activate(QWidget& dialog)
{
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

struct DialogCase {
    const char* name;
    const DialogTemplate& (*get)();
    std::unique_ptr<CDialog> (*make)(const DumpImage& image);
};

void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.name;
}

std::unique_ptr<CDialog> MakeEditor(const DumpImage&)
{
    auto dialog = std::make_unique<CEditParamsDlg>();
    dialog->m_program.bytes = TestDump::Record(kFirstChain, "Keys");
    return dialog;
}

std::unique_ptr<CDialog> MakePrintRange(const DumpImage&)
{
    auto dialog = std::make_unique<CProgramPrintDlg>();
    dialog->m_nFrom = 1;
    dialog->m_nTo = 1;
    return dialog;
}

std::span<const Byte, kProgramBlockSize> ProgramsOf(const DumpImage& image)
{
    return std::span<const Byte, kImageSize>(image.bytes).subspan<kProgramBlockOffset, kProgramBlockSize>();
}

// Every dialog of the editor; all but the paste dialog, which has no OK, end with OK on Enter.
const DialogCase kDialogs[] = {
    // clang-format off
    {"About",        AboutTemplate,         [](const DumpImage&) -> std::unique_ptr<CDialog> { return std::make_unique<CAboutDlg>(); }},
    {"Volume",       VolumeTemplate,        [](const DumpImage&) -> std::unique_ptr<CDialog> { return std::make_unique<CVolumeDlg>(); }},
    {"Threshold",    ThresholdTemplate,     [](const DumpImage&) -> std::unique_ptr<CDialog> { return std::make_unique<CThresholdDlg>(); }},
    {"SaveEffect",   SaveEffectTemplate,    [](const DumpImage&) -> std::unique_ptr<CDialog> { return std::make_unique<CSaveEffectDlg>(); }},
    {"EditParams",   EditParamsTemplate,    MakeEditor},
    {"ProgramPrint", ProgramPrintTemplate,  MakePrintRange},
    {"HexDump",      HexDumpTemplate,       [](const DumpImage& i) -> std::unique_ptr<CDialog> { return std::make_unique<CHexDumpDlg>(i.bytes); }},
    {"CutPrograms",  CutProgramsTemplate,   [](const DumpImage& i) -> std::unique_ptr<CDialog> { return std::make_unique<CCutProgramsDlg>(ProgramsOf(i)); }},
    // clang-format on
};

// The holding file a cut writes goes to the working folder, which the editor fixture keeps in its own.
class DialogKeysTest : public EditorTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    DumpImage m_image;
};

TEST_P(DialogKeysTest, TabVisitsTheControlsInTemplateOrder)
{
    const std::unique_ptr<CDialog> dialog = GetParam().make(m_image);
    const std::vector<int> ids = FocusControls(GetParam().get());
    EXPECT_EQ(TabOrder(*dialog, *dialog, ids), ids);
}

// Return presses the push button that has the focus, which stands in for the default button while it has it;
// from every other control it presses OK. Before, OK took Return from every button, so the editor closed from
// a focused block, chain or variant button instead of stepping.
TEST_P(DialogKeysTest, ReturnPressesTheFocusedButtonElseOk)
{
    const std::vector<int> ids = FocusControls(GetParam().get());
    for (const int id : ids) {
        SCOPED_TRACE(id);
        const std::unique_ptr<CDialog> dialog = GetParam().make(m_image);
        std::vector<int> pressed;
        const SeamGuard guard = InstallDialogAnswerer([&](CDialog& open) {
            if (&open != dialog.get()) return IDCANCEL;  // a dialog that a pressed button opened
            for (const int other : ids) {
                if (auto* button = qobject_cast<QPushButton*>(open.GetDlgItem(other)))
                    QObject::connect(button, &QPushButton::clicked,
                                     [&pressed, other]() { pressed.push_back(other); });
            }
            QWidget* control = open.GetDlgItem(id);
            EXPECT_TRUE(Activate(open));
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Return);
            return IDCANCEL;
        });
        (void)dialog->DoModal();
        const bool isButton = qobject_cast<QPushButton*>(dialog->GetDlgItem(id)) != nullptr;
        EXPECT_EQ(pressed, std::vector<int>{isButton ? id : IDOK});
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeysTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& row) { return std::string(row.param.name); });

class FrameKeysTest : public EditorTest {};

// Every key of the main window is bound exactly once, by the one action of its command: where a key had two
// bindings (the menu item's and the frame's), the toolkit ran neither once the menu bar had had the keyboard.
// Each menu item shows the keys its text names, as its first binding.
TEST_F(FrameKeysTest, EveryKeyIsBoundOnceAndEveryItemShowsItsKeys)
{
    StartEditor();
    std::map<QString, int> bindings;
    for (const QAction* action : Frame().findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts())
            ++bindings[key.toString(QKeySequence::PortableText)];
    }
    for (const AcceleratorTemplate& key : MainAccelerators().keys) {
        const QString keys = QKeySequence(TemplateText(key.keys)).toString(QKeySequence::PortableText);
        EXPECT_EQ(bindings[keys], 1) << keys.toStdString();
    }
    for (const auto& [keys, count] : bindings)
        EXPECT_EQ(count, 1) << keys.toStdString();
    for (const MenuItemTemplate& popup : MainMenu().popups) {
        for (const MenuItemTemplate& item : popup.popup) {
            const QString text = TemplateText(item.text);
            if (!text.contains(u'\t')) continue;
            const QList<QAction*> shown = Frame().findChildren<QAction*>();
            const auto named = std::find_if(shown.begin(), shown.end(), [&text](const QAction* action) {
                return action->text() == text.section(u'\t', 0, 0);
            });
            ASSERT_NE(named, shown.end()) << text.toStdString();
            EXPECT_EQ((*named)->shortcut(), QKeySequence(text.section(u'\t', 1), QKeySequence::PortableText));
        }
    }
}

// The paste dialog has no OK: it keeps its buttons' own Enter, and its tab order is its template's too.
TEST(PasteKeysTest, TabVisitsTheControlsInTemplateOrder)
{
    const DumpImage image;
    CPasteProgramsDlg dialog(ProgramsOf(image), [](int, std::span<const Byte, kProgramSize>) {});
    const std::vector<int> ids = FocusControls(PasteProgramsTemplate());
    EXPECT_EQ(TabOrder(dialog, dialog, ids), ids);
}

TEST(FormKeysTest, TabVisitsTheControlsInTemplateOrder)
{
    CFormView view(ProgramViewTemplate());
    const std::vector<int> ids = FocusControls(ProgramViewTemplate());
    EXPECT_EQ(TabOrder(view, view, ids), ids);
}

// The editor opens with the focus on its first control, the chain's "-", and shows its focus frame: Return
// there steps the chain down, as Space would, and the editor stays open.
TEST(EditorKeysTest, ReturnRightAfterOpeningPressesTheFocusedChainDown)
{
    CEditParamsDlg dialog;
    dialog.m_program.bytes = TestDump::Record(kFirstChain, "Keys");
    const SeamGuard guard = InstallDialogAnswerer([](CDialog& open) {
        EXPECT_TRUE(Activate(open));
        QWidget* focused = open.focusWidget();
        EXPECT_EQ(focused, open.GetDlgItem(IDC_CHAIN_DOWN));
        QStyleOption drawn;
        drawn.initFrom(focused);
        EXPECT_TRUE(drawn.state.testFlag(QStyle::State_HasFocus));
        EXPECT_TRUE(drawn.state.testFlag(QStyle::State_KeyboardFocusChange)) << "no focus frame";
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(open.GetDlgItemText(IDC_CHAIN_NUMBER), QStringLiteral("20"));
        return IDCANCEL;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Space presses the button that has the focus, and only that one.
TEST(EditorKeysTest, SpacePressesTheFocusedButton)
{
    CEditParamsDlg dialog;
    dialog.m_program.bytes = TestDump::Record(kFirstChain, "Keys");
    const SeamGuard guard = InstallDialogAnswerer([](CDialog& open) {
        QWidget* up = open.GetDlgItem(IDC_CHAIN_UP);
        up->setFocus();
        QTest::keyClick(up, Qt::Key_Space);
        EXPECT_EQ(open.GetDlgItemText(IDC_CHAIN_NUMBER), QStringLiteral("02"));
        return Press(open, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_program.bytes[kChainByte], 2);
}

struct ValueArrowCase {
    const char* name;
    Qt::Key key;
    QAbstractSlider::SliderAction arrow;  // the arrow the key stands for
};

void PrintTo(const ValueArrowCase& c, std::ostream* out)
{
    *out << c.name;
}

const ValueArrowCase kArrows[] = {
    {"Up", Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
    {"Down", Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
    {"Left", Qt::Key_Left, QAbstractSlider::SliderSingleStepSub},  // as Up
    {"Right", Qt::Key_Right, QAbstractSlider::SliderSingleStepAdd},
};

class ValueKeysTest : public ::testing::TestWithParam<ValueArrowCase> {
protected:
    // The six value texts after each column's bar got `act` once.
    static QStringList ValuesAfter(const std::function<void(QScrollBar&)>& act)
    {
        CEditParamsDlg dialog;
        dialog.m_program.bytes = TestDump::Record(kFirstChain, "Keys");
        QStringList values;
        const SeamGuard guard = InstallDialogAnswerer([&act, &values](CDialog& open) {
            for (std::size_t column = 0; column < kParamScrollIds.size(); ++column) {
                act(*qobject_cast<QScrollBar*>(open.GetDlgItem(kParamScrollIds[column])));
                values << open.GetDlgItemText(kParamValueIds[column]);
            }
            return IDCANCEL;
        });
        dialog.DoModal();
        return values;
    }
};

// The key runs the column's handler as the arrow does; before, the bars took no focus and no key.
TEST_P(ValueKeysTest, KeyStepsEachColumnAsItsArrowDoes)
{
    const ValueArrowCase& c = GetParam();
    const QStringList unchanged = ValuesAfter([](QScrollBar&) {});
    const QStringList byArrow = ValuesAfter([&c](QScrollBar& bar) { bar.triggerAction(c.arrow); });
    const QStringList byKey = ValuesAfter([&c](QScrollBar& bar) {
        bar.setFocus();
        QTest::keyClick(&bar, c.key);
    });
    EXPECT_NE(byArrow, unchanged);
    EXPECT_EQ(byKey, byArrow);
}

INSTANTIATE_TEST_SUITE_P(Keys, ValueKeysTest, ::testing::ValuesIn(kArrows),
                         [](const auto& row) { return std::string(row.param.name); });

class ProgramKeysTest : public EditorTest {
protected:
    void SetUp() override
    {
        StartEditor();
        Open(WriteDump(QStringLiteral("dump.syx"), TestDump()));
    }
    void Key(Qt::Key key) { QTest::keyClick(&ScrollBar(), key); }
};

// The program bar takes the focus from the keyboard, and Up and Down step the program as its arrows do.
TEST_F(ProgramKeysTest, ArrowKeysStepTheProgramWithWrapAround)
{
    EXPECT_NE(ScrollBar().focusPolicy() & Qt::TabFocus, 0);
    Key(Qt::Key_Up);
    EXPECT_EQ(View().m_nProgram, 2);
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), PaddedName("Prog2"));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(View().m_nProgram, 100);
    Key(Qt::Key_PageUp);  // not an arrow: nothing happens
    EXPECT_EQ(View().m_nProgram, 100);
    EXPECT_EQ(ScrollBar().value(), 100);
}

// A key on a changed program asks the same question as the arrow, and No goes on with the step.
TEST_F(ProgramKeysTest, ArrowKeyOnAChangedProgramAsksFirst)
{
    Answer(IDD_VOLUME, [](CDialog& d) { return Press(d, IDC_VOLUME_PLUS), Press(d, IDOK); });
    Click(IDC_VOLUME);
    AnswerMessages({IDNO});
    Key(Qt::Key_Up);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text,
              QStringLiteral("Program parameters changed.\n\nDo you whish to save them?"));
    EXPECT_EQ(View().m_nProgram, 2);
    EXPECT_FALSE(View().m_bModified);
}

// In a frame of 320 x 140 the form scrolls, and Tab reaches every control and scrolls it into view; before,
// the form was cut off and the controls beyond the frame could not be reached.
TEST_F(ProgramKeysTest, SmallFrameScrollsEachControlReachedByTabIntoView)
{
    Frame().resize(320, 140);
    auto* area = qobject_cast<QScrollArea*>(Frame().centralWidget());
    ASSERT_NE(area, nullptr);
    QCoreApplication::processEvents();
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    const std::vector<int> ids = FocusControls(ProgramViewTemplate());
    ScrollBar().setFocus();
    for (const int id : ids) {
        SCOPED_TRACE(id);
        QWidget* control = View().GetDlgItem(id);
        EXPECT_EQ(area->focusWidget(), control);
        const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(area->viewport()->rect().contains(shown));
        QTest::keyClick(control, Qt::Key_Tab);
    }
}

}  // namespace

}  // namespace orvo
