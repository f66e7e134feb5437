// The volume, noise-threshold and save-effect dialogs: wrap-around, out-of-range starts, OK and Cancel.
#include "dialog_units.h"
#include "save_effect_dlg.h"
#include "test_seams.h"
#include "threshold_dlg.h"
#include "volume_dlg.h"

#include <QDialog>
#include <QFont>
#include <QFontInfo>
#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace orvo {

namespace {

enum class Kind { Volume, Threshold, SaveEffect };

// The ids each template gives its controls; the volume dialog numbers its minus above its plus.
struct Ids {
    int number;
    int minus;
    int plus;
};

Ids IdsOf(Kind kind)
{
    switch (kind) {
    case Kind::Volume:
        return {1054, 1057, 1056};
    case Kind::Threshold:
        return {1058, 1059, 1060};
    case Kind::SaveEffect:
        return {1069, 1061, 1062};
    }
    return {};
}

std::unique_ptr<CNumberStepDlg> MakeDialog(Kind kind)
{
    switch (kind) {
    case Kind::Volume:
        return std::make_unique<CVolumeDlg>();
    case Kind::Threshold:
        return std::make_unique<CThresholdDlg>();
    case Kind::SaveEffect:
        return std::make_unique<CSaveEffectDlg>();
    }
    return nullptr;
}

const char* NameOf(Kind kind)
{
    switch (kind) {
    case Kind::Volume:
        return "Volume";
    case Kind::Threshold:
        return "Threshold";
    case Kind::SaveEffect:
        return "SaveEffect";
    }
    return "";
}

// What the number control showed on opening and after the presses, and how the run ended.
struct DialogRun {
    QString opened;
    QString afterPresses;
    int result;
};

// Presses are '-' and '+'; the dialog is then ended with the button `endId`.
DialogRun RunDialog(CNumberStepDlg& dialog, Kind kind, const std::string& presses, int endId)
{
    const Ids ids = IdsOf(kind);
    DialogRun run{};
    auto guard = InstallDialogAnswerer([&](CDialog& open) {
        run.opened = open.GetDlgItemText(ids.number);
        for (char press : presses)
            open.Dispatch(press == '-' ? ids.minus : ids.plus, Notify::Clicked);
        run.afterPresses = open.GetDlgItemText(ids.number);
        open.Dispatch(endId, Notify::Clicked);
        return endId;
    });
    run.result = dialog.DoModal();
    return run;
}

struct StepCase {
    Kind kind;
    int start;
    const char* presses;
    const char* opened;  // the number as shown on opening
    const char* shown;   // the number as shown after the presses
    int value;           // m_nValue after OK
};

class NumberStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(NumberStepTest, StepsWrapAroundAndOkReturnsTheShownNumber)
{
    const StepCase& c = GetParam();
    std::unique_ptr<CNumberStepDlg> dialog = MakeDialog(c.kind);
    dialog->m_nValue = c.start;
    const DialogRun run = RunDialog(*dialog, c.kind, c.presses, IDOK);
    EXPECT_EQ(run.opened, QString(c.opened));
    EXPECT_EQ(run.afterPresses, QString(c.shown));
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(dialog->m_nValue, c.value);
}

// clang-format off
const StepCase kStepCases[] = {
  // kind               start  presses  opened  shown   value
  {Kind::Volume,          10,  "+",     "10",   "01",     1},
  {Kind::Volume,           1,  "-",     "01",   "10",    10},
  {Kind::Volume,           5,  "++-",   "05",   "06",     6},
  {Kind::Volume,           7,  "",      "07",   "07",     7},
  {Kind::Volume,           0,  "",      "00",   "00",     0},   // an out-of-range start is shown unchanged
  {Kind::Volume,           0,  "-",     "00",   "10",    10},
  {Kind::Volume,           0,  "+",     "00",   "01",     1},
  {Kind::Volume,         200,  "",      "200",  "200",  200},
  {Kind::Volume,         200,  "-",     "200",  "199",  199},   // stepped down by one, not wrapped
  {Kind::Volume,         200,  "+",     "200",  "01",     1},
  {Kind::Threshold,       10,  "+",     "10",   "01",     1},
  {Kind::Threshold,        1,  "-",     "01",   "10",    10},
  {Kind::Threshold,        3,  "--",    "03",   "01",     1},
  {Kind::Threshold,        4,  "",      "04",   "04",     4},
  {Kind::Threshold,        0,  "-",     "00",   "10",    10},
  {Kind::Threshold,      255,  "+",     "255",  "01",     1},
  {Kind::SaveEffect,     100,  "+",     "100",  "001",    1},
  {Kind::SaveEffect,       1,  "-",     "001",  "100",  100},
  {Kind::SaveEffect,      42,  "",      "042",  "042",   42},
  {Kind::SaveEffect,      99,  "++",    "099",  "001",    1},
  {Kind::SaveEffect,       2,  "---",   "002",  "099",   99},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, NumberStepTest, testing::ValuesIn(kStepCases),
                         [](const testing::TestParamInfo<StepCase>& row) {
                             return std::string(NameOf(row.param.kind)) + "_" + std::to_string(row.index);
                         });

// How a run is ended without OK: the Cancel button, or Escape and the close box (the dialog's reject).
enum class CancelWay { Button, Reject };

struct CancelCase {
    Kind kind;
    CancelWay way;
};

class NumberCancelTest : public testing::TestWithParam<CancelCase> {};

TEST_P(NumberCancelTest, CancelAfterStepsReportsCancel)
{
    const CancelCase& c = GetParam();
    const Ids ids = IdsOf(c.kind);
    std::unique_ptr<CNumberStepDlg> dialog = MakeDialog(c.kind);
    dialog->m_nValue = 5;
    auto guard = InstallDialogAnswerer([&](CDialog& open) {
        open.Dispatch(ids.plus, Notify::Clicked);
        open.Dispatch(ids.plus, Notify::Clicked);
        if (c.way == CancelWay::Button) {
            open.Dispatch(IDCANCEL, Notify::Clicked);
        } else {
            static_cast<QDialog&>(open).reject();
        }
        return IDOK;  // ignored: the dialog was ended before the answer
    });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberCancelTest,
                         testing::Values(CancelCase{Kind::Volume, CancelWay::Button},
                                         CancelCase{Kind::Volume, CancelWay::Reject},
                                         CancelCase{Kind::Threshold, CancelWay::Button},
                                         CancelCase{Kind::Threshold, CancelWay::Reject},
                                         CancelCase{Kind::SaveEffect, CancelWay::Button},
                                         CancelCase{Kind::SaveEffect, CancelWay::Reject}));

// Only the save-effect dialog shows its number in bold Arial; every number keeps the size the dialog's other
// controls have, and the other dialogs keep the dialog's own face.
TEST(NumberFontTest, SaveEffectNumberIsBoldArialAtTheControlsSize)
{
    for (Kind kind : {Kind::Volume, Kind::Threshold, Kind::SaveEffect}) {
        std::unique_ptr<CNumberStepDlg> dialog = MakeDialog(kind);
        std::optional<QFontInfo> number;
        std::optional<QFontInfo> button;
        auto guard = InstallDialogAnswerer([&](CDialog& open) {
            number.emplace(open.GetDlgItem(IdsOf(kind).number)->font());
            button.emplace(open.GetDlgItem(IDOK)->font());
            return IDCANCEL;
        });
        dialog->DoModal();
        ASSERT_TRUE(number && button) << NameOf(kind);
        EXPECT_EQ(number->pointSizeF(), button->pointSizeF()) << NameOf(kind);
        if (kind == Kind::SaveEffect) {
            EXPECT_GE(number->weight(), QFont::Bold) << NameOf(kind);
            EXPECT_EQ(number->family(), QFontInfo(QFont(ResolveFontFamily("Arial"))).family())
                << NameOf(kind);
        } else {
            EXPECT_LT(number->weight(), QFont::Bold) << NameOf(kind);
            EXPECT_EQ(number->family(), button->family()) << NameOf(kind);
        }
    }
}

}  // namespace

}  // namespace orvo
