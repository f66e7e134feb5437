// Every text that shows the user a path shows it with the platform's own separators: backslashes on Windows.
#include "file_error_message.h"
#include "recent_file_list.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvo {

namespace {

#ifdef _WIN32
constexpr QChar kSeparator = u'\\';
#else
constexpr QChar kSeparator = u'/';
#endif

// Written with forward slashes on both platforms, so on Windows the messages themselves have to
// turn them into backslashes for the rows to pass.
const QString kWindowsPath = QStringLiteral("C:/rules/ro.syx");

// The text as it reads on Linux, with each slash the platform's separator.
QString WithSeparators(const char* text)
{
    // Replaces each slash in the whole text, not only those in paths, so a row's expected text may
    // use a slash only as a separator. On Linux the slash is replaced by itself and the text stays
    // as written.
    return QString::fromUtf8(text).replace(u'/', kSeparator);
}

// Builds on the result for a full disk, then names the kept copy; with that field set, the
// expected text speaks of a damaged file and tells where the old contents are.
FileResult DamagedSave()
{
    FileResult result = FileResultOf(FileError::DiskFull);
    result.keptCopy = "C:/state/orvo/ro.syx.orvo-copy";
    return result;
}

struct ShownPathCase {
    std::string name;
    // A callable rather than a finished string, so the message is built while its test runs, not
    // while the rows are being registered.
    std::function<QString()> text;
    const char* linuxText;
};

class ShownPathTest : public testing::TestWithParam<ShownPathCase> {};

TEST_P(ShownPathTest, ShowsThePlatformsSeparators)
{
    EXPECT_EQ(GetParam().text(), WithSeparators(GetParam().linuxText));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShownPathTest,
    testing::Values(
        ShownPathCase{"SaveRefused",
                      [] { return FileErrorMessage(kWindowsPath, FileError::AccessDenied, true); },
                      "Unable to write to C:/rules/ro.syx, it is read-only or opened by someone else."},
        ShownPathCase{"DamagedSave", [] { return SaveFailureMessage(kWindowsPath, DamagedSave()); },
                      "C:/rules/ro.syx is damaged: the save failed and its old contents could not be put "
                      "back.\nThey are kept in C:/state/orvo/ro.syx.orvo-copy."},
        ShownPathCase{"KeptCopy",
                      [] {
                          return KeptCopyNote(kWindowsPath, {"C:/state/orvo/ro.syx.orvo-copy", "1 May 2024"});
                      },
                      "A save of C:/rules/ro.syx did not finish; the file as it was on 1 May 2024 is kept in "
                      "C:/state/orvo/ro.syx.orvo-copy."},
        ShownPathCase{"Locked", [] { return LockedByAnotherQuestion(kWindowsPath); },
                      "Another program holds C:/rules/ro.syx locked and may be writing it.\nSave anyway?"},
        ShownPathCase{
            "RecentEntry",
            [] {
                // Both files are called ro.syx, so the short names need their folder to differ.
                // Joining them with a blank lets one string check both entries.
                return ShortRecentNames({kWindowsPath, QStringLiteral("C:/other/ro.syx")}).join(u' ');
            },
            "rules/ro.syx other/ro.syx"}),
    [](const testing::TestParamInfo<ShownPathCase>& row) { return row.param.name; });

}  // namespace

}  // namespace orvo
