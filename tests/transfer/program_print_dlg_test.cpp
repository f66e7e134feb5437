// Tests of the print range dialog: the fields it shows, their names, and when OK lets it close.
#include "program_print_dlg.h"
#include "resource_ids.h"
#include "transfer_ui_test_support.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <gtest/gtest.h>

#include <ostream>

namespace orvo {

namespace {

// Opens the print range dialog through an installed answerer, which plays the user by reading or
// filling the two fields and pressing OK. The range travels through m_nFrom and m_nTo: set before
// DoModal, they appear as text, and after an accepted OK they hold the numbers typed. A first
// program that reads as zero keeps the dialog open without a message.
TEST(ProgramPrintDlg, ShowsTheRangeItWasGiven)
{
    CProgramPrintDlg dialog;
    dialog.m_nFrom = 23;
    dialog.m_nTo = 100;
    QString from;
    QString to;
    const SeamGuard answer = InstallDialogAnswerer([&](CDialog& open) {
        from = open.GetDlgItemText(IDC_PRINT_FROM);
        to = open.GetDlgItemText(IDC_PRINT_TO);
        return IDCANCEL;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(from, "23");
    EXPECT_EQ(to, "100");
}

// The labels stand after the fields in the template, so no caption comes before either: each field is named
// by the label just left of it on its line, as a reader sees them.
TEST(ProgramPrintDlg, ListenerHearsEachFieldByItsLabel)
{
    CProgramPrintDlg dialog;
    const auto nameOf = [&dialog](int id) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(dialog.GetDlgItem(id));
        return field == nullptr ? QString() : field->text(QAccessible::Name);
    };
    EXPECT_EQ(nameOf(IDC_PRINT_FROM), QStringLiteral("Print from program"));
    EXPECT_EQ(nameOf(IDC_PRINT_TO), QStringLiteral("to program"));
}

// The fields are given as text because the cases turn on how it is read: " 42 " counts as 42,
// while "4x" is no number at all and is refused like 0.
struct RangeCase {
    const char* name;
    const char* from;
    const char* to;
    int result;  // IDOK, or kStillOpen when OK must not close
    // Compared only when result is IDOK; the zeros in the kStillOpen rows are fillers.
    int nFrom;
    int nTo;
};

// Names the case in test output.
void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramPrintOk : public testing::TestWithParam<RangeCase> {};

TEST_P(ProgramPrintOk, ClosesOnlyWithANonZeroFirstProgram)
{
    MessageLog messages;
    CProgramPrintDlg dialog;
    // No accepted case expects 1, so a matching value afterwards must have come from the fields.
    dialog.m_nFrom = 1;
    dialog.m_nTo = 1;
    const SeamGuard answer = InstallDialogAnswerer([](CDialog& open) {
        open.SetDlgItemText(IDC_PRINT_FROM, QString::fromLatin1(GetParam().from));
        open.SetDlgItemText(IDC_PRINT_TO, QString::fromLatin1(GetParam().to));
        open.Dispatch(IDOK, Notify::Clicked);
        // Takes effect only if OK left the dialog open; otherwise DoModal returns IDOK.
        return kStillOpen;
    });
    EXPECT_EQ(dialog.DoModal(), GetParam().result);
    EXPECT_TRUE(messages.Seen().empty());  // staying open says nothing
    if (GetParam().result == IDOK) {
        EXPECT_EQ(dialog.m_nFrom, GetParam().nFrom);
        EXPECT_EQ(dialog.m_nTo, GetParam().nTo);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ProgramPrintOk,
                         testing::Values(
                             //        name              from     to      result      nFrom  nTo
                             RangeCase{"Range",          "7",     "12",   IDOK,        7,    12},
                             RangeCase{"EmptyLast",      "7",     "",     IDOK,        7,     0},
                             RangeCase{"NegativeFirst",  "-3",    "5",    IDOK,       -3,     5},
                             RangeCase{"Blanks",         " 42 ",  "43",   IDOK,       42,    43},
                             RangeCase{"ZeroFirst",      "0",     "5",    kStillOpen,  0,     0},
                             RangeCase{"EmptyFirst",     "",      "5",    kStillOpen,  0,     0},
                             RangeCase{"NoNumberFirst",  "abc",   "5",    kStillOpen,  0,     0},
                             RangeCase{"TrailingText",   "4x",    "5",    kStillOpen,  0,     0}),
                         [](const testing::TestParamInfo<RangeCase>& row) { return row.param.name; });
// clang-format on

}  // namespace

}  // namespace orvo
