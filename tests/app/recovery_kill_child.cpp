// The editor in a scripted session for the kill tests: opens DUMP, then switches blocks, stores the program
// and pastes held programs, one step at a time, until it is killed or, with STEPS, until that many steps are
// made, after which it waits idle. Before each step it prints "begin N"; after it, once the step's recovery
// write has returned, "end N HASH SAVED" with the hash of the dump and working program it left and 1 when
// that is the state as saved (nothing to recover), else 0; "idle" once it waits; "box TEXT" (tabs and line
// ends as blanks) for every message box, each answered Yes.
#include "dialog.h"
#include "holding_file.h"
#include "orvo_app.h"
#include "orvo_doc.h"
#include "orvo_view.h"
#include "resource_ids.h"
#include "test_seams.h"

#include <QApplication>
#include <QTimer>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
constexpr int kBlocks = 6;
constexpr int kKindsOfStep = 4;    // a block switched, twice as often as a store or a paste
constexpr int kHeldPrograms = 4;   // programs 1 to 4 of the dump, held for pasting
constexpr int kPasteTargets = 10;  // pasted over one of the first programs
constexpr int kForEver = 0;

std::uint64_t Hash(const orvo::COrvoDoc& doc, const orvo::COrvoView& view)
{
    std::uint64_t hash = kFnvOffset;
    const auto mix = [&hash](orvo::Byte b) { hash = (hash ^ b) * kFnvPrime; };
    for (const orvo::Byte b : doc.Image().bytes)
        mix(b);
    for (const orvo::Byte b : view.m_work.bytes)
        mix(b);
    mix(static_cast<orvo::Byte>(view.m_nProgram));
    return hash;
}

int PrintBox(const orvo::MessageBoxRequest& box)
{
    QString text = box.text;
    text.replace(u'\t', u' ').replace(u'\n', u' ');
    std::printf("box %s\n", text.toUtf8().constData());
    std::fflush(stdout);
    return orvo::IDYES;
}

// The dump's first programs in the holding file of the working folder, where Paste reads them.
bool HoldFirstPrograms(const orvo::COrvoDoc& doc)
{
    std::array<orvo::ProgramRecord, kHeldPrograms> held{};
    for (int n = 1; n <= kHeldPrograms; ++n)
        held[static_cast<std::size_t>(n - 1)] = doc.Record(n);
    return orvo::WriteHoldingFile(orvo::kHoldingFileName, held).ok();
}

// Pastes held program `held` (0-based) over program `target` through the Paste dialog.
void Paste(orvo::COrvoView& view, int held, int target)
{
    const orvo::SeamGuard paste = orvo::InstallDialogAnswerer([held, target](orvo::CDialog& d) {
        d.GetListBox(orvo::IDC_HELD_LIST).SetCurSel(held);
        d.GetListBox(orvo::IDC_PROGRAM_LIST).SetCurSel(target - 1);
        d.Dispatch(orvo::IDC_PASTE_PROGRAM, orvo::Notify::Clicked);
        return orvo::IDCANCEL;
    });
    view.Dispatch(orvo::IDC_PASTE, orvo::Notify::Clicked);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) return 2;
    QApplication toolkit(argc, argv);
    const QString dump = QString::fromLocal8Bit(argv[1]);
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    const int lastStep = argc == 4 ? std::atoi(argv[3]) : kForEver;
    const orvo::SeamGuard dialogs = orvo::InstallDialogAnswerer([](orvo::CDialog&) { return orvo::IDOK; });
    const orvo::SeamGuard messages = orvo::InstallMessageBoxAnswerer(PrintBox);
    orvo::COrvoApp app;
    app.SetStartFile(dump);
    if (!app.InitInstance()) return 1;
    auto& doc = static_cast<orvo::COrvoDoc&>(*app.GetDocument());
    auto& view = static_cast<orvo::COrvoView&>(*app.GetView());
    if (!HoldFirstPrograms(doc)) return 1;
    const auto pick = [&random](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    int step = 0;
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        ++step;
        std::printf("begin %d\n", step);
        std::fflush(stdout);
        switch (pick(kKindsOfStep)) {
        case 0:
            view.Dispatch(orvo::IDC_SAVE_EFFECT, orvo::Notify::Clicked);
            break;
        case 1:
            Paste(view, pick(kHeldPrograms), 1 + pick(kPasteTargets));
            break;
        default:
            view.Dispatch(orvo::IDC_BLOCK_CHECK_A + pick(kBlocks), orvo::Notify::Clicked);
        }
        std::printf("end %d %llu %d\n", step, static_cast<unsigned long long>(Hash(doc, view)),
                    doc.History().isClean() ? 1 : 0);
        std::fflush(stdout);
        if (step == lastStep) {
            script.stop();
            std::printf("idle\n");
            std::fflush(stdout);
        }
    });
    script.start(0);
    return QApplication::exec();
}
