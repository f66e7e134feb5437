// Pictures of the editor for the README and the guide: the real program on the X platform, the demo dump
// open, each window drawn as it is shown. `make DIR` writes them with a list of what drew them;
// `check DIR` draws them again and compares every pixel with the committed ones.
#include "command_ids.h"
#include "dialog.h"
#include "dialog_units.h"
#include "list_box.h"
#include "main_frame.h"
#include "orvo_app.h"
#include "orvo_view.h"
#include "print_job.h"
#include "resource_ids.h"
#include "template_fonts.h"
#include "test_seams.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace orvo {

namespace {

constexpr int kShownProgram = 4;  // a program with two of its blocks off
constexpr int kFirstCut = 16;     // the cut dialog holds programs 16 and 17
constexpr int kPreviewFrom = 1;
constexpr int kPreviewTo = 5;
constexpr int kPreviewWidth = 720;
constexpr int kPreviewHeight = 680;
constexpr int kPollMs = 20;
constexpr int kSettleMs = 200;  // for the preview to lay out and draw its page
constexpr const char* kListName = "pictures.txt";

using Pictures = std::map<QString, QImage>;

// What decides the pixels: the toolkit, its platform and the faces the fonts resolve to (the menus and the
// preview's tool bar are drawn in the toolkit's interface font).
QString DrawingConditions()
{
    const QFontInfo interfaceFont(QApplication::font());
    return QStringLiteral("Qt %1\nplatform %2\ninterface font %3 %4\ndialog font %5\nhex dump font %6\n"
                          "printer font %7\n")
        .arg(QString::fromLatin1(qVersion()), QGuiApplication::platformName(), interfaceFont.family(),
             QString::number(interfaceFont.pointSize()),
             QFontInfo(TemplateFont(kDialogFontName, kDialogFontPoints)).family(),
             QFontInfo(TemplateFont(kHexDumpFontName, kHexDumpFontPoints)).family(),
             QFontInfo(PrinterFont()).family());
}

class PictureSession {
public:
    explicit PictureSession(const QString& demoPath);
    Pictures Take();

private:
    void Open();
    void ShowProgram(int program);
    void TakeDialog(const QString& name, int templateId, int buttonId, int endingId = IDCANCEL,
                    const std::function<void(CDialog&)>& prepare = nullptr);
    void TakePreview();
    CMainFrame& Frame() { return static_cast<CMainFrame&>(*m_app->GetMainWnd()); }
    COrvoView& View() { return static_cast<COrvoView&>(*m_app->GetView()); }

    QTemporaryDir m_folder;
    QString m_demoPath;
    std::map<int, std::function<int(CDialog&)>> m_answers;
    SeamGuard m_dialogGuard;
    SeamGuard m_fileGuard;
    SeamGuard m_setupGuard;
    SeamGuard m_messageGuard;
    QStringList m_messages;
    std::unique_ptr<COrvoApp> m_app;
    Pictures m_pictures;
};

// Every modal step is answered here; the holding file goes to a folder of the session's own.
PictureSession::PictureSession(const QString& demoPath)
    : m_demoPath(m_folder.filePath(QStringLiteral("demo.syx"))),
      m_dialogGuard(InstallDialogAnswerer([this](CDialog& dialog) {
          const auto answer = m_answers.find(dialog.TemplateId());
          return answer != m_answers.end() ? answer->second(dialog) : IDCANCEL;
      })),
      m_fileGuard(InstallFileDialogAnswerer([this](const FileDialogRequest&) { return m_demoPath; })),
      // A4 pages whatever printer the machine has, so that the preview is the same everywhere.
      m_setupGuard(InstallPrintSetupAnswerer([](QPrinter& printer) {
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setPageSize(QPageSize(QPageSize::A4));
          return true;
      })),
      // No step of the session shows a message: one that does is a failure, and the pictures are not made.
      m_messageGuard(InstallMessageBoxAnswerer([this](const MessageBoxRequest& request) {
          m_messages.push_back(request.text);
          return IDOK;
      }))
{
    QFile::copy(demoPath, m_demoPath);
    QDir::setCurrent(m_folder.path());
    m_app = std::make_unique<COrvoApp>();
    m_app->SetProfilePath(m_folder.filePath(QStringLiteral("orvo.INI")));
}

Pictures PictureSession::Take()
{
    m_app->InitInstance();
    Frame().RouteCommand(ID_FILE_PRINT_SETUP);
    Open();
    ShowProgram(kShownProgram);
    m_pictures[QStringLiteral("main-window")] = Frame().grab().toImage();
    TakeDialog(QStringLiteral("parameter-editor"), IDD_EDIT_PARAMS, IDC_EDIT_PARAMETERS);
    // The programs cut here are the ones the paste dialog then offers.
    TakeDialog(QStringLiteral("cut-programs"), IDD_CUT_PROGRAMS, IDC_CUT, IDOK, [](CDialog& d) {
        for (int program = kFirstCut; program <= kFirstCut + 1; ++program) {
            d.GetListBox(IDC_PROGRAM_LIST).SetCurSel(program - 1);
            d.Dispatch(IDC_PROGRAM_LIST, Notify::DoubleClicked);
        }
    });
    TakeDialog(QStringLiteral("paste-programs"), IDD_PASTE_PROGRAMS, IDC_PASTE);
    TakeDialog(QStringLiteral("hex-dump"), IDD_HEX_DUMP, IDC_MEMORY_DUMP);
    TakePreview();
    for (const QString& message : m_messages)
        std::fprintf(stderr, "the editor said: %s\n", qPrintable(message));
    return m_messages.isEmpty() ? m_pictures : Pictures{};
}

void PictureSession::Open()
{
    Frame().RouteCommand(ID_FILE_OPEN);
}

void PictureSession::ShowProgram(int program)
{
    auto* bar = qobject_cast<QScrollBar*>(View().GetDlgItem(IDC_PROGRAM_SCROLL));
    while (View().m_nProgram != program)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

// The dialog opened by `buttonId` is drawn once `prepare` has acted on it, then ended by its button
// `endingId`, as a click would end it.
void PictureSession::TakeDialog(const QString& name, int templateId, int buttonId, int endingId,
                                const std::function<void(CDialog&)>& prepare)
{
    m_answers[templateId] = [this, name, endingId, prepare](CDialog& dialog) {
        if (prepare) prepare(dialog);
        m_pictures[name] = dialog.grab().toImage();
        dialog.Dispatch(endingId, Notify::Clicked);
        return endingId;
    };
    View().Dispatch(buttonId, Notify::Clicked);
    m_answers.erase(templateId);
}

// The toolkit's own preview dialog, at a fixed size, once it has drawn the first page of the range.
void PictureSession::TakePreview()
{
    m_answers[IDD_PROGRAM_PRINT] = [](CDialog& d) {
        d.SetDlgItemText(IDC_PRINT_FROM, QString::number(kPreviewFrom));
        d.SetDlgItemText(IDC_PRINT_TO, QString::number(kPreviewTo));
        d.Dispatch(IDOK, Notify::Clicked);
        return IDOK;
    };
    std::function<void()> grabWhenShown;
    grabWhenShown = [this, &grabWhenShown]() {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) {
            QTimer::singleShot(kPollMs, grabWhenShown);
            return;
        }
        preview->resize(kPreviewWidth, kPreviewHeight);
        QTest::qWait(kSettleMs);
        m_pictures[QStringLiteral("print-preview")] = preview->grab().toImage();
        preview->reject();
    };
    QTimer::singleShot(kPollMs, grabWhenShown);
    Frame().RouteCommand(ID_FILE_PRINT_PREVIEW);
    m_answers.erase(IDD_PROGRAM_PRINT);
}

QString PicturePath(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

int MakePictures(const Pictures& pictures, const QString& folder)
{
    if (pictures.empty()) return EXIT_FAILURE;
    QDir().mkpath(folder);
    for (const auto& [name, image] : pictures) {
        if (!image.save(PicturePath(folder, name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(PicturePath(folder, name)));
            return EXIT_FAILURE;
        }
    }
    QFile list(QDir(folder).filePath(QString::fromLatin1(kListName)));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) return EXIT_FAILURE;
    list.write(DrawingConditions().toUtf8());
    std::printf("%zu pictures written to %s\n", pictures.size(), qPrintable(folder));
    return EXIT_SUCCESS;
}

constexpr int kSkipped = 77;

// Same conditions, same pixels: where the conditions differ the comparison cannot say anything, and is
// skipped with them named. A picture that differs is written beside the committed ones for a look.
int CheckPictures(const Pictures& pictures, const QString& folder)
{
    if (pictures.empty()) return EXIT_FAILURE;
    QFile list(QDir(folder).filePath(QString::fromLatin1(kListName)));
    const QString made = list.open(QIODevice::ReadOnly) ? QString::fromUtf8(list.readAll()) : QString();
    if (made != DrawingConditions()) {
        std::printf("SKIPPED: the pictures were drawn with\n%s\nthis machine draws with\n%s",
                    qPrintable(made), qPrintable(DrawingConditions()));
        return kSkipped;
    }
    int differing = 0;
    for (const auto& [name, image] : pictures) {
        const QImage committed(PicturePath(folder, name));
        if (committed.convertToFormat(QImage::Format_RGB32) == image.convertToFormat(QImage::Format_RGB32))
            continue;
        ++differing;
        const QString fresh = QDir::temp().filePath(QStringLiteral("orvo-%1.png").arg(name));
        image.save(fresh);
        std::fprintf(stderr,
                     "FAIL: %s.png no longer shows what the program shows (now: %s); run "
                     "scripts/screenshots\n",
                     qPrintable(name), qPrintable(fresh));
    }
    const QStringList committedNames = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files);
    if (committedNames.size() != static_cast<qsizetype>(pictures.size())) {
        ++differing;
        std::fprintf(stderr, "FAIL: %s holds %lld pictures, the program draws %zu\n", qPrintable(folder),
                     static_cast<long long>(committedNames.size()), pictures.size());
    }
    if (differing == 0) std::printf("%zu pictures show what the program shows\n", pictures.size());
    return differing == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

}  // namespace orvo

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const bool make = arguments.size() == 4 && arguments[1] == QLatin1String("make");
    const bool check = arguments.size() == 4 && arguments[1] == QLatin1String("check");
    if (!make && !check) {
        std::fprintf(stderr, "usage: %s make|check PICTURE_DIR DEMO_DUMP\n", argv[0]);
        return EXIT_FAILURE;
    }
    // The session works in a folder of its own: the paths are taken before it changes there.
    const QString folder = QFileInfo(arguments[2]).absoluteFilePath();
    const orvo::Pictures pictures = orvo::PictureSession(QFileInfo(arguments[3]).absoluteFilePath()).Take();
    return make ? orvo::MakePictures(pictures, folder) : orvo::CheckPictures(pictures, folder);
}
