// Building and showing the editor's main frame against a bare main window, one program step of the view, and
// one step of the history with the write of its recovery file.
#include "dialog_units.h"
#include "dump_file.h"
#include "effect_catalogue.h"
#include "frame_wnd.h"
#include "menu_resources.h"
#include "orvo_app.h"
#include "orvo_view.h"
#include "program_layout.h"
#include "resource_ids.h"
#include "test_seams.h"
#include "view_template.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <string_view>
#include <vector>

namespace orvo {

namespace {

// The profile goes to a temporary folder so that the runs neither read nor change the user's settings.
QString BenchProfilePath(const QTemporaryDir& folder)
{
    return folder.filePath(QStringLiteral("orvo.INI"));
}

std::unique_ptr<COrvoApp> StartEditor(const QTemporaryDir& folder)
{
    auto app = std::make_unique<COrvoApp>();
    app->SetProfilePath(BenchProfilePath(folder));
    app->InitInstance();
    QCoreApplication::processEvents();
    return app;
}

// A main window with a menu bar and an empty central widget, shown.
void BM_BareMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.setCentralWidget(new QWidget);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_BareMainWindow)->Unit(benchmark::kMicrosecond);

QString TextOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* MakePlainControl(const ControlTemplate& control, QWidget& form)
{
    const QString text = TextOf(control.text);
    switch (control.kind) {
    case ControlKind::GroupBox:
        return new QGroupBox(text, &form);
    case ControlKind::PushButton:
        return new QPushButton(text, &form);
    case ControlKind::CheckBox:
        return new QCheckBox(text, &form);
    case ControlKind::VScrollBar:
        return new QScrollBar(Qt::Vertical, &form);
    default:
        return new QLabel(text, &form);
    }
}

// The same menu and form controls built directly with the toolkit: no framework, no handlers, no document.
void BM_PlainToolkitWindow(benchmark::State& state)
{
    const DialogTemplate& form = ProgramViewTemplate();
    const DialogUnits units(TemplateFont(form.fontName, form.fontPoints));
    for (auto _ : state) {
        QMainWindow window;
        for (const MenuItemTemplate& popup : MainMenu().popups) {
            QMenu* menu = window.menuBar()->addMenu(TextOf(popup.text));
            for (const MenuItemTemplate& item : popup.popup)
                menu->addAction(TextOf(item.text));
        }
        auto* view = new QWidget;
        for (const ControlTemplate& control : form.controls) {
            MakePlainControl(control, *view)
                ->setGeometry(units.ToPixels(control.x, control.y, control.cx, control.cy));
        }
        window.setCentralWidget(view);
        window.resize(view->childrenRect().size() + QSize(units.ToPixelsX(4), units.ToPixelsY(4)));
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_PlainToolkitWindow)->Unit(benchmark::kMicrosecond);

// The application object's start-up: template, frame with menu and accelerators, the form view, shown.
void BM_EditorMainFrame(benchmark::State& state)
{
    const QTemporaryDir folder;
    for (auto _ : state) {
        const std::unique_ptr<COrvoApp> app = StartEditor(folder);
        benchmark::DoNotOptimize(app->GetMainWnd()->isVisible());
    }
}
BENCHMARK(BM_EditorMainFrame)->Unit(benchmark::kMicrosecond);

// One step to the next program of a loaded dump: reload the working copy and show it.
void BM_NextProgram(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString dumpPath = folder.filePath(QStringLiteral("bench.syx"));
    DumpImage image;
    // Every chain in turn, so that the steps show blocks of every layout.
    for (int n = 1; n <= static_cast<int>(kProgramCount); ++n) {
        ProgramRecordAt(image, n)[kChainByte] = static_cast<Byte>(n % kLastChain + 1);
    }
    if (!SaveDump(dumpPath.toStdString(), image, 0).ok()) {
        state.SkipWithError("cannot write the dump");
        return;
    }
    const std::unique_ptr<COrvoApp> app = StartEditor(folder);
    app->OpenDocumentFile(dumpPath);
    auto& view = static_cast<COrvoView&>(*app->GetView());
    for (auto _ : state) {
        view.NextProgram();
        benchmark::DoNotOptimize(view.m_nProgram);
    }
}
BENCHMARK(BM_NextProgram)->Unit(benchmark::kMicrosecond);

// An empty dump whose program 1 has chain 1, so that its blocks can be switched.
bool SaveChainOneDump(const QString& path)
{
    DumpImage image;
    ProgramRecordAt(image, 1)[kChainByte] = 1;
    return SaveDump(path.toStdString(), image, 0).ok();
}

// One block switched on the form: a step of the history, and the flushed write of the recovery file that
// follows it, on the disk of the temporary folder. The median and the worst step are counters.
void BM_StepWithRecoveryWrite(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString dumpPath = folder.filePath(QStringLiteral("bench.syx"));
    if (!SaveChainOneDump(dumpPath)) {
        state.SkipWithError("cannot write the dump");
        return;
    }
    const std::unique_ptr<COrvoApp> app = StartEditor(folder);
    app->OpenDocumentFile(dumpPath);
    auto& view = static_cast<COrvoView&>(*app->GetView());
    std::vector<double> seconds;
    int block = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Blocks A to C in turn, so that no step goes back to the saved state and removes the file.
        view.Dispatch(IDC_BLOCK_CHECK_A + block, Notify::Clicked);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
        block = (block + 1) % 3;
    }
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
    state.counters["worst_ms"] = seconds.back() * 1e3;
}
BENCHMARK(BM_StepWithRecoveryWrite)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Opens two dumps in turn, so that every Open moves a file to the top of the recent-file list and
// rewrites the profile: an Open that waited for the disk would show here.
void BM_OpenChangingTheRecentFiles(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString paths[] = {folder.filePath(QStringLiteral("a.syx")),
                             folder.filePath(QStringLiteral("b.syx"))};
    DumpImage image;
    for (const QString& path : paths) {
        if (!SaveDump(path.toStdString(), image, 0).ok()) {
            state.SkipWithError("cannot write the dumps");
            return;
        }
    }
    const std::unique_ptr<COrvoApp> app = StartEditor(folder);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(app->OpenDocumentFile(paths[next]));
        next = 1 - next;
    }
}
BENCHMARK(BM_OpenChangingTheRecentFiles)->Unit(benchmark::kMicrosecond);

// The heap the undo history holds after 10,000 stores, each of which changes a record (the largest kind of
// step): the working copy's block A is flipped before each store, so that every store writes new bytes.
void BM_UndoHistoryOfTenThousandStores(benchmark::State& state)
{
#if defined(__GLIBC__)
    constexpr int kSteps = 10000;
    const QTemporaryDir folder;
    const QString dumpPath = folder.filePath(QStringLiteral("bench.syx"));
    if (!SaveChainOneDump(dumpPath)) {
        state.SkipWithError("cannot write the dump");
        return;
    }
    const SeamGuard storeInPlace = InstallDialogAnswerer([](CDialog&) { return IDOK; });
    for (auto _ : state) {
        const std::unique_ptr<COrvoApp> app = StartEditor(folder);
        app->OpenDocumentFile(dumpPath);
        auto& view = static_cast<COrvoView&>(*app->GetView());
        for (int step = 0; step < kSteps; ++step) {
            view.m_work.SetState(0, {0, step % 2 != 0});
            view.Dispatch(IDC_SAVE_EFFECT, Notify::Clicked);
        }
        // What the history holds is what emptying it gives back.
        QUndoStack& history = view.GetDocument()->History();
        state.counters["steps"] = static_cast<double>(history.count());
        const std::size_t held = mallinfo2().uordblks;
        history.clear();
        const double bytes = static_cast<double>(held - mallinfo2().uordblks);
        state.counters["bytes_per_step"] = bytes / kSteps;
        state.counters["MiB"] = bytes / (1024.0 * 1024.0);
    }
#else
    state.SkipWithError("measures the heap through glibc's mallinfo2");
#endif
}
BENCHMARK(BM_UndoHistoryOfTenThousandStores)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace orvo

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Recovery files of the runs go to a folder of their own, never to the user's state folder.
    const QTemporaryDir stateFolder;
    qputenv("XDG_STATE_HOME", stateFolder.path().toLocal8Bit());
    QApplication toolkit(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
