// Fuzz target: orvo-tool's command line, run whole on random arguments in a folder of its own. Every run ends
// with status 0, 1 or 2; a failure says why and leaves the folder as it was, while a success or an answer
// (no match, a difference, an error found) writes only what informs on the error stream; a program number
// is taken exactly when it is one of 1 to 100 in decimal digits.
#include "demo_dump.h"
#include "dump_file.h"
#include "fuzz_target.h"
#include "tool_args.h"
#include "tool_dispatch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

namespace fs = std::filesystem;

// The files a run finds: a dump and a file too short to be one.
constexpr char kDumpName[] = "d";
constexpr char kOtherName[] = "e";

// A temporary folder that is the working folder of every run, removed when the program ends. Arguments that
// could name a place outside it are never run (see IsConfined), so nothing is written elsewhere. The folder
// is the working folder from the first run on: paths given to the fuzzer must be absolute.
class Sandbox {
public:
    Sandbox()
    {
        std::string path = (fs::temp_directory_path() / "orvo-fuzz-tool-XXXXXX").string();
        Require(mkdtemp(path.data()) != nullptr, "the sandbox folder can be made");
        m_path = path;
        fs::current_path(m_path);
        m_dump = EncodeDump(MakeDemoDump(), 0);
    }
    ~Sandbox() { fs::remove_all(m_path); }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    static Sandbox& Instance()
    {
        static Sandbox sandbox;
        return sandbox;
    }

    // Empties the folder and puts the two files of a run into it.
    void Reset() const
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(m_path))
            fs::remove_all(entry.path());
        WriteFile(kDumpName, std::string(m_dump.begin(), m_dump.end()));
        WriteFile(kOtherName, "F0");
    }

    // Every name in the folder with its content.
    std::map<std::string, std::string> Contents() const
    {
        std::map<std::string, std::string> contents;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_path)) {
            std::ifstream in(entry.path(), std::ios::binary);
            contents[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return contents;
    }

private:
    static void WriteFile(const char* name, const std::string& bytes)
    {
        std::ofstream(name, std::ios::binary) << bytes;
    }

    fs::path m_path;
    std::vector<Byte> m_dump;
};

// Only plain names stay in the working folder: no slash, and not the folder itself or its parent.
// "-" stands for standard input, which a fuzz run must not wait on.
bool IsConfined(const std::string& argument)
{
    return argument.find('/') == std::string::npos && argument != "." && argument != ".." && argument != "-";
}

// An argument that spells the mark of an informing line (": warning: ", ": note: ") is not run either: its
// echo in a failure's message could not be told from such a line.
bool SpellsNoInformingMark(const std::string& argument)
{
    return argument.find("warning:") == std::string::npos && argument.find("note:") == std::string::npos;
}

std::vector<std::string> ArgumentsOf(InputReader& reader)
{
    std::vector<std::string> args;
    while (!reader.AtEnd())
        args.push_back(reader.TakeText());
    return args;
}

void CheckProgramNumber(const std::string& text)
{
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    const std::size_t significant = text.find_first_not_of('0');
    const bool small = digits && significant != std::string::npos && text.size() - significant <= 3;
    const int value = small ? std::stoi(text.substr(significant)) : 0;
    const std::optional<int> parsed = ParseProgramNumber(text);
    Require(parsed.has_value() == (value >= 1 && value <= 100),
            "a program number is one of 1 to 100 in digits");
    if (parsed) Require(*parsed == value, "a program number has the value of its digits");
}

// The commands whose status 1 is an answer, not a failure: an error found, no match, no group, a difference.
bool AnswersWithStatusOne(const std::vector<std::string>& args)
{
    static const std::set<std::string> kAnswering = {"check", "find", "dups", "diff"};
    return !args.empty() && kAnswering.contains(args[0]);
}

// What a run may write on the error stream without failing: check's summary, import's warnings and the
// note of a copy that an unfinished save left. A usage error, which echoes the arguments, is never one.
bool Informs(const std::string& line)
{
    static const std::regex kCheckSummary(
        "orvo-tool: check: [0-9]+ files? checked: [0-9]+ errors? and [0-9]+ notes? in [0-9]+ files?; "
        "[0-9]+ not read");
    if (line.ends_with("--help'")) return false;
    return std::regex_match(line, kCheckSummary) || line.find(": warning: line ") != std::string::npos ||
           line.find(": note: a save that did not finish left the file as it was before in ") !=
               std::string::npos;
}

// A failure says why in a line of its own; a success or an answer only informs.
void CheckErrorStream(const std::vector<std::string>& args, int status, const std::string& err)
{
    Require(err.empty() || err.ends_with("\n"), "the error stream ends its last line");
    const bool failed = status == 2 || (status == 1 && !AnswersWithStatusOne(args));
    bool onlyInforms = true;
    std::istringstream lines(err);
    for (std::string line; onlyInforms && std::getline(lines, line);)
        onlyInforms = Informs(line);
    if (failed)
        Require(!onlyInforms, "a failed run says why");
    else
        Require(onlyInforms, "a run that succeeds or answers writes only what informs");
}

}  // namespace

int FuzzOneInput(std::span<const std::uint8_t> input)
{
    InputReader reader(input);
    const std::vector<std::string> args = ArgumentsOf(reader);
    for (const std::string& arg : args)
        CheckProgramNumber(arg);
    if (!std::all_of(args.begin(), args.end(), IsConfined)) return 0;
    if (!std::all_of(args.begin(), args.end(), SpellsNoInformingMark)) return 0;

    const Sandbox& sandbox = Sandbox::Instance();
    sandbox.Reset();
    const auto before = sandbox.Contents();
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunTool(args, out, err);
    Require(status >= 0 && status <= 2, "the exit status is 0, 1 or 2");
    CheckErrorStream(args, status, err.str());
    if (status != 0) Require(sandbox.Contents() == before, "a failed run writes nothing");
    return 0;
}

}  // namespace orvo
