// The editor in a scripted session for the kill test: opens DUMP, then switches blocks and stores the
// program, one step at a time, until it is killed. Before each step it prints "begin N"; after it, once the
// step's recovery write has returned, "end N HASH" with the hash of the dump and working program it left.
#include "orvo_app.h"
#include "orvo_doc.h"
#include "orvo_view.h"
#include "resource_ids.h"
#include "test_seams.h"

#include <QApplication>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
constexpr int kBlocks = 6;
constexpr int kStoreEvery = 3;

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    QApplication toolkit(argc, argv);
    const QString dump = QString::fromLocal8Bit(argv[1]);
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    const orvo::SeamGuard dialogs = orvo::InstallDialogAnswerer([](orvo::CDialog&) { return orvo::IDOK; });
    const orvo::SeamGuard messages =
        orvo::InstallMessageBoxAnswerer([](const orvo::MessageBoxRequest&) { return orvo::IDNO; });
    orvo::COrvoApp app;
    app.SetStartFile(dump);
    if (!app.InitInstance()) return 1;
    auto& doc = static_cast<orvo::COrvoDoc&>(*app.GetDocument());
    auto& view = static_cast<orvo::COrvoView&>(*app.GetView());
    int step = 0;
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        ++step;
        std::printf("begin %d\n", step);
        std::fflush(stdout);
        if (step % kStoreEvery == 0) {
            view.Dispatch(orvo::IDC_SAVE_EFFECT, orvo::Notify::Clicked);
        } else {
            const int block = std::uniform_int_distribution<int>(0, kBlocks - 1)(random);
            view.Dispatch(orvo::IDC_BLOCK_CHECK_A + block, orvo::Notify::Clicked);
        }
        std::printf("end %d %llu\n", step, static_cast<unsigned long long>(Hash(doc, view)));
        std::fflush(stdout);
    });
    script.start(0);
    return QApplication::exec();
}
