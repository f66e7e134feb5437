// Building and showing the editor's main frame against a bare main window, and one program step of the view.
#include "dump_file.h"
#include "frame_wnd.h"
#include "orvo_app.h"
#include "orvo_view.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// The profile goes to a temporary folder so that the runs neither read nor change the user's settings.
QString BenchProfilePath(const QTemporaryDir& folder) { return folder.filePath(QStringLiteral("orvo.INI")); }

std::unique_ptr<COrvoApp> StartEditor(const QTemporaryDir& folder) {
  auto app = std::make_unique<COrvoApp>();
  app->SetProfilePath(BenchProfilePath(folder));
  app->InitInstance();
  QCoreApplication::processEvents();
  return app;
}

// A main window with a menu bar and an empty central widget, shown.
void BM_BareMainWindow(benchmark::State& state) {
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

// The application object's start-up: template, frame with menu and accelerators, the form view, shown.
void BM_EditorMainFrame(benchmark::State& state) {
  const QTemporaryDir folder;
  for (auto _ : state) {
    const std::unique_ptr<COrvoApp> app = StartEditor(folder);
    benchmark::DoNotOptimize(app->GetMainWnd()->isVisible());
  }
}
BENCHMARK(BM_EditorMainFrame)->Unit(benchmark::kMicrosecond);

// One step to the next program of a loaded dump: reload the working copy and show it.
void BM_NextProgram(benchmark::State& state) {
  const QTemporaryDir folder;
  const QString dumpPath = folder.filePath(QStringLiteral("bench.syx"));
  DumpImage image;
  for (int n = 1; n <= static_cast<int>(kProgramCount); ++n) ProgramRecordAt(image, n)[0] = static_cast<Byte>(n % 20 + 1);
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

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication toolkit(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
