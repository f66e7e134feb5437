// The print job and the print preview over the view's print hooks, with their printer and preview dialogs.
#include "print_job.h"

#include "message_box.h"
#include "peer_access.h"
#include "test_seams.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

#include <functional>

namespace orvo {

namespace {

// Drives a view's print hooks for paper, preview and page images, with one CPrintInfo carrying the
// state of each job. OnPreparePrinting comes first: the page count has to be set there before
// PreparePrintingDialog runs, because the dialog's limits and the chosen range depend on it. The
// drawing loops then read that range and call OnPrint page by page, onto the printer or onto
// images. The QPrinter belongs to the caller, so settings changed on it outlast the job.
constexpr int kPrinterFontPoints = 10;
constexpr const char* kPrintSetupTitle = "Print Setup";
// The preview dialog's page-mode buttons, by the names the toolkit gives them.
constexpr const char* kSingleModeAction = "singleModeAction";
constexpr const char* kFacingModeAction = "facingModeAction";
constexpr double kMetersPerInch = 0.0254;

// The job's own state in CPrintInfo, which only the job reads and sets.
using JobState = CPrintInfo::Internal;

QImage BlankPage(const QPrinter& printer)
{
    QImage image(printer.pageLayout().paintRectPixels(kPageImageDpi).size(), QImage::Format_RGB32);
    // Adding 0.5 rounds to the nearest whole number: 96 dpi gives 3779.53, stored as 3780 instead
    // of 3779. The image needs this density for point-sized fonts to come out at the right size.
    const int dotsPerMeter = static_cast<int>(kPageImageDpi / kMetersPerInch + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage has undefined pixels, so the paper must be filled before a hook draws on it.
    image.fill(Qt::white);
    return image;
}

// One OnPrint per page of the chosen range; `nextPage` starts every page after the first.
void DrawPages(CPrintHooks& hooks, QPainter& painter, CPrintInfo& info, const std::function<void()>& nextPage)
{
    painter.setFont(PrinterFont());
    for (int page = JobState::FromPage(info); page <= JobState::ToPage(info); ++page) {
        // The painter already stands on an open first page. For pages 2 to 4 the step runs before
        // 3 and 4 only; one before 2 would put out a blank sheet.
        if (page != JobState::FromPage(info)) nextPage();
        info.m_nCurPage = page;
        // Undoes whatever font, pen or transform a hook leaves behind, so that the next page
        // starts from the printer font again.
        painter.save();
        hooks.OnPrint(painter, info);
        painter.restore();
    }
}

// Each page is drawn on an image of the printable area.
std::vector<QImage> DrawPageImages(CPrintHooks& hooks, CPrintInfo& info)
{
    std::vector<QImage> pages;
    for (int page = JobState::FromPage(info); page <= JobState::ToPage(info); ++page) {
        QImage image = BlankPage(JobState::Printer(info));
        // Each image gets a new painter, so no state carries over between pages and the font is
        // set every time.
        QPainter painter(&image);
        painter.setFont(PrinterFont());
        info.m_nCurPage = page;
        hooks.OnPrint(painter, info);
        painter.end();
        pages.push_back(image);
    }
    return pages;
}

bool AnswerPrinterDialog(const PrintDialogAnswerer& answerer, CPrintInfo& info)
{
    QPrinter& printer = JobState::Printer(info);
    const int maxPage = JobState::MaxPage(info);
    const PrintDialogAnswer answer = answerer(PrintDialogRequest{JobState::kFirstPage, maxPage, printer});
    if (!answer.accepted) return false;
    // Without a first page the range stays unset, which means all pages. In a job of 5 pages, from
    // 3 with no last page gives 3 to 5, and 4 to 9 is cut to 4 to 5.
    if (answer.fromPage > 0)
        JobState::SetPageRange(info, answer.fromPage, answer.toPage > 0 ? answer.toPage : maxPage);
    if (!answer.pdfPath.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer.pdfPath);
    }
    JobState::SetPageImages(info, answer.pageImages);
    return true;
}

bool RunPrinterDialog(CPrintInfo& info, QWidget* owner)
{
    QPrintDialog dialog(&JobState::Printer(info), owner);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(JobState::kFirstPage, JobState::MaxPage(info));
    if (dialog.exec() != QDialog::Accepted) return false;
    // The page fields count only when the user picked a range; otherwise it stays unset and the
    // whole job is printed.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange)
        JobState::SetPageRange(info, dialog.fromPage(), dialog.toPage());
    return true;
}

// Through the dialog's own page-mode button, so that the buttons show the mode the preview opens in.
void ShowPagesSideBySide(QPrintPreviewDialog& dialog, int pagesShown)
{
    const char* const name = pagesShown == kFacingPages ? kFacingModeAction : kSingleModeAction;
    // If the dialog has no action of that name, the preview simply opens in its own default mode.
    if (auto* mode = dialog.findChild<QAction*>(QLatin1String(name))) mode->trigger();
}

int RunPreviewDialog(CPrintHooks& hooks, CPrintInfo& info, int pagesShown, QWidget* owner)
{
    QPrintPreviewDialog dialog(&JobState::Printer(info), owner);
    // The dialog can ask for the pages more than once, for example after a change of orientation,
    // and each request draws the whole range again. Capturing by reference works because the
    // dialog ends within this function, before either object goes away.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&hooks, &info](QPrinter* target) {
                         QPainter painter(target);
                         DrawPages(hooks, painter, info, [target]() { target->newPage(); });
                     });
    ShowPagesSideBySide(dialog, pagesShown);
    dialog.exec();
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    if (preview == nullptr) return pagesShown;
    // Any mode but facing pages, the overview of all pages included, is reported as a single page.
    return preview->viewMode() == QPrintPreviewWidget::FacingPagesView ? kFacingPages : kSinglePage;
}

}  // namespace

QFont PrinterFont()
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPointSize(kPrinterFontPoints);
    // The hint and the fixed pitch steer Qt to another monospaced font where the named one is not
    // installed, so that text columns still line up.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

// The toolkit's printer dialog chooses the printer; its properties hold the paper and the orientation.
// Nothing is printed from here, so it asks for no pages or copies and confirms with OK.
bool RunPrintSetupDialog(QPrinter& printer, QWidget* owner)
{
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QString::fromLatin1(kPrintSetupTitle));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

bool PreparePrintingDialog(CPrintInfo& info, QWidget* owner)
{
    if (JobState::IsPreview(info)) return true;
    const PrintDialogAnswerer answerer = CurrentPrintDialogAnswerer();
    return answerer ? AnswerPrinterDialog(answerer, info) : RunPrinterDialog(info, owner);
}

bool RunPrintJob(CPrintHooks& hooks, QPrinter& printer, QWidget* owner)
{
    CPrintInfo info = JobState::ForJob(printer, false);
    if (!hooks.OnPreparePrinting(info)) return false;
    // An image list diverts the job before a painter opens the printer, so nothing is printed. The
    // pages are appended, and what the list already holds stays.
    if (std::vector<QImage>* pageImages = JobState::PageImages(info)) {
        std::vector<QImage> pages = DrawPageImages(hooks, info);
        pageImages->insert(pageImages->end(), pages.begin(), pages.end());
        return true;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        AfxMessageBox(QStringLiteral("Failed to start print job."), MB_OK, owner);
        return false;
    }
    DrawPages(hooks, painter, info, [&printer]() { printer.newPage(); });
    // Ending the painter closes the print job, and its result becomes the job's result.
    return painter.end();
}

int RunPrintPreview(CPrintHooks& hooks, QPrinter& printer, int pagesShown, QWidget* owner)
{
    CPrintInfo info = JobState::ForJob(printer, true);
    if (!hooks.OnPreparePrinting(info)) return pagesShown;
    const PreviewAnswerer answerer = CurrentPreviewAnswerer();
    // The answered count is normalized, so 3 comes back as 1.
    if (answerer) return PreviewPagesShown(answerer(PreviewRequest{DrawPageImages(hooks, info), pagesShown}));
    return RunPreviewDialog(hooks, info, pagesShown, owner);
}

}  // namespace orvo
