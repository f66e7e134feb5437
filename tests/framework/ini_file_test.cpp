// Tests of the private profile file: the exact text after writes, look-ups without regard to case, the file
// itself.
#include "ini_file.h"
#include "qt_temp_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace orvo {

namespace {

// Pins down the profile's text form: what a write leaves behind, what a read finds, and that the
// two agree. An IniFile starts empty or from text, is changed in memory by SetValue and RemoveKey,
// and becomes text again through ToText; ReadIniFile and WriteIniFile carry it from and to the
// disk. The tables work on text alone, while the later tests use real files. The tests of the
// default path change the process environment and restore it afterwards.
struct WriteCase {
    std::string name;
    QString before;
    QString section;
    QString key;
    QString value;
    // The complete text, so comments, blank lines and entries that the write must leave alone are
    // checked too.
    QString after;
};

class IniWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, GivesTheExactText)
{
    IniFile profile = IniFile::FromText(GetParam().before);
    profile.SetValue(GetParam().section, GetParam().key, GetParam().value);
    EXPECT_EQ(profile.ToText(), GetParam().after);
}

// A replaced key takes the caller's spelling, so windowpos=old becomes WindowPos=new, while the
// header [settings] stays as it was. A new key goes directly after the last entry of its section,
// before the blank line that parts it from the next one. Line ends come out as LF whatever was
// read.
INSTANTIATE_TEST_SUITE_P(
    Writes, IniWriteTest,
    testing::Values(
        WriteCase{"IntoAnEmptyFile", "", "Settings", "WindowPos", "0,1,-1,-1,-1,-1,10,20,650,500",
                  "[Settings]\nWindowPos=0,1,-1,-1,-1,-1,10,20,650,500\n"},
        WriteCase{"BlanksAndCommasStayUnquoted", "", "Recent File List", "File1",
                  "/home/me/My Dumps/a, b.syx", "[Recent File List]\nFile1=/home/me/My Dumps/a, b.syx\n"},
        WriteCase{"ReplacesAKeyFoundWithoutRegardToCase", "[Other]\nA=1\n\n[settings]\nwindowpos=old\nB=2\n",
                  "Settings", "WindowPos", "new", "[Other]\nA=1\n\n[settings]\nWindowPos=new\nB=2\n"},
        WriteCase{"AddsAKeyAtTheEndOfItsSection", "[Settings]\nA=1\n\n[Recent File List]\nFile1=/x\n",
                  "Settings", "PreviewPages", "2",
                  "[Settings]\nA=1\nPreviewPages=2\n\n[Recent File List]\nFile1=/x\n"},
        WriteCase{"AddsASectionAtTheEnd", "; kept\n[Settings]\nA=1\n", "Recent File List", "File1", "/a.syx",
                  "; kept\n[Settings]\nA=1\n[Recent File List]\nFile1=/a.syx\n"},
        WriteCase{"ReadsCrLfAndWritesLf", "[Settings]\r\nA=1\r\n", "Settings", "B", "2",
                  "[Settings]\nA=1\nB=2\n"},
        // A CR left on a line would be written back as a line end of its own, and the text change again.
        WriteCase{"ReadsCrCrLfAsOneLineEnd", "[S]\r\r\nA=1\r\r\n", "S", "B", "2", "[S]\nA=1\nB=2\n"},
        WriteCase{"EmptyValue", "", "S", "K", "", "[S]\nK=\n"},
        WriteCase{"ALineBreakEndsTheValue", "", "S", "K", "one\nFile1=/etc/passwd", "[S]\nK=one\n"},
        // Values that would read back otherwise go in double quotes; quotes that do not enclose stay bare.
        WriteCase{"BlanksAtBothEndsAreQuoted", "", "R", "File1", " /a b.syx ", "[R]\nFile1=\" /a b.syx \"\n"},
        WriteCase{"ATrailingTabIsQuoted", "", "S", "K", "x\t", "[S]\nK=\"x\t\"\n"},
        WriteCase{"EnclosingDoubleQuotesAreQuoted", "", "S", "K", "\"x\"", "[S]\nK=\"\"x\"\"\n"},
        WriteCase{"EnclosingSingleQuotesAreQuoted", "", "S", "K", "'x'", "[S]\nK=\"'x'\"\n"},
        WriteCase{"AQuoteAtOneEndStaysBare", "", "S", "K", "\"x", "[S]\nK=\"x\n"},
        WriteCase{"QuotesInsideStayBare", "", "S", "K", "a \"b\" c", "[S]\nK=a \"b\" c\n"}),
    [](const testing::TestParamInfo<WriteCase>& row) { return row.param.name; });

struct ReadCase {
    std::string name;
    QString text;
    QString section;
    QString key;
    // Holds std::nullopt when the key is not found, which differs from a key that is there with an
    // empty value.
    std::optional<QString> value;
};

class IniReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, FindsTheValue)
{
    EXPECT_EQ(IniFile::FromText(GetParam().text).Value(GetParam().section, GetParam().key), GetParam().value);
}

// Blanks outside the quotes go first, then one pair of quotes, and what stood inside is kept: from
// = " a " comes a value of three characters. Only the first equals sign parts key from value, so
// K=a=b gives a=b. Where a section name occurs twice, the first section answers.
INSTANTIATE_TEST_SUITE_P(
    Reads, IniReadTest,
    testing::Values(
        ReadCase{"Exact", "[Settings]\nPreviewPages=2\n", "Settings", "PreviewPages", QStringLiteral("2")},
        ReadCase{"SectionAndKeyInOtherCase", "[SETTINGS]\npreviewpages=2\n", "Settings", "PreviewPages",
                 QStringLiteral("2")},
        ReadCase{"BlanksAroundDropped", "[ Settings ]\n  Key  =  a b  \n", "Settings", "Key",
                 QStringLiteral("a b")},
        ReadCase{"QuotesAroundDropped", "[S]\nK=\"a, b\"\n", "S", "K", QStringLiteral("a, b")},
        ReadCase{"SingleQuotesAroundDropped", "[S]\nK='a'\n", "S", "K", QStringLiteral("a")},
        ReadCase{"BlanksInsideQuotesKept", "[S]\nK= \" a \" \n", "S", "K", QStringLiteral(" a ")},
        ReadCase{"OnlyOnePairOfQuotesDropped", "[S]\nK=\"\"a\"\"\n", "S", "K", QStringLiteral("\"a\"")},
        ReadCase{"CrLf", "[S]\r\nK=v\r\n", "S", "K", QStringLiteral("v")},
        ReadCase{"EqualsInTheValueKept", "[S]\nK=a=b\n", "S", "K", QStringLiteral("a=b")},
        ReadCase{"KeyOfAnotherSectionNotFound", "[A]\nK=1\n[B]\nJ=2\n", "B", "K", std::nullopt},
        ReadCase{"MissingSection", "[A]\nK=1\n", "B", "K", std::nullopt},
        ReadCase{"CommentIsNoKey", "[S]\n;K=1\n", "S", ";K", std::nullopt},
        ReadCase{"FirstOfTwoSectionsOfOneName", "[S]\nK=1\n[S]\nK=2\n", "S", "K", QStringLiteral("1")}),
    [](const testing::TestParamInfo<ReadCase>& row) { return row.param.name; });

class IniValueRoundTripTest : public testing::TestWithParam<QString> {};

// A recent file whose path begins or ends with a blank, or stands in quotes, must come back as the same file.
TEST_P(IniValueRoundTripTest, ReadsBackAsWritten)
{
    // The value passes through the text and a second object, so the quotes added on the way out
    // must match those dropped on the way in. A path with a leading blank is written as File1="
    // /a.syx" and comes back without the quotes.
    IniFile profile;
    profile.SetValue(QStringLiteral("Recent File List"), QStringLiteral("File1"), GetParam());
    const IniFile again = IniFile::FromText(profile.ToText());
    EXPECT_EQ(again.Value(QStringLiteral("Recent File List"), QStringLiteral("File1")), GetParam());
}

// The edge cases are the short ones. Two double quotes are written as four, and reading drops one
// pair. A lone double quote is both first and last character, yet must not count as a pair. A
// single blank would be trimmed to nothing if it were written bare.
INSTANTIATE_TEST_SUITE_P(Values, IniValueRoundTripTest,
                         testing::Values(QStringLiteral("/a b.syx"), QStringLiteral(" /a.syx"),
                                         QStringLiteral("/a.syx "), QStringLiteral("\t/a.syx\t"),
                                         QStringLiteral("\"/a.syx\""), QStringLiteral("'/a.syx'"),
                                         QStringLiteral("\"\""), QStringLiteral("\""), QStringLiteral(" "),
                                         QStringLiteral(""), QStringLiteral("\" /a.syx \"")));

TEST(IniFileTest, RemoveKeyKeepsTheRest)
{
    IniFile profile = IniFile::FromText(QStringLiteral("[R]\nFile1=a\nFile2=b\n[S]\nFile2=c\n"));
    // Section and key are given in another case than in the text and must still match. The File2
    // of section S shows that the removal stays within the named section.
    profile.RemoveKey(QStringLiteral("r"), QStringLiteral("FILE2"));
    EXPECT_EQ(profile.ToText(), QStringLiteral("[R]\nFile1=a\n[S]\nFile2=c\n"));
}

// Gives a marker when the file cannot be opened, so the caller's comparison fails visibly and an
// unreadable file is not mistaken for an empty one. The file is opened without text translation,
// so line ends are compared as they lie on the disk.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(IniFileTest, WrittenFileHoldsExactlyTheText)
{
    QtTempFolder dir;
    const QString path = dir.FilePath(QStringLiteral("sub/orvo.INI"));  // the folder is made when missing
    IniFile profile;
    profile.SetValue(QStringLiteral("Settings"), QStringLiteral("WindowPos"),
                     QStringLiteral("0,1,-1,-1,-1,-1,1,2,3,4"));
    ASSERT_TRUE(WriteIniFile(path, profile));
    EXPECT_EQ(ReadBytes(path), QByteArray("[Settings]\nWindowPos=0,1,-1,-1,-1,-1,1,2,3,4\n"));
    const std::optional<IniFile> again = ReadIniFile(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Value(QStringLiteral("settings"), QStringLiteral("windowpos")),
              QStringLiteral("0,1,-1,-1,-1,-1,1,2,3,4"));
}

// A program's first start finds no profile, so a missing file counts as an empty one and not as a
// failure.
TEST(IniFileTest, MissingFileReadsAsEmpty)
{
    QtTempFolder dir;
    const std::optional<IniFile> profile = ReadIniFile(dir.FilePath(QStringLiteral("none.INI")));
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->ToText().isEmpty());
}

// Returns void because the ASSERT macros leave the function with a plain return. A failure ends
// only this helper; the calling test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A profile is read up to its bound only: a larger file, or an endless device, fails as an unreadable one
// does.
TEST(IniFileTest, ReadsNoMoreThanTheBound)
{
    QtTempFolder dir;
    const QString largest = dir.FilePath(QStringLiteral("largest.INI"));
    const QString larger = dir.FilePath(QStringLiteral("larger.INI"));
    QByteArray text("[S]\nK=v\n");
    // The entry takes 8 bytes and semicolons fill the rest as one long comment line, so this file
    // has exactly kMaxProfileSize bytes and still reads. The other file gets one byte more and
    // must fail.
    text.append(kMaxProfileSize - text.size(), ';');
    WriteBytes(largest, text);
    WriteBytes(larger, text + ';');
    const std::optional<IniFile> profile = ReadIniFile(largest);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Value(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("v"));
    EXPECT_FALSE(ReadIniFile(larger));
#ifndef Q_OS_WIN  // an endless device under a path: Windows has none
    // The device reports a size of 0 but never ends, so a check of the size beforehand would not
    // stop the read; the reading itself has to be bounded.
    EXPECT_FALSE(ReadIniFile(QStringLiteral("/dev/zero")));
#endif
}

TEST(IniFileTest, UnwritableFolderFailsTheWrite)
{
    // On Linux not even root can make a folder under /proc, so the parent folder cannot be created
    // and the write has to report failure.
    EXPECT_FALSE(WriteIniFile(QStringLiteral("/proc/orvo-test/orvo.INI"), IniFile()));
}

// The variable that names the folder of a user's settings, and the folder when it is unset.
#ifdef Q_OS_WIN
constexpr const char* kSettingsVariable = "APPDATA";
// Written with backslashes, as Windows gives such paths; the test converts them to forward slashes
// before it compares.
constexpr const char* kSettingsFolder = "C:\\orvo-config";
constexpr const char* kHomeSettingsFolder = "/AppData/Roaming";
#else
constexpr const char* kSettingsVariable = "XDG_CONFIG_HOME";
constexpr const char* kSettingsFolder = "/tmp/orvo-config";
constexpr const char* kHomeSettingsFolder = "/.config";
#endif

// Saves the settings variable before a test and puts it back afterwards. The environment belongs
// to the whole process, so a value left behind would redirect later tests.
class ProfilePathTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The pointer may become invalid once the variable is changed, so the text is copied
        // before the test touches it.
        const char* saved = std::getenv(kSettingsVariable);
        if (saved != nullptr) m_saved = saved;
    }
    void TearDown() override
    {
        if (m_saved) {
            qputenv(kSettingsVariable, m_saved->c_str());
        } else {
            qunsetenv(kSettingsVariable);
        }
    }
    // Empty when the variable was not set. TearDown then removes it again, since a variable set to
    // an empty string is not the same as an unset one.
    std::optional<std::string> m_saved;
};

TEST_F(ProfilePathTest, LiesInTheSettingsFolder)
{
    // With the variable set, the name orvo gives /tmp/orvo-config/orvo.INI outside Windows. Once
    // it is unset, the path must move under the home folder, so the variable is looked up at each
    // call and not remembered from the first.
    qputenv(kSettingsVariable, kSettingsFolder);
    EXPECT_EQ(DefaultProfilePath(QStringLiteral("orvo")),
              QDir::fromNativeSeparators(QString::fromLatin1(kSettingsFolder)) + QStringLiteral("/orvo.INI"));
    qunsetenv(kSettingsVariable);
    EXPECT_EQ(DefaultProfilePath(QStringLiteral("orvo")),
              QDir::homePath() + QString::fromLatin1(kHomeSettingsFolder) + QStringLiteral("/orvo.INI"));
}

}  // namespace

}  // namespace orvo
