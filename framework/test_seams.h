// Test seams: answerers that stand in for the user at every modal step; without one the real dialogs run.
#pragma once

#include "file_dialog.h"
#include "message_box.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;
namespace orvo {

class CDialog;

// Receives the open dialog after OnInitDialog, acts on it by id (Dispatch), returns an id. DoModal
// returns the id EndDialog was given if the dialog was ended meanwhile, else the returned id.
using DialogAnswerer = std::function<int(CDialog& dialog)>;

struct MessageBoxRequest {
    QString text;
    QString caption;
    MessageButtons buttons;
    MessageIcon icon;
    QWidget* owner;  // the owner the call named, else the one the box would have
};
// Returns IDOK, IDYES, IDNO or IDCANCEL.
using MessageBoxAnswerer = std::function<int(const MessageBoxRequest& request)>;

// Returns the chosen path, or nothing for Cancel.
using FileDialogAnswerer = std::function<std::optional<QString>(const FileDialogRequest& request)>;

struct PrintDialogRequest {
    int minPage;
    int maxPage;
    QPrinter& printer;
};
// Where an answered job prints: to the printer as it is set up, to a PDF file, or to page images.
struct [[nodiscard]] PrintDialogAnswer {
    bool accepted = true;
    int fromPage = 0;  // 0: all pages
    int toPage = 0;
    QString pdfPath;                            // when set, the printer prints to this PDF file
    std::vector<QImage>* pageImages = nullptr;  // when set, each page is drawn into an image appended here
};
using PrintDialogAnswerer = std::function<PrintDialogAnswer(const PrintDialogRequest& request)>;

// Print setup: may change the printer; returns whether the user confirmed.
using PrintSetupAnswerer = std::function<bool(QPrinter& printer)>;

struct PreviewRequest {
    std::vector<QImage> pages;  // every page of the preview, as drawn
    int pagesShown;             // pages side by side the preview opens with
};
// Returns the pages side by side the user last chose (1 or 2).
using PreviewAnswerer = std::function<int(const PreviewRequest& request)>;

// Page images are drawn at this resolution, on the printer's page size.
inline constexpr int kPageImageDpi = 96;

// Installing an answerer returns a guard; destroying the guard puts back the answerer it replaced, so a guard
// dropped at once would install nothing.
class [[nodiscard]] SeamGuard {
public:
    explicit SeamGuard(std::function<void()> restore) : m_restore(std::move(restore)) {}
    SeamGuard(SeamGuard&& other) noexcept : m_restore(std::move(other.m_restore))
    {
        other.m_restore = nullptr;
    }
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;
    SeamGuard& operator=(SeamGuard&&) = delete;
    ~SeamGuard()
    {
        if (m_restore) m_restore();
    }

private:
    std::function<void()> m_restore;
};

SeamGuard InstallDialogAnswerer(DialogAnswerer answerer);
SeamGuard InstallMessageBoxAnswerer(MessageBoxAnswerer answerer);
SeamGuard InstallFileDialogAnswerer(FileDialogAnswerer answerer);
SeamGuard InstallPrintDialogAnswerer(PrintDialogAnswerer answerer);
SeamGuard InstallPrintSetupAnswerer(PrintSetupAnswerer answerer);
SeamGuard InstallPreviewAnswerer(PreviewAnswerer answerer);

// What the framework asks; each returns the installed answerer, or an empty function.
const DialogAnswerer& CurrentDialogAnswerer();
const MessageBoxAnswerer& CurrentMessageBoxAnswerer();
const FileDialogAnswerer& CurrentFileDialogAnswerer();
const PrintDialogAnswerer& CurrentPrintDialogAnswerer();
const PrintSetupAnswerer& CurrentPrintSetupAnswerer();
const PreviewAnswerer& CurrentPreviewAnswerer();

}  // namespace orvo
