// Tests of the print job and preview: which hooks run for which pages, the printer font, and the outputs.
#include "print_job.h"
#include "qt_temp_folder.h"
#include "test_seams.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace orvo {

namespace {

// Runs print jobs, previews and the print setup against hooks that log every call as "prepare" or
// "page N". In most tests an answerer stands in for the dialog, hands back a prepared answer and
// notes what it was asked. The log is then compared with the pages chosen, and the page images are
// searched for drawn pixels. The page-mode and print-setup tests install no answerer: they queue a
// timer before the blocking call, and the timer reads the real dialog's widgets and rejects it so
// that the call can return.
class CRecordingHooks : public CPrintHooks {
public:
    explicit CRecordingHooks(int pages, bool prepares = true) : m_nPages(pages), m_bPrepares(prepares) {}

    // The call is logged before the refusal, so a cancelled preparation still shows up as
    // "prepare". The page count has to be set before PreparePrintingDialog, because the range test
    // expects the dialog request to carry it as maxPage.
    bool OnPreparePrinting(CPrintInfo& info) override
    {
        m_calls.push_back("prepare");
        if (!m_bPrepares) return false;
        info.SetMaxPage(m_nPages);
        return PreparePrintingDialog(info, nullptr);
    }
    // The font is taken as the painter brings it, since nothing here sets one; after a job m_font
    // holds the font of the last page printed. drawText places the baseline, so adding the ascent
    // puts the top of the text near y = 40 and not above it.
    void OnPrint(QPainter& painter, CPrintInfo& info) override
    {
        m_calls.push_back("page " + std::to_string(info.m_nCurPage));
        m_font = painter.font();
        painter.drawText(40, 40 + painter.fontMetrics().ascent(),
                         QStringLiteral("Page %1").arg(info.m_nCurPage));
    }

    int m_nPages;
    bool m_bPrepares;
    std::vector<std::string> m_calls;
    QFont m_font;
};

// The comparison is with opaque white, alpha included, so a transparent pixel counts as ink too.
// An image without pixels has none.
bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        }
    }
    return false;
}

// One answer of the print dialog and what the job must do with it. The two numbers in the answer
// are the first and last page asked for, and 0 and 0 leave the choice at all pages.
struct RangeCase {
    std::string name;
    PrintDialogAnswer answer;  // pageImages is filled in by the test
    bool printed;
    std::vector<std::string> calls;
};

class PrintRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(PrintRangeTest, RunsTheHooksForTheChosenPages)
{
    QPrinter printer(QPrinter::HighResolution);
    std::vector<QImage> pages;
    std::vector<PrintDialogRequest> requests;
    // The parameter is const and its pointer is null, so a copy is made that points at this run's
    // own page list.
    PrintDialogAnswer answer = GetParam().answer;
    answer.pageImages = &pages;
    const SeamGuard guard = InstallPrintDialogAnswerer([&](const PrintDialogRequest& request) {
        requests.push_back(request);
        return answer;
    });
    CRecordingHooks hooks(3);
    EXPECT_EQ(RunPrintJob(hooks, printer, nullptr), GetParam().printed);
    EXPECT_EQ(hooks.m_calls, GetParam().calls);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].minPage, 1);
    EXPECT_EQ(requests[0].maxPage, 3);
    // rfind with position 0 matches only at the start, so "page 2" counts and "prepare" does not.
    // A cancelled job gives 0, and the loop over the images then has nothing to check.
    const auto printedPages =
        std::count_if(GetParam().calls.begin(), GetParam().calls.end(),
                      [](const std::string& call) { return call.rfind("page", 0) == 0; });
    ASSERT_EQ(static_cast<long>(pages.size()), printedPages);
    for (const QImage& page : pages) {
        // The images are measured at kPageImageDpi, not at the printer's own high resolution.
        EXPECT_EQ(page.size(), printer.pageLayout().paintRectPixels(kPageImageDpi).size());
        EXPECT_TRUE(HasInk(page));
    }
}

// All jobs have three pages. A range of 5 to 9 is held to 3 to 3 and prints page 3; a range of 2
// to 1 prints page 2 alone, so a last page before the first is raised to it.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PrintRangeTest,
    testing::Values(
        RangeCase{"AllPages", {true, 0, 0, {}, nullptr}, true, {"prepare", "page 1", "page 2", "page 3"}},
        RangeCase{"FromTwo", {true, 2, 3, {}, nullptr}, true, {"prepare", "page 2", "page 3"}},
        RangeCase{"OnlyThree", {true, 3, 3, {}, nullptr}, true, {"prepare", "page 3"}},
        RangeCase{"BeyondTheLastIsHeldToIt", {true, 5, 9, {}, nullptr}, true, {"prepare", "page 3"}},
        RangeCase{"ToBeforeFrom", {true, 2, 1, {}, nullptr}, true, {"prepare", "page 2"}},
        RangeCase{"Cancelled", {false, 0, 0, {}, nullptr}, false, {"prepare"}}),
    [](const testing::TestParamInfo<RangeCase>& row) { return row.param.name; });

// A file name in the answer sends the job to that file. The hooks choose no font, so the font they
// recorded is the one the job gave the painter.
TEST(PrintJobTest, PrintsToAPdfFileWithThePrinterFont)
{
    QtTempFolder dir;
    const QString pdf = dir.FilePath(QStringLiteral("out.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    const SeamGuard guard = InstallPrintDialogAnswerer([&pdf](const PrintDialogRequest&) {
        return PrintDialogAnswer{true, 0, 0, pdf, nullptr};
    });
    CRecordingHooks hooks(2);
    ASSERT_TRUE(RunPrintJob(hooks, printer, nullptr));
    EXPECT_EQ(hooks.m_calls, (std::vector<std::string>{"prepare", "page 1", "page 2"}));
    EXPECT_EQ(hooks.m_font.family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(hooks.m_font.pointSize(), 10);
    EXPECT_TRUE(hooks.m_font.fixedPitch());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so this tells a real PDF from an empty or foreign
    // file.
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

// The hooks call PreparePrintingDialog here just as for printing, yet a preview must not ask for a
// printer. If it did, the flag would be set and the answer would cancel the job. Opening with 2
// and answering 1 shows that the result is the answer, not the value passed in.
TEST(PrintPreviewTest, ShowsEveryPageWithoutThePrinterDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    bool printerDialogAsked = false;
    std::vector<PreviewRequest> previews;
    const SeamGuard printGuard = InstallPrintDialogAnswerer([&printerDialogAsked](const PrintDialogRequest&) {
        printerDialogAsked = true;
        return PrintDialogAnswer{false, 0, 0, {}, nullptr};
    });
    const SeamGuard previewGuard = InstallPreviewAnswerer([&previews](const PreviewRequest& request) {
        previews.push_back(request);
        return 1;
    });
    CRecordingHooks hooks(3);
    EXPECT_EQ(RunPrintPreview(hooks, printer, 2, nullptr), 1);
    EXPECT_FALSE(printerDialogAsked);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].pagesShown, 2);
    ASSERT_EQ(previews[0].pages.size(), 3u);
    for (const QImage& page : previews[0].pages)
        EXPECT_TRUE(HasInk(page));
}

struct ChoiceCase {
    std::string name;
    int opened;
    int chosen;
    int result;
};

class PreviewChoiceTest : public testing::TestWithParam<ChoiceCase> {};

// The answer is captured by value and comes back through RunPrintPreview, which reduces it to one
// or two pages.
TEST_P(PreviewChoiceTest, ReturnsOneOrTwoPagesSideBySide)
{
    QPrinter printer(QPrinter::HighResolution);
    const int chosen = GetParam().chosen;
    const SeamGuard guard = InstallPreviewAnswerer([chosen](const PreviewRequest&) { return chosen; });
    CRecordingHooks hooks(1);
    EXPECT_EQ(RunPrintPreview(hooks, printer, GetParam().opened, nullptr), GetParam().result);
}

// The last case opens with 2 and answers 7. The result is 1, so an answer out of range does not
// fall back to the mode the preview opened in.
INSTANTIATE_TEST_SUITE_P(Choices, PreviewChoiceTest,
                         testing::Values(ChoiceCase{"KeepsOne", 1, 1, 1}, ChoiceCase{"ChoosesTwo", 1, 2, 2},
                                         ChoiceCase{"ChoosesOne", 2, 1, 1},
                                         ChoiceCase{"NonsenseIsOne", 2, 7, 1}),
                         [](const testing::TestParamInfo<ChoiceCase>& row) { return row.param.name; });

// The answerer would return 1 and the preview is opened with 2, so a result of 2 can only be the
// choice passed in.
TEST(PrintPreviewTest, CancelledPreparationKeepsTheChoiceAndShowsNothing)
{
    QPrinter printer(QPrinter::HighResolution);
    bool shown = false;
    const SeamGuard guard = InstallPreviewAnswerer([&shown](const PreviewRequest&) {
        shown = true;
        return 1;
    });
    CRecordingHooks hooks(3, false);
    EXPECT_EQ(RunPrintPreview(hooks, printer, 2, nullptr), 2);
    EXPECT_FALSE(shown);
    EXPECT_EQ(hooks.m_calls, (std::vector<std::string>{"prepare"}));
}

// The real preview, without an answerer: its page-mode buttons show the mode it opens in; before, a preview
// that opened with two pages side by side still had "Show single page" checked.
class PreviewModeTest : public testing::TestWithParam<int> {};

TEST_P(PreviewModeTest, PageModeButtonsShowTheModeShown)
{
    QPrinter printer(QPrinter::HighResolution);
    // The optionals start empty, and an empty one equals neither true nor false. If the timer
    // finds no preview dialog, the expectations below fail instead of passing by default.
    std::optional<bool> singleChecked;
    std::optional<bool> facingChecked;
    std::optional<QPrintPreviewWidget::ViewMode> shown;
    // The timer can only fire once an event loop runs, which is the modal loop inside
    // RunPrintPreview. It has to be queued first because that call does not return until the
    // dialog is closed.
    QTimer::singleShot(0, [&]() {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        singleChecked = dialog->findChild<QAction*>(QStringLiteral("singleModeAction"))->isChecked();
        facingChecked = dialog->findChild<QAction*>(QStringLiteral("facingModeAction"))->isChecked();
        shown = dialog->findChild<QPrintPreviewWidget*>()->viewMode();
        // Rejecting ends the modal loop. The mode was not changed, so the call must return the
        // page count it was given.
        dialog->reject();
    });
    CRecordingHooks hooks(3);
    const int pages = GetParam();
    EXPECT_EQ(RunPrintPreview(hooks, printer, pages, nullptr), pages);
    EXPECT_EQ(shown, pages == 2 ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    EXPECT_EQ(singleChecked, pages == 1);
    EXPECT_EQ(facingChecked, pages == 2);
}

INSTANTIATE_TEST_SUITE_P(Pages, PreviewModeTest, testing::Values(1, 2));

// The real print setup, without an answerer: the printer is chosen there, paper and orientation in its
// properties; before, a page setup offered no choice of printer.
TEST(PrintSetupTest, OffersTheChoiceOfPrinter)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "on Windows the print setup is the system's own dialog, with no widgets to look at";
#endif
    QPrinter printer(QPrinter::HighResolution);
    QString title;
    bool printerChoice = false;
    QString okText;
    // As in the preview test, this runs inside the dialog's own event loop, and rejecting the
    // dialog there is what makes RunPrintSetupDialog return false.
    QTimer::singleShot(0, [&]() {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        title = dialog->windowTitle();
        // Any combo box in the dialog counts as the choice of printer.
        printerChoice = dialog->findChild<QComboBox*>() != nullptr;
        okText = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text();
        dialog->reject();
    });
    EXPECT_FALSE(RunPrintSetupDialog(printer, nullptr));
    EXPECT_EQ(title, QStringLiteral("Print Setup"));
    EXPECT_TRUE(printerChoice);
    EXPECT_EQ(okText, QStringLiteral("OK"));
}

}  // namespace

}  // namespace orvo
