// Tests of the framework's file error messages and the document's open step.
#include "dialog_template.h"
#include "document.h"
#include "file_error_message.h"
#include "qt_temp_folder.h"
#include "test_seams.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo {

namespace {

// Longest time one open step may take before SIGALRM ends the test program.
constexpr unsigned kHangGuardSeconds = 20;

// Appears in full, folder included, in those expected messages that name the file.
const QString kPath = QStringLiteral("/home/me/a.syx");

// One error together with the direction of the transfer and the complete text the user must see.
struct MessageCase {
    std::string name;
    FileError error;
    // Chooses the wording for the same error: BadName reads "Invalid filename." when saving, but
    // falls back to "Failed to open document." when opening.
    bool saving;
    QString text;
};

class FileErrorMessageTest : public testing::TestWithParam<MessageCase> {};

// Compares the entire text, line breaks included, so any change of wording has to be made in the
// table as well.
TEST_P(FileErrorMessageTest, ReadsExactly)
{
    EXPECT_EQ(FileErrorMessage(kPath, GetParam().error, GetParam().saving), GetParam().text);
}

// Most errors have one text for each direction, while NotFound reads the same in both. Other has
// the general text, which BadName shares when opening.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FileErrorMessageTest,
    testing::Values(
        MessageCase{"NotFoundOpening", FileError::NotFound, false,
                    "/home/me/a.syx\nCannot find this file.\nPlease verify that the correct path "
                    "and file name are given."},
        MessageCase{"NotFoundSaving", FileError::NotFound, true,
                    "/home/me/a.syx\nCannot find this file.\nPlease verify that the correct path "
                    "and file name are given."},
        MessageCase{"DeniedOpening", FileError::AccessDenied, false,
                    "Unable to read from /home/me/a.syx, it is opened by someone else."},
        MessageCase{"DeniedSaving", FileError::AccessDenied, true,
                    "Unable to write to /home/me/a.syx, it is read-only or opened by someone else."},
        MessageCase{"DiskFull", FileError::DiskFull, true, "Destination disk drive is full."},
        MessageCase{"OtherOpening", FileError::Other, false, "Failed to open document."},
        MessageCase{"CannotCreateSaving", FileError::BadName, true, "Invalid filename."},
        MessageCase{"CannotCreateOpening", FileError::BadName, false, "Failed to open document."},
        MessageCase{"NotAFileOpening", FileError::NotAFile, false,
                    "Unable to open /home/me/a.syx, it is a device, a pipe or a socket, not a file."},
        MessageCase{"NotAFileSaving", FileError::NotAFile, true,
                    "Unable to write to /home/me/a.syx, it is a device, a pipe or a socket, not a file."},
        MessageCase{"PlantedLinkSaving", FileError::PlantedLink, true,
                    "Unable to write to /home/me/a.syx, it is a link that another user placed in a shared "
                    "folder."},
        MessageCase{"OtherSaving", FileError::Other, true, "Failed to save document."}),
    [](const testing::TestParamInfo<MessageCase>& row) { return row.param.name; });

// A save that left the file damaged names the copy of its old contents instead of the usual text.
TEST(SaveFailureMessage, DamagedFileNamesTheCopy)
{
    // Built from an errno value, the result carries no kept copy yet, so the ordinary disk-full
    // text is expected first.
    FileResult damaged = FileResultOf(ENOSPC);
    EXPECT_EQ(SaveFailureMessage(kPath, damaged), QStringLiteral("Destination disk drive is full."));
    // Setting this field alone changes the message. The cause, a full disk, then gives way to what
    // the user needs most: that the file is damaged and where the old contents are.
    damaged.keptCopy = "/home/me/.local/state/orvo/a.syx.1-2.Ab12Cd.orvo-copy";
    EXPECT_EQ(
        SaveFailureMessage(kPath, damaged),
        QStringLiteral("/home/me/a.syx is damaged: the save failed and its old contents could not be put "
                       "back.\nThey are kept in /home/me/.local/state/orvo/a.syx.1-2.Ab12Cd.orvo-copy."));
}

// One path to open, whether that must succeed, and the message that goes with it.
struct OpenCase {
    std::string name;
    QString relativePath;  // in a folder holding the file "there.syx" and the folder "folder"
    bool opens;
    // A %1 in it stands for the full path, which is known only once the temporary folder exists.
    // The test compares the result with the whole message, not just with its beginning.
    QString messageStart;  // empty: no message
};

class OpenDocumentTest : public testing::TestWithParam<OpenCase> {};

// Builds a folder with one entry of each kind, opens the row's path as a document, and checks both
// the returned value and the messages shown. A refusal must give exactly one message, a success
// none.
TEST_P(OpenDocumentTest, OpensOrReports)
{
    QtTempFolder dir;
    QFile file(dir.FilePath(QStringLiteral("there.syx")));
    // Opening for writing creates the file, which stays empty: an empty file must open without a
    // message.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir(dir.Path()).mkdir(QStringLiteral("folder")));
    // Opening a fifo for reading normally blocks until a writer appears, and none ever does here.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.FilePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    // The link leads to a device that supplies zeros without end, so reading it to the end would
    // never finish. It also shows that the kind of the link's target is what counts.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.FilePath(QStringLiteral("device"))));
    alarm(kHangGuardSeconds);  // an open step that waits ends the test program
    QStringList messages;
    // Collects the texts in place of a box that would wait for a user, and answers each with IDOK.
    const SeamGuard guard = InstallMessageBoxAnswerer([&messages](const MessageBoxRequest& request) {
        messages << request.text;
        return IDOK;
    });
    CDocument document;
    const QString path = dir.FilePath(GetParam().relativePath);
    EXPECT_EQ(document.OnOpenDocument(path), GetParam().opens);
    if (GetParam().messageStart.isEmpty()) {
        EXPECT_TRUE(messages.isEmpty());
    } else {
        // Stops the test here if the count is wrong, so that the next line does not index an empty
        // list.
        ASSERT_EQ(messages.size(), 1);
        // Texts without a %1 come back from arg unchanged, so the same line serves the general
        // message too.
        EXPECT_EQ(messages[0], GetParam().messageStart.arg(path));
    }
    // Cancels the pending alarm, which would otherwise go off during a later test.
    alarm(0);
}

// A missing folder on the way reads like a missing file. A directory and a name of 300 characters,
// over the usual limit of 255 bytes, get the general text.
INSTANTIATE_TEST_SUITE_P(
    Paths, OpenDocumentTest,
    testing::Values(
        OpenCase{"Existing", "there.syx", true, ""},
        OpenCase{"Missing", "missing.syx", false,
                 "%1\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        OpenCase{"InMissingFolder", "nowhere/a.syx", false,
                 "%1\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        OpenCase{"Folder", "folder", false, "Failed to open document."},
        // Nobody writes the fifo: the open step neither waits for a writer nor takes it.
        OpenCase{"FifoWithoutWriter", "fifo", false,
                 "Unable to open %1, it is a device, a pipe or a socket, not a file."},
        OpenCase{"EndlessDevice", "device", false,
                 "Unable to open %1, it is a device, a pipe or a socket, not a file."},
        OpenCase{"NameTooLong", QString(300, u'n'), false, "Failed to open document."}),
    [](const testing::TestParamInfo<OpenCase>& row) { return row.param.name; });

}  // namespace

}  // namespace orvo
