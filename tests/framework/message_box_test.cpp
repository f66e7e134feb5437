// Tests of the message box: what the answerer sees for each type, the caption, the owner and the answer.
#include "message_box.h"
#include "dialog_template.h"
#include "test_seams.h"
#include "win_app.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct BoxCase {
  std::string name;
  unsigned type;
  MessageButtons buttons;
  MessageIcon icon;
  int answer;
};

class MessageBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, ShowsTheButtonsAndIconOfItsType) {
  CWinApp app;
  app.SetAppTitle(QStringLiteral("A3 System Exclusive  Editor"));
  std::optional<MessageBoxRequest> seen;
  const int answer = GetParam().answer;
  const SeamGuard guard = InstallMessageBoxAnswerer([&seen, answer](const MessageBoxRequest& request) {
    seen = request;
    return answer;
  });
  QWidget owner;
  EXPECT_EQ(AfxMessageBox(QStringLiteral("Copy program\tA\n\tonto\tB"), GetParam().type, &owner), GetParam().answer);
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
                    BoxCase{"OkCancel", MB_OKCANCEL, MessageButtons::OkCancel, MessageIcon::Warning, IDCANCEL},
                    BoxCase{"YesNoCancel", MB_YESNOCANCEL, MessageButtons::YesNoCancel, MessageIcon::Warning, IDYES},
                    BoxCase{"NoIcon", MB_OK | MB_NOICON, MessageButtons::Ok, MessageIcon::None, IDOK},
                    BoxCase{"Information", MB_OK | MB_ICONINFORMATION, MessageButtons::Ok, MessageIcon::Information, IDOK},
                    BoxCase{"Question", MB_YESNO | MB_ICONQUESTION, MessageButtons::YesNo, MessageIcon::Question, IDYES},
                    BoxCase{"Error", MB_OK | MB_ICONERROR, MessageButtons::Ok, MessageIcon::Error, IDOK},
                    BoxCase{"ExplicitWarning", MB_YESNO | MB_ICONWARNING, MessageButtons::YesNo, MessageIcon::Warning, IDYES}),
    [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

}  // namespace
