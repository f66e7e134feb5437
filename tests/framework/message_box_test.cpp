// Tests of the message box: what the answerer sees for each type, the caption, the owner and the answer.
#include "caption_width.h"
#include "dialog_template.h"
#include "message_box.h"
#include "message_box_widget.h"
#include "test_seams.h"
#include "win_app.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace orvo {

namespace {

struct BoxCase {
    std::string name;
    unsigned type;
    MessageButtons buttons;
    MessageIcon icon;
    int answer;
};

class MessageBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, ShowsTheButtonsAndIconOfItsType)
{
    CWinApp app;
    app.SetAppTitle(QStringLiteral("A3 System Exclusive  Editor"));
    std::optional<MessageBoxRequest> seen;
    const int answer = GetParam().answer;
    const SeamGuard guard = InstallMessageBoxAnswerer([&seen, answer](const MessageBoxRequest& request) {
        seen = request;
        return answer;
    });
    QWidget owner;
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Copy program\tA\n\tonto\tB"), GetParam().type, &owner),
              GetParam().answer);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->text, QStringLiteral("Copy program\tA\n\tonto\tB"));
    EXPECT_EQ(seen->caption, QStringLiteral("A3 System Exclusive  Editor"));
    EXPECT_EQ(seen->buttons, GetParam().buttons);
    EXPECT_EQ(seen->icon, GetParam().icon);
    EXPECT_EQ(seen->owner, &owner);
}

INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxTest,
    testing::Values(BoxCase{"PlainOkWarns", MB_OK, MessageButtons::Ok, MessageIcon::Warning, IDOK},
                    BoxCase{"YesNoWarns", MB_YESNO, MessageButtons::YesNo, MessageIcon::Warning, IDNO},
                    BoxCase{"NoIcon", MB_OK | MB_NOICON, MessageButtons::Ok, MessageIcon::None, IDOK},
                    BoxCase{"YesNoWithoutIcon", MB_YESNO | MB_NOICON, MessageButtons::YesNo,
                            MessageIcon::None, IDYES},
                    BoxCase{"YesNoCancelWarns", MB_YESNOCANCEL, MessageButtons::YesNoCancel,
                            MessageIcon::Warning, IDCANCEL}),
    [](const testing::TestParamInfo<BoxCase>& row) { return row.param.name; });

// Escape and the close box answer OK where that is the only button, Cancel where Cancel is offered, and
// nothing in a Yes/No question: taking them for No would drop the changes the question is about. Return
// answers Yes in a question, OK in a notice.
struct ButtonSetCase {
    std::string name;
    QMessageBox::StandardButtons buttons;
    std::optional<QMessageBox::StandardButton> answered;  // nothing: the box stays open, unanswered
    QMessageBox::StandardButton defaultButton;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ButtonSetCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageBoxButtonSetTest : public testing::TestWithParam<ButtonSetCase> {};

constexpr QMessageBox::StandardButtons kYesNo = QMessageBox::Yes | QMessageBox::No;

CMessageBoxWidget BoxWith(QMessageBox::StandardButtons buttons)
{
    return CMessageBoxWidget(QMessageBox::Warning, QStringLiteral("Caption"),
                             QStringLiteral("Program changed"), buttons, nullptr);
}

QMessageBox::StandardButton Clicked(const QMessageBox& box)
{
    return box.clickedButton() == nullptr ? QMessageBox::NoButton : box.standardButton(box.clickedButton());
}

TEST_P(MessageBoxButtonSetTest, EscapeKeyLeavesOnlyAYesNoQuestionOpen)
{
    CMessageBoxWidget box = BoxWith(GetParam().buttons);
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(Clicked(box), GetParam().answered.value_or(QMessageBox::NoButton));
    EXPECT_EQ(box.isVisible(), !GetParam().answered.has_value());
}

TEST_P(MessageBoxButtonSetTest, CloseBoxLeavesOnlyAYesNoQuestionOpen)
{
    CMessageBoxWidget box = BoxWith(GetParam().buttons);
    box.show();
    EXPECT_EQ(box.close(), GetParam().answered.has_value());
    EXPECT_EQ(Clicked(box), GetParam().answered.value_or(QMessageBox::NoButton));
}

TEST_P(MessageBoxButtonSetTest, DefaultButtonIsYesElseOk)
{
    CMessageBoxWidget box = BoxWith(GetParam().buttons);
    ASSERT_NE(box.defaultButton(), nullptr);
    EXPECT_EQ(box.standardButton(box.defaultButton()), GetParam().defaultButton);
}

INSTANTIATE_TEST_SUITE_P(ButtonSets, MessageBoxButtonSetTest,
                         testing::Values(ButtonSetCase{"Ok", QMessageBox::Ok, QMessageBox::Ok,
                                                       QMessageBox::Ok},
                                         ButtonSetCase{"YesNo", kYesNo, std::nullopt, QMessageBox::Yes},
                                         ButtonSetCase{"YesNoCancel", kYesNo | QMessageBox::Cancel,
                                                       QMessageBox::Cancel, QMessageBox::Yes}),
                         [](const testing::TestParamInfo<ButtonSetCase>& row) { return row.param.name; });

// A box with a short text is as wide as its caption needs in a title bar; before, the window manager cut the
// application title short.
TEST(MessageBoxWidgetTest, ShortTextBoxIsWideEnoughForItsCaption)
{
    const QString caption = QStringLiteral("A3 System Exclusive  Editor");
    CMessageBoxWidget box(QMessageBox::NoIcon, caption, QStringLiteral("x"), QMessageBox::Ok, nullptr);
    box.show();
    EXPECT_GE(box.width(), CaptionWidth(caption));
}

TEST(MessageBoxWidgetTest, YesNoBoxIsStillAnsweredByItsButtons)
{
    CMessageBoxWidget box = BoxWith(kYesNo);
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    ASSERT_NE(box.button(QMessageBox::No), nullptr);
    box.button(QMessageBox::No)->click();
    EXPECT_EQ(Clicked(box), QMessageBox::No);
    EXPECT_FALSE(box.isVisible());
}

}  // namespace

}  // namespace orvo
