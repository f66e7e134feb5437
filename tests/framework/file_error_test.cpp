// Tests of the framework's file error messages, the errno kinds, and the document's open step.
#include "dialog_template.h"
#include "document.h"
#include "errno_cases.h"
#include "file_error.h"
#include "qt_temp_folder.h"
#include "test_seams.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace orvo {

namespace {

// Follows a failed open or save to the text the user reads: an errno value becomes a
// FileErrorKind, and kind, path and direction become a message. The first suites check those two
// steps on their own with table rows. The last opens real paths in a temporary folder through
// CDocument, with the message box caught instead of shown, so it covers the steps joined together.
// This path is only put into texts, so no file has to exist there.
const QString kPath = QStringLiteral("/home/me/a.syx");

struct MessageCase {
    std::string name;
    FileErrorKind kind;
    bool saving;
    QString text;
};

class FileErrorMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(FileErrorMessageTest, ReadsExactly)
{
    // The whole string is compared, so line breaks, punctuation and the place of the path all
    // count. Changing a word of a message means changing its row here.
    EXPECT_EQ(FileErrorMessage(kPath, GetParam().kind, GetParam().saving), GetParam().text);
}

// The direction matters for AccessDenied and Other but not for NotFound, which has the same text
// both ways. DiskFull, CannotCreate and Other leave the path out. The first field becomes part of
// the test's name, so it must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FileErrorMessageTest,
    testing::Values(MessageCase{"NotFoundOpening", FileErrorKind::NotFound, false,
                                "/home/me/a.syx\nCannot find this file.\nPlease verify that the correct path "
                                "and file name are given."},
                    MessageCase{"NotFoundSaving", FileErrorKind::NotFound, true,
                                "/home/me/a.syx\nCannot find this file.\nPlease verify that the correct path "
                                "and file name are given."},
                    MessageCase{"DeniedOpening", FileErrorKind::AccessDenied, false,
                                "Unable to read from /home/me/a.syx, it is opened by someone else."},
                    MessageCase{
                        "DeniedSaving", FileErrorKind::AccessDenied, true,
                        "Unable to write to /home/me/a.syx, it is read-only or opened by someone else."},
                    MessageCase{"DiskFull", FileErrorKind::DiskFull, true, "Destination disk drive is full."},
                    MessageCase{"OtherOpening", FileErrorKind::Other, false, "Failed to open document."},
                    MessageCase{"CannotCreateSaving", FileErrorKind::CannotCreate, true, "Invalid filename."},
                    MessageCase{"OtherSaving", FileErrorKind::Other, true, "Failed to save document."}),
    [](const testing::TestParamInfo<MessageCase>& row) { return row.param.name; });

// Turns the meaning column of the shared errno table into the framework's kind. CannotCreate is
// not a result, because it depends on the operation as well as on the errno; the test for creating
// adds it itself.
FileErrorKind KindFor(ErrnoMeaning meaning)
{
    // There is no default label, so a compiler that warns of unhandled enumerators can point here
    // when ErrnoMeaning grows.
    switch (meaning) {
    case ErrnoMeaning::NotFound:
        return FileErrorKind::NotFound;
    case ErrnoMeaning::AccessDenied:
        return FileErrorKind::AccessDenied;
    case ErrnoMeaning::DiskFull:
        return FileErrorKind::DiskFull;
    case ErrnoMeaning::Other:
        break;
    }
    return FileErrorKind::Other;
}

class ErrnoKindTest : public testing::TestWithParam<ErrnoCase> {};

// The same rows as the model's writer, so that both report a failure alike.
TEST_P(ErrnoKindTest, NamesTheFailure)
{
    // With false no file is being created, so an errno without a name of its own stays Other.
    EXPECT_EQ(FileErrorKindFromErrno(GetParam().errorNumber, false), KindFor(GetParam().meaning));
}

// Creating a file for saving only names the failures that have no name of their own.
TEST_P(ErrnoKindTest, NamesAFailureToCreateWhereNoOtherNameFits)
{
    // A DiskFull row still expects DiskFull here, while an Other row expects CannotCreate, which
    // the user reads as "Invalid filename." when saving.
    const FileErrorKind expected =
        GetParam().meaning == ErrnoMeaning::Other ? FileErrorKind::CannotCreate : KindFor(GetParam().meaning);
    EXPECT_EQ(FileErrorKindFromErrno(GetParam().errorNumber, true), expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ErrnoKindTest, testing::ValuesIn(kErrnoCases),
                         [](const testing::TestParamInfo<ErrnoCase>& row) {
                             return std::string(row.param.name);
                         });

struct OpenCase {
    std::string name;
    QString relativePath;  // in a folder holding the file "there.syx" and the folder "folder"
    bool opens;
    // Compared with the whole message once the full path has replaced %1; a text without %1 is
    // compared as it stands.
    QString messageStart;  // empty: no message
};

class OpenDocumentTest : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenDocumentTest, OpensOrReports)
{
    QtTempFolder dir;
    QFile file(dir.FilePath(QStringLiteral("there.syx")));
    // Opening for writing creates the file. It stays empty, and the Existing row expects even that
    // to open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir(dir.Path()).mkdir(QStringLiteral("folder")));
    QStringList messages;
    // Answers IDOK at once, so no box waits for a user. The lambda holds messages by reference, so
    // the list is declared before the guard and outlives it.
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
        // An assertion that stops the test, since the next line reads messages[0]. The count of
        // one also shows that a failure is not reported twice.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], GetParam().messageStart.arg(path));
    }
}

// A missing file and a missing parent folder give the same message. The row "folder" names
// something that exists but is no file, so it gets the general text and not the one for a missing
// file.
INSTANTIATE_TEST_SUITE_P(
    Paths, OpenDocumentTest,
    testing::Values(
        OpenCase{"Existing", "there.syx", true, ""},
        OpenCase{"Missing", "missing.syx", false,
                 "%1\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        OpenCase{"InMissingFolder", "nowhere/a.syx", false,
                 "%1\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        OpenCase{"Folder", "folder", false, "Failed to open document."}),
    [](const testing::TestParamInfo<OpenCase>& row) { return row.param.name; });

}  // namespace

}  // namespace orvo
