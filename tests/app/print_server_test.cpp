// The editor's Print Setup and Print on a real print server's queue: print_server_test.sh starts the server,
// runs this program with the queue, the dump and the range, then checks the pages the queue made.
#include "app_test_support.h"
#include "command_ids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace orvo {

namespace {

// What print_server_test.sh hands over: the queue, the dump to open and the range to print.
struct PrintServerJob {
    QString queue;
    QString dump;
    QString from;
    QString to;
};
PrintServerJob g_job;

constexpr int kSetupDialogPollMs = 50;

// Chooses `queue` in the toolkit's printer dialog, as the user picks it from the list, and confirms.
void ChooseQueueInOpenSetupDialog(const QString& queue, bool& chosen)
{
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
        QTimer::singleShot(kSetupDialogPollMs,
                           [queue, &chosen]() { ChooseQueueInOpenSetupDialog(queue, chosen); });
        return;
    }
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    const int index = printers != nullptr ? printers->findText(queue) : -1;
    if (index >= 0) {
        printers->setCurrentIndex(index);
        chosen = true;
    }
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QAbstractButton* ok = buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (chosen && ok != nullptr)
        ok->click();
    else
        dialog->reject();
}

class PrintServerTest : public EditorTest {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(g_job.queue.isEmpty()) << "run through print_server_test.sh";
        StartEditor();
        Open(g_job.dump);
    }
};

// The toolkit sees the server's queue, Print Setup chooses it through the printer dialog, and the range
// chosen in the editor's own dialog goes to that queue.
TEST_F(PrintServerTest, PrintSetupChoosesTheQueueAndPrintSendsTheRangeToIt)
{
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(g_job.queue));

    bool chosen = false;
    ChooseQueueInOpenSetupDialog(g_job.queue, chosen);
    Frame().RouteCommand(ID_FILE_PRINT_SETUP);
    ASSERT_TRUE(chosen) << "the printer dialog does not list " << g_job.queue.toStdString();

    Answer(IDD_PROGRAM_PRINT, [](CDialog& d) {
        d.SetDlgItemText(IDC_PRINT_FROM, g_job.from);
        d.SetDlgItemText(IDC_PRINT_TO, g_job.to);
        return Press(d, IDOK);
    });
    QString printedOn;
    bool toNativeQueue = false;
    const SeamGuard guard =
        InstallPrintDialogAnswerer([&printedOn, &toNativeQueue](const PrintDialogRequest& request) {
            printedOn = request.printer.printerName();
            toNativeQueue = request.printer.outputFormat() == QPrinter::NativeFormat;
            return PrintDialogAnswer{};  // all pages, on the printer as set up
        });
    Frame().RouteCommand(ID_FILE_PRINT);
    EXPECT_EQ(printedOn, g_job.queue);
    EXPECT_TRUE(toNativeQueue);
    EXPECT_TRUE(m_messages.empty()) << m_messages.front().text.toStdString();
}

}  // namespace

}  // namespace orvo

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 5) {
        std::cerr << "usage: " << argv[0] << " QUEUE DUMP FROM TO\n";
        return EXIT_FAILURE;
    }
    orvo::g_job = {arguments[1], arguments[2], arguments[3], arguments[4]};
    return RUN_ALL_TESTS();
}
