// Tests of the tool's failures: usage errors, unreadable and foreign files, failed writes; nothing is
// written.
#include "dump_json.h"
#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

// Files every case finds in its folder; "{name}" in an argument stands for the file's path.
struct Files {
    // Declared before the maps so that it is there first and goes last. Each case makes its own
    // Files, so a command that damages a file in one case cannot upset the next.
    TempFolder folder;
    // Holds more tokens than contents does: {missing}, {out}, {folder} and {dotdump} have a path
    // but no entry of their own among the files made here.
    std::map<std::string, std::string> paths;
    // The bytes each file must still hold after the command has run. There is one entry for each
    // name made in the folder, links included, ten in all; the test compares that number with the
    // folder's own listing, so a file added here without an entry fails every case.
    std::map<std::string, Bytes> contents;

    // {dump} has to be added before the links, since AddLink looks up its path and bytes with
    // at(), which throws when the token is not there yet.
    Files()
    {
        DumpImage image;
        SetProgram(image, 1, {.chain = 3, .name = "FIRST"});
        Add("{dump}", "dump.syx", DumpFileBytes(image, "x"));
        Add("{dest}", "dest.syx", DumpFileBytes(DumpImage{}));
        // One byte under the 29198 of a whole dump: the start is sound and the end byte is gone.
        Bytes shortDump = DumpFileBytes(image);
        shortDump.pop_back();
        Add("{short}", "short.syx", shortDump);
        // One byte over, and the extra byte is another F7, so the file still ends as a dump does.
        // A reader that looked at the first and last bytes alone would take it.
        Add("{long}", "long.syx", [&] {
            Bytes b = DumpFileBytes(image);
            b.push_back(0xF7);
            return b;
        }());
        // Exactly the size of a dump, so the length cannot be the reason to refuse it: the start
        // byte F0 is nowhere in it.
        Add("{nof0}", "nof0.syx", Bytes(29198, 0x01));
        // The largest file that could hold a dump, but with no F0 in reach of the leading area.
        Add("{zeros}", "zeros.syx", Bytes(4097 + 29198, 0x00));
        // Both links lead to {dump}, one by a path of its own and one as a second name of the same
        // file, for the cases where the output is the input under another name.
        AddLink("{link}", "link.syx", false);
        AddLink("{hardlink}", "hardlink.syx", true);
        // The same file as {dump} with a path that differs as text, so comparing the two strings
        // would not find them equal. It gets no entry in contents, as it adds no name to the
        // folder and would upset the count.
        paths["{dotdump}"] = folder.Path() + "/./dump.syx";
        const std::string cut = "{\n  \"format\": \"orvo-tool dump\",\n  \"version\": 1,";
        Add("{cutjson}", "cut.json", Bytes(cut.begin(), cut.end()));
        // A whole export, so that an import of it gets past the parsing and fails at the write,
        // which is what its case is about.
        const std::string json = DumpToJson(image, 0);
        Add("{json}", "dump.json", Bytes(json.begin(), json.end()));
        // Neither {missing} nor {out} is created here, and the test checks that neither exists
        // afterwards.
        paths["{missing}"] = folder.File("missing.syx");
        paths["{out}"] = folder.File("out.syx");
        paths["{folder}"] = folder.Path();
    }

    // Records the path and the bytes and writes the file in one step, which keeps contents in line
    // with what the folder holds. Each call needs a new token and a new file name.
    void Add(const std::string& token, const std::string& name, const Bytes& bytes)
    {
        paths[token] = folder.File(name);
        contents[token] = bytes;
        WriteBytes(paths[token], bytes);
    }

    // Another name of {dump}: a symbolic or a hard link.
    void AddLink(const std::string& token, const std::string& name, bool hard)
    {
        paths[token] = folder.File(name);
        // Read through the link, the file gives the bytes of {dump}, so the comparison after the
        // run also notices a link that was replaced by something else.
        contents[token] = contents.at("{dump}");
        // The reference stays good although paths may grow: inserting into a std::map moves none
        // of its elements.
        const std::string& dump = paths.at("{dump}");
        const int made =
            hard ? link(dump.c_str(), paths[token].c_str()) : symlink(dump.c_str(), paths[token].c_str());
        // A constructor can use EXPECT but not ASSERT, which returns from the function. A link
        // that could not be made is reported here and the case goes on.
        EXPECT_EQ(made, 0) << name;
    }

    // Replaces an argument only when the whole of it is a known token. Options, numbers, device
    // paths and unknown tokens such as "{fifo}" pass through as they are.
    std::vector<std::string> Expand(const std::vector<std::string>& args) const
    {
        std::vector<std::string> expanded;
        for (const std::string& arg : args)
            expanded.push_back(paths.contains(arg) ? paths.at(arg) : arg);
        return expanded;
    }
};

// One failing command line and what must be seen of it. The empty or filled named field also
// decides whether the test looks for the usage hint.
struct ErrorCase {
    std::vector<std::string> args;
    // 2 for a usage error. A file that cannot be read gives 1 from most commands but 2 from diff,
    // find and dups; find and dups answer 1 when they find nothing. So 2 alone does not tell a
    // usage error.
    int status;
    std::string message;  // a part of the one line on stderr
    std::string named;    // the file the message names, "" for usage errors
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase. Without it a failed case would show the raw bytes of the struct instead of its
// command line.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    for (const std::string& a : c.args)
        *os << a << ' ';
}

// The cases come from the suites Usage, Files, SameFile and Writes, whose names stand in front of
// this one in the test names. The plain tests of the same name further down use no parameter and
// not this class.
class ToolErrors : public testing::TestWithParam<ErrorCase> {};

// Runs the command once in a fresh folder, then looks at its answer and at the folder. The checks
// are EXPECTs, so one that fails does not hide the others.
TEST_P(ToolErrors, ExitWithTheirStatusAndOneLineAndWriteNothing)
{
    const ErrorCase& c = GetParam();
    // Const, hence at() instead of [] in the lookups below: a mistyped token throws instead of
    // adding an empty path.
    const Files files;
    const ToolRun run = RunToolWith(files.Expand(c.args));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Exactly one newline, and the next check puts it at the end: together they mean one complete
    // line with nothing after it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n"));
    if (!c.named.empty()) {
        // Expand turns a token into its path and leaves a literal such as /dev/zero alone, so both
        // kinds of named file are looked up in the same way.
        EXPECT_NE(run.err.find(files.Expand({c.named})[0]), std::string::npos) << run.err;
    }
    // Status 2 without a named file is a usage error. The cases of diff, find and dups with an
    // unreadable file have status 2 as well, but they name the file and are not held to the hint.
    if (c.status == 2 && c.named.empty()) {
        // The closing quote is part of the text, so this matches the end of both 'orvo-tool
        // --help' and 'orvo-tool print --help'.
        EXPECT_NE(run.err.find("--help'"), std::string::npos) << run.err;
    }
    // Inputs and destinations alike, and the links through their targets: a command that fails
    // late must not have touched any of them.
    for (const auto& [token, bytes] : files.contents)
        EXPECT_EQ(ReadBytes(files.paths.at(token)), bytes) << token;
    EXPECT_FALSE(FileExists(files.paths.at("{out}")));
    // {missing} is also the DEST of a copy, which must not be created on the way to the error.
    EXPECT_FALSE(FileExists(files.paths.at("{missing}")));
    EXPECT_EQ(files.folder.Names().size(), files.contents.size());  // no temporary file left behind
}

// Expected for a file that is no dump for whatever reason: too short, too long, or of the right
// size without F0. It therefore says less than the name of the constant suggests.
constexpr char kWrongSize[] = "Formato del file selezionato non compatibile";
constexpr char kUnwritable[] = "/proc/orvo-tool-test/out.syx";  // /proc takes no new files, even from root
constexpr char kFull[] =
    "/dev/full";  // a device: no dump is written to one, nor text (no terminal, not null)

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Usage, ToolErrors,
    testing::Values(
        ErrorCase{{},                                           2, "missing command",                ""},
        ErrorCase{{"frobnicate", "{dump}"},                     2, "unknown command 'frobnicate'",   ""},
        ErrorCase{{"info"},                                     2, "info: expected FILE",            ""},
        ErrorCase{{"info", "{dump}", "extra"},                  2, "info: expected FILE",            ""},
        ErrorCase{{"print", "{dump}", "0"},                     2, "'0' is not one of 1 to 100",     ""},
        ErrorCase{{"print", "{dump}", "101"},                   2, "'101' is not one of 1 to 100",   ""},
        ErrorCase{{"print", "{dump}", "1", "x7"},               2, "'x7' is not one of 1 to 100",    ""},
        ErrorCase{{"print", "{dump}", "-3"},                    2, "'-3' is not one of 1 to 100",    ""},
        ErrorCase{{"print", "{dump}", "9", "3"},                2, "FROM 9 is above TO 3",           ""},
        ErrorCase{{"print", "{missing}", "9", "3"},             2, "FROM 9 is above TO 3",           ""},
        ErrorCase{{"print", "{dump}", "1", "2", "3"},           2, "print: expected FILE [FROM [TO]]", ""},
        ErrorCase{{"hexdump", "{dump}", "-o"},                  2, "hexdump: option '-o' needs OUT", ""},
        ErrorCase{{"hexdump", "{dump}", "{dest}"},              2, "hexdump: expected [-o OUT] FILE", ""},
        ErrorCase{{"hexdump", "-o", "{out}", "-o", "{out}", "{dump}"}, 2, "option '-o' given twice",     ""},
        ErrorCase{{"hexdump", "-ox", "-o", "{out}", "{dump}"},  2, "option '-o' given twice",        ""},
        ErrorCase{{"info", "-ox", "{dump}"},                    2, "info: unknown option '-ox'",     ""},
        ErrorCase{{"info", "--strict", "{dump}"},               2, "info: unknown option '--strict'", ""},
        ErrorCase{{"export", "--force", "{dump}"},              2, "export: unknown option '--force'", ""},
        ErrorCase{{"info", "-x", "{dump}"},                     2, "info: unknown option '-x'",      ""},
        // After "--" every word is an operand, "-o" too.
        ErrorCase{{"export", "--", "-o", "{out}", "{dump}"},    2, "export: expected [-o OUT] FILE", ""},
        ErrorCase{{"resave", "{dump}"},                         2, "resave: expected [--ignore-lock] [--force] FILE OUT", ""},
        ErrorCase{{"resave", "{dump}", "{out}", "extra"},       2, "resave: expected [--ignore-lock] [--force] FILE OUT", ""},
        ErrorCase{{"copy", "{dump}", "1", "{out}"},             2, "copy: expected [--ignore-lock] SRC N DEST M",    ""},
        ErrorCase{{"copy", "{dump}", "1", "{dest}", "2", "x"},  2, "copy: expected [--ignore-lock] SRC N DEST M",    ""},
        ErrorCase{{"copy", "{dump}", "0", "{dest}", "1"},       2, "'0' is not one of 1 to 100",     ""},
        ErrorCase{{"copy", "{dump}", "1", "{dest}", "1000"},    2, "'1000' is not one of 1 to 100",  ""},
        ErrorCase{{"demo"},                                     2, "demo: expected [--force] OUT", ""},
        ErrorCase{{"demo", "{out}", "extra"},                   2, "demo: expected [--force] OUT", ""},
        ErrorCase{{"export", "{dump}", "-o"},                   2, "export: option '-o' needs OUT",  ""},
        ErrorCase{{"export", "{dump}", "{dest}"},               2, "export: expected [-o OUT] FILE", ""},
        ErrorCase{{"import", "{cutjson}"},                      2, "import: expected [--strict] [--force] JSON OUT", ""},
        ErrorCase{{"import", "{cutjson}", "{out}", "extra"},    2, "import: expected [--strict] [--force] JSON OUT", ""},
        ErrorCase{{"diff", "{dump}"},                           2, "diff: expected [--programs] A B", ""},
        ErrorCase{{"diff", "{dump}", "{dest}", "{short}"},      2, "diff: expected [--programs] A B", ""},
        ErrorCase{{"check"},                                    2, "check: expected PATH...",        ""},
        ErrorCase{{"find", "{dump}"},                           2, "find: expected PATTERN PATH...", ""},
        ErrorCase{{"dups"},                                     2, "dups: expected [--names] PATH...", ""}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, ToolErrors,
    testing::Values(
        ErrorCase{{"info", "{missing}"},                        1, "No such file or directory",  "{missing}"},
        ErrorCase{{"info", "{folder}"},                         1, "cannot read",                "{folder}"},
        ErrorCase{{"info", "{short}"},                          1, kWrongSize,                   "{short}"},
        ErrorCase{{"print", "{long}", "1", "5"},                1, kWrongSize,                   "{long}"},
        ErrorCase{{"hexdump", "{nof0}", "-o", "{out}"},         1, kWrongSize,                   "{nof0}"},
        ErrorCase{{"resave", "{short}", "{out}"},               1, kWrongSize,                   "{short}"},
        ErrorCase{{"resave", "{missing}", "{out}"},             1, "No such file or directory",  "{missing}"},
        ErrorCase{{"copy", "{missing}", "1", "{dest}", "2"},    1, "No such file or directory",  "{missing}"},
        ErrorCase{{"copy", "{dump}", "1", "{short}", "2"},      1, kWrongSize,                   "{short}"},
        ErrorCase{{"copy", "{dump}", "1", "{missing}", "2"},    1, "No such file or directory",  "{missing}"},
        ErrorCase{{"export", "{short}", "-o", "{out}"},         1, kWrongSize,                   "{short}"},
        ErrorCase{{"import", "{missing}", "{out}"},             1, "No such file or directory",  "{missing}"},
        ErrorCase{{"import", "{folder}", "{out}"},              1, "cannot read",                "{folder}"},
        ErrorCase{{"import", "{cutjson}", "{out}"},             1, "line 3, column 16: the text ends where", "{cutjson}"},
        ErrorCase{{"import", "{dump}", "{out}"},                1, "line 1, column 1: unexpected 'x' where a value should be", "{dump}"},
        ErrorCase{{"diff", "{dump}", "{missing}"},              2, "No such file or directory",  "{missing}"},
        ErrorCase{{"diff", "{short}", "{dump}"},                2, kWrongSize,                   "{short}"},
        ErrorCase{{"find", "*", "{missing}"},                   2, "No such file or directory",  "{missing}"},
        ErrorCase{{"find", "*", "{short}"},                     2, kWrongSize,                   "{short}"},
        ErrorCase{{"dups", "{long}"},                           2, kWrongSize,                   "{long}"},
        ErrorCase{{"info", "{zeros}"},                          1, kWrongSize,                   "{zeros}"},
        // Endless devices are read no further than the largest dump file and one byte.
        ErrorCase{{"info", "/dev/zero"},                        1, kWrongSize,                   "/dev/zero"},
        ErrorCase{{"print", "/dev/urandom"},                    1, kWrongSize,                   "/dev/urandom"},
        // DEST is read and rewritten: a stream cannot be.
        ErrorCase{{"copy", "{dump}", "1", "/dev/zero", "2"},    1, "not a regular file",         "/dev/zero"}));
// clang-format on

constexpr char kSameFile[] = "input file is output file";

// The output would destroy the input before it is read whole: refused, however the file is named.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    SameFile, ToolErrors,
    testing::Values(
        ErrorCase{{"hexdump", "{dump}", "-o", "{dump}"},        1, kSameFile,                    "{dump}"},
        ErrorCase{{"hexdump", "{dump}", "-o", "{link}"},        1, kSameFile,                    "{link}"},
        ErrorCase{{"hexdump", "-o", "{hardlink}", "{dump}"},    1, kSameFile,                    "{hardlink}"},
        ErrorCase{{"hexdump", "{dump}", "-o", "{dotdump}"},     1, kSameFile,                    "{dotdump}"},
        ErrorCase{{"export", "{dump}", "-o", "{dump}"},         1, kSameFile,                    "{dump}"},
        ErrorCase{{"export", "{link}", "-o", "{dump}"},         1, kSameFile,                    "{dump}"},
        ErrorCase{{"import", "{cutjson}", "{cutjson}"},         1, kSameFile,                    "{cutjson}"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Writes, ToolErrors,
    testing::Values(
        ErrorCase{{"resave", "{dump}", kUnwritable},            1, "cannot write",               kUnwritable},
        ErrorCase{{"resave", "{dump}", kFull},                  1, "cannot write: not a regular file", kFull},
        ErrorCase{{"hexdump", "{dump}", "-o", kFull},           1, "cannot write: not a regular file, pipe", kFull},
        ErrorCase{{"hexdump", "{dump}", "-o", kUnwritable},     1, "cannot write",               kUnwritable},
        ErrorCase{{"demo", kFull},                              1, "cannot write: not a regular file", kFull},
        ErrorCase{{"demo", kUnwritable},                        1, "cannot write",               kUnwritable},
        ErrorCase{{"export", "{dump}", "-o", kFull},            1, "cannot write: not a regular file, pipe", kFull},
        ErrorCase{{"import", "{json}", kFull},                  1, "cannot write: not a regular file", kFull}));
// clang-format on

struct FileNameCase {
    // Shown through PrintTo when a case fails. The suite is instantiated without a name function,
    // so the tests themselves are numbered, not named after it.
    const char* label;
    // Where a hex digit follows a \x escape, the literal is split in two, as in "\xA6" "b.syx": a
    // hex escape takes in as many hex digits as follow, so the b would become part of it.
    std::string name;   // of a missing file
    std::string shown;  // in the message
};

void PrintTo(const FileNameCase& c, std::ostream* os)
{
    *os << c.label;
}

// Each case gives a name as raw bytes and the text the error message must show for it.
class ShownNames : public testing::TestWithParam<FileNameCase> {};

// A name cannot steer the terminal: its control characters are replaced, as those of dump names are, and
// its undecodable bytes and format controls are shown as escapes.
TEST_P(ShownNames, AreShownHarmlessAndUnmistakable)
{
    // The file is never created. It is the failure to open it that makes the tool write the name
    // out.
    const TempFolder folder;
    const ToolRun run = RunToolWith({"info", folder.File(GetParam().name)});
    EXPECT_EQ(run.status, 1);
    // The whole line is compared, so neither a raw byte left beside its replacement nor a second
    // line can slip through. The path of the folder itself is expected unchanged.
    EXPECT_EQ(run.err,
              "orvo-tool: " + folder.File(GetParam().shown) + ": cannot read: No such file or directory\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, ShownNames,
    testing::Values(
        FileNameCase{"Escape",          "a\x1b[2Jb.syx",    "a\uFFFD[2Jb.syx"},
        FileNameCase{"NewLineAndTab",   "two\nlines\t.syx", "two\uFFFDlines\uFFFD.syx"},
        FileNameCase{"Delete",          "del\x7F.syx",      "del\uFFFD.syx"},
        FileNameCase{"ControlInUtf8",   "csi\xC2\x9B.syx",  "csi\uFFFD.syx"},
        FileNameCase{"Utf8Kept",        "caf\xC3\xA9.syx",  "caf\xC3\xA9.syx"},
        FileNameCase{"LastC1Control",   "c\xC2\x9F.syx",    "c\uFFFD.syx"},
        FileNameCase{"FirstC1Control",  "c\xC2\x80.syx",    "c\uFFFD.syx"},
        FileNameCase{"NoBreakSpaceKept", "c\xC2\xA0.syx",  "c\xC2\xA0.syx"},
        FileNameCase{"LastOfThreeBytes", "c\xEF\xBF\xBF.syx", "c\xEF\xBF\xBF.syx"},
        // Beyond U+FFFF: written back in its four bytes, as it came.
        FileNameCase{"FourByteForm",    "c\xF0\x9F\x98\x80.syx", "c\xF0\x9F\x98\x80.syx"},
        // A byte that begins no UTF-8 character is shown as its escape, so a damaged name does not pass
        // for another real one; the bytes around it keep their characters.
        FileNameCase{"Latin1Name",      "caf\xE9\x9B.syx",  "caf\\xE9\\x9B.syx"},
        FileNameCase{"Utf16ByteOrder",  "\xFF\xFE.syx",      "\\xFF\\xFE.syx"},
        FileNameCase{"UndecodableAmidUtf8", "\xC3\xA9\x80\xC3\xA9.syx", "\xC3\xA9\\x80\xC3\xA9.syx"},
        FileNameCase{"CutSequence",     "c\xE2\x80.syx",    "c\\xE2\\x80.syx"},
        FileNameCase{"Overlong",        "c\xC0\xAF.syx",    "c\\xC0\\xAF.syx"},
        FileNameCase{"Surrogate",       "c\xED\xA0\x80.syx", "c\\xED\\xA0\\x80.syx"},
        // Format controls could reorder or hide what the terminal shows: each is shown as its escape.
        FileNameCase{"RightToLeftOverride", "a\xE2\x80\xAEtxt.syx", "a\\u202Etxt.syx"},
        FileNameCase{"LeftToRightIsolate",  "a\xE2\x81\xA6" "b.syx",   "a\\u2066b.syx"},
        FileNameCase{"PopDirectionalIsolate", "a\xE2\x81\xA9" "b.syx", "a\\u2069b.syx"},
        FileNameCase{"ZeroWidthSpace",  "a\xE2\x80\x8B" "b.syx",   "a\\u200Bb.syx"},
        FileNameCase{"ByteOrderMark",   "\xEF\xBB\xBF" "a.syx",    "\\uFEFFa.syx"},
        FileNameCase{"SoftHyphen",      "a\xC2\xAD" "b.syx",       "a\\u00ADb.syx"},
        FileNameCase{"LanguageTag",     "a\xF3\xA0\x80\x81.syx", "a\\U000E0001.syx"},
        FileNameCase{"JoinerBesideMarks", "a\xE2\x80\x8D\xE2\x80\x8E.syx", "a\\u200D\\u200E.syx"}));
// clang-format on

TEST(ShownNames, UnknownCommandIsShownHarmless)
{
    // The literal is split because f is a hex digit and would otherwise be read as part of the
    // escape. The command word takes another way into the message than a file name does, so it is
    // tested apart.
    const ToolRun run = RunToolWith({"in\x1b"
                                     "fo",
                                     "x"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("unknown command 'in\uFFFDfo'"), std::string::npos) << run.err;
    // The replacement character being there does not prove that the escape byte is gone from the
    // rest of the line, hence the second look.
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
}

// A command that is given a fifo as its output or, for copy, as its DEST.
struct FifoTargetCase {
    const char* label;
    std::vector<std::string> args;  // "{fifo}" for the fifo
    // Must follow the path of the fifo and ": " directly, so it is the beginning of the reason and
    // not just any part of the line.
    std::string message;
};

void PrintTo(const FifoTargetCase& c, std::ostream* os)
{
    *os << c.label;
}

// Kept apart from ToolErrors because the fifo is one more name in the folder, which the count of
// files there would take for a leftover, and because these runs need a time limit.
class FifoTarget : public testing::TestWithParam<FifoTargetCase> {};

// Nobody reads the fifo: the command must fail at once instead of waiting for a reader.
TEST_P(FifoTarget, FailsAtOnce)
{
    const Files files;
    const std::string fifo = files.folder.File("fifo");
    // An ASSERT, since without the fifo the commands would meet a path that does not exist, and
    // the case would test something else.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> args = files.Expand(GetParam().args);
    // Expand does not know "{fifo}" and has left it in place. std::replace wants the old and the
    // new value in the same type, hence the explicit std::string.
    std::replace(args.begin(), args.end(), std::string("{fifo}"), fifo);
    // Opening a fifo for writing blocks until a reader opens it, and opening it for reading blocks
    // until a writer does, so a command that opens it plainly would hang here for good.
    alarm(20);  // a command that waits ends the test program
    const ToolRun run = RunToolWith(args);
    // Cancels the alarm, which would otherwise go off during a later test.
    alarm(0);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(fifo + ": " + GetParam().message), std::string::npos) << run.err;
}

// Two kinds of refusal. Resave and copy want a regular file and say so. The -o of hexdump and
// export accepts a pipe as well, so there the error is that of the open: a non-blocking open for
// writing without a reader fails with ENXIO, whose text begins "No such device".
INSTANTIATE_TEST_SUITE_P(
    Commands, FifoTarget,
    testing::Values(
        FifoTargetCase{"Resave", {"resave", "{dump}", "{fifo}"}, "cannot write: not a regular file"},
        FifoTargetCase{"HexdumpOut", {"hexdump", "{dump}", "-o", "{fifo}"}, "cannot write: No such device"},
        FifoTargetCase{"ExportOut", {"export", "{dump}", "-o", "{fifo}"}, "cannot write: No such device"},
        FifoTargetCase{"CopyDest", {"copy", "{dump}", "1", "{fifo}", "2"}, "not a regular file"}));

// The hint names the command whose usage helps; the whole line is compared.
TEST(ToolErrors, UsageHintNamesItsCommand)
{
    // dump.syx need not exist: the program number is refused before the file matters.
    const ToolRun print = RunToolWith({"print", "dump.syx", "0"});
    EXPECT_EQ(print.err,
              "orvo-tool: print: program number '0' is not one of 1 to 100; try 'orvo-tool print --help'\n");
    // No known command, so the hint falls back on the help of the whole tool.
    const ToolRun none = RunToolWith({"frobnicate"});
    EXPECT_EQ(none.err, "orvo-tool: unknown command 'frobnicate'; try 'orvo-tool --help'\n");
}

// A usage error comes before any file is read: a missing file is not even looked at.
TEST(ToolErrors, ReportUsageBeforeReadingFiles)
{
    // 101 is one past the last program, and neither path exists. If SRC were opened first, the
    // answer would be status 1 and a message with its path, and both checks below would fail.
    const ToolRun run = RunToolWith({"copy", "/nonexistent/src.syx", "101", "/nonexistent/dest.syx", "1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.find("nonexistent"), std::string::npos) << run.err;
}

struct HelpCase {
    // Some cases put --help after an operand, or where operands are still missing, as in "find x
    // --help": help is given all the same, with status 0, and dump.syx is not needed.
    std::vector<std::string> args;
    std::vector<std::string> commands;  // whose lines are shown, in order
};

class ToolHelp : public testing::TestWithParam<HelpCase> {};

// Cuts the help into lines, takes the command word from each and compares the list, so a command
// that is added, dropped or moved in the help must be changed in the first case too.
TEST_P(ToolHelp, ShowsOneLinePerCommandOnStdout)
{
    const ToolRun run = RunToolWith(GetParam().args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The help begins with its "Usage:" line, as a command-line user looks for; one command's help is
    // that line.
    ASSERT_TRUE(run.out.starts_with("Usage: orvo-tool ")) << run.out;
    // The help of the whole tool has its commands on the lines after the "Usage:" line, while that
    // of one command has it on the "Usage:" line itself.
    const bool wholeTool = GetParam().args == std::vector<std::string>{"--help"};
    std::vector<std::string> shown;
    // 7 is the length of "Usage: ", so for one command the first piece starts at "orvo-tool" just
    // as the later lines of the whole help do. The loop ends when the last newline is the last
    // character of the text.
    for (std::size_t at = wholeTool ? run.out.find('\n') + 1 : 7; at < run.out.size();) {
        const std::size_t end = run.out.find('\n', at);
        // Must stop the test: with npos the step to end + 1 would wrap to 0 and the loop would
        // begin again from the top.
        ASSERT_NE(end, std::string::npos);
        const std::string line = run.out.substr(at, end - at);
        ASSERT_TRUE(line.starts_with("orvo-tool ")) << line;
        // "orvo-tool " is 10 characters. In a line that begins "orvo-tool info " the next space is
        // at 14, and 14 - 10 gives the four letters of "info". If no space follows, the count is
        // huge and substr stops at the end of the line.
        shown.push_back(line.substr(10, line.find(' ', 10) - 10));
        at = end + 1;
    }
    EXPECT_EQ(shown, GetParam().commands);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Help, ToolHelp,
    testing::Values(HelpCase{{"--help"}, {"info", "print", "hexdump", "resave", "copy", "demo", "export", "import", "diff",
                                          "check", "find", "dups"}},
                    HelpCase{{"info", "--help"}, {"info"}},
                    HelpCase{{"print", "dump.syx", "--help"}, {"print"}},
                    HelpCase{{"hexdump", "--help"},         {"hexdump"}},
                    HelpCase{{"resave", "--help"},          {"resave"}},
                    HelpCase{{"copy", "--help"},            {"copy"}},
                    HelpCase{{"demo", "--help"},            {"demo"}},
                    HelpCase{{"import", "--help"},          {"import"}},
                    HelpCase{{"diff", "--help"},            {"diff"}},
                    HelpCase{{"check", "--help"},           {"check"}},
                    HelpCase{{"find", "x", "--help"},       {"find"}},
                    HelpCase{{"dups", "--help"},            {"dups"}}));
// clang-format on

}  // namespace

}  // namespace orvo
