// Tests of a dump as JSON text: import of the export gives the saved file back, edits of the readable
// fields land as the model stores them, and a broken or out-of-range text is refused with its place.
#include "dump_file.h"
#include "dump_fixtures.h"
#include "dump_json.h"
#include "name_text.h"
#include "program_layout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace orvo {

namespace {

using Json = nlohmann::ordered_json;

// The file a save writes for the dump.
Bytes SavedFile(LoadedDump dump)
{
    // The checksums must be renewed before encoding, because the fixtures may carry stored
    // checksums that do not fit their bytes. The dump comes in by value, so the caller's copy
    // keeps the checksums it had and can still be exported or compared afterwards.
    RenewChecksums(dump.image);
    return EncodeDump(dump.image, dump.leading);
}

// Imports under the default rules and saves the result. A refusal is reported here with the
// importer's own message and gives empty bytes, so the comparison in the calling test fails too.
// EXPECT is used because GoogleTest's ASSERT can only leave a function that returns void.
Bytes ImportedFile(const std::string& text)
{
    const JsonImport imported = DumpFromJson(text);
    EXPECT_TRUE(imported.dump) << imported.error;
    return imported.dump ? SavedFile(*imported.dump) : Bytes{};
}

// The arguments of RandomDump for one round trip. The same seed is meant to give the same dump, so
// a failing case can be rerun from its values alone.
struct RoundTripCase {
    unsigned seed;
    // Program 1 gets this chain byte and each later program the next one. A dump holds 100
    // programs, so the runs that start at 0, 100 and 200 together reach past 255 and leave no
    // chain byte out.
    int firstChain;
    int leading;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter, so it
// has to stay in the namespace of RoundTripCase. Without it a failure would show the raw bytes of
// the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << "chains from " << c.firstChain << ", " << c.leading << " leading bytes";
}

// The fixture holds no state; TEST_P needs a class derived from TestWithParam to get at
// GetParam(). The other empty fixtures below serve the same end with their own case types.
class JsonRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Random names (any byte, zeros and controls too), parameters, slots no chain uses, a dirty data block,
// header bytes, end byte and wrong checksums; the three dumps hold every chain byte 0 to 255.
TEST_P(JsonRoundTrip, ImportOfTheExportGivesTheFileASaveWrites)
{
    const RoundTripCase& c = GetParam();
    const LoadedDump dump = RandomDump(c.seed, c.firstChain, c.leading);
    EXPECT_EQ(ImportedFile(DumpToJson(dump.image, dump.leading)), SavedFile(dump));
}

// The fourth value of interest is the number of leading bytes: none, one, three, and 4097, which
// is far more than the 32 bytes that one line of the data block holds.
INSTANTIATE_TEST_SUITE_P(Dumps, JsonRoundTrip,
                         testing::Values(RoundTripCase{1, 0, 0}, RoundTripCase{2, 100, 3},
                                         RoundTripCase{3, 200, 4097}, RoundTripCase{4, 17, 1}));

// The order of members is part of the format a reader sees, so it is checked on the text and again
// on the parsed tree. The latter works only because Json is ordered_json: nlohmann's plain json
// sorts its members by name and would hide a change of order.
TEST(JsonExport, KeysStandInTheOrderOfTheDump)
{
    // The chains start at 1, so program n has chain n. The two leading bytes make sure that the
    // "leading" list is not empty, which the expected opening of the text relies on.
    const LoadedDump dump = RandomDump(5, 1, 2);
    const std::string text = DumpToJson(dump.image, dump.leading);
    // Indentation and line breaks are lost once the text is parsed, so they are compared on the
    // text itself. The expected piece stops at the quote that opens the first leading line,
    // because the bytes after it are random.
    EXPECT_TRUE(
        text.starts_with("{\n  \"format\": \"orvo-tool dump\",\n  \"version\": 2,\n  \"leading\": [\n    \""))
        << text.substr(0, 80);
    EXPECT_TRUE(text.ends_with("\n}\n"));
    // Collects the member names of one object in the order in which they stand, ready to be
    // compared with a literal list.
    const auto keys = [](const Json& object) {
        std::vector<std::string> names;
        for (const auto& member : object.items())
            names.push_back(member.key());
        return names;
    };
    const Json json = Json::parse(text);
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keys(json), (Keys{"format", "version", "leading", "header", "data", "data_checksum", "programs",
                                "program_checksum", "end"}));
    const Json& program = json["programs"][0];
    EXPECT_EQ(keys(program), (Keys{"number", "name", "chain", "volume", "threshold", "blocks", "raw"}));
    EXPECT_EQ(keys(program["blocks"][0]),
              (Keys{"block", "type", "variant", "variant_name", "on", "parameters"}));
    EXPECT_EQ(keys(program["blocks"][0]["parameters"][0]), (Keys{"number", "name", "text", "raw"}));
    EXPECT_EQ(json["programs"][20]["blocks"], Json::array());  // chain 21 has no blocks
    // Each line has 64 hex digits, which is 32 bytes, and 256 such lines make up the 8192 bytes of
    // the data block.
    EXPECT_EQ(json["data"].size(), 256u);
    EXPECT_EQ(json["data"][0].get<std::string>().size(), 64u);
}

TEST(JsonExport, ShowsWhatTheEditorShowsAndBothChecksums)
{
    DumpImage image;
    SetProgram(image, 1, {.chain = 2, .name = "Caf\xE9"});
    // The record is a view into the image and no copy: the writes below change what DumpToJson
    // reads from image.
    const auto record = ProgramRecordAt(image, 1);
    // Each block takes four bits here: the low three are the variant and the fourth is set when
    // the block is off. 0x2B splits into B for block A, binary 1011, so variant 3 with the off bit
    // set, and 2 for block B, binary 0010, so variant 2 with the off bit clear.
    record[5] = 0x2B;   // A variant 3 and off, B variant 2 and on
    // The byte counts tenths for this parameter, so 7 is shown as "0.7" while the "raw" field
    // keeps the 7.
    record[52] = 7;     // F "ROOM  1", "RevT" 0.7
    // 0x5A is 90. The export has to show such a value as it is and not clamp it, or importing the
    // text would lose the byte.
    record[17] = 0x5A;  // A "COMP   ", "ATCK" 90, far outside its range
    // The checksum is stored with its low byte first: 0x34 followed by 0x12 reads as 1234 in the
    // export.
    image.bytes[kDataChecksumOffset] = 0x34;
    image.bytes[kDataChecksumOffset + 1] = 0x12;
    const Json json = Json::parse(DumpToJson(image, 0));
    const Json& program = json["programs"][0];
    // The name byte E9 is a Windows-1252 character; in the text it has to appear as the same
    // character in UTF-8.
    EXPECT_EQ(program["name"], "Caf\u00E9");
    EXPECT_EQ(program["blocks"][0]["variant"], 3);
    EXPECT_EQ(program["blocks"][0]["variant_name"], "");  // "COMP   " has one variant
    EXPECT_EQ(program["blocks"][0]["on"], false);
    EXPECT_EQ(program["blocks"][0]["parameters"][1],
              (Json{{"number", 2}, {"name", "ATCK"}, {"text", "90"}, {"raw", 90}}));
    // "COMP   " uses three parameters: the others are marked unused.
    EXPECT_EQ(program["blocks"][0]["parameters"][3],
              (Json{{"number", 4}, {"name", nullptr}, {"text", "0"}, {"raw", 0}}));
    EXPECT_EQ(program["blocks"][0]["type"], "COMP");  // without the padding of the unit's display
    EXPECT_EQ(program["blocks"][1]["type"], "EQ");
    EXPECT_EQ(program["blocks"][1]["parameters"][4]["name"], "H-Fc");
    EXPECT_EQ(program["blocks"][5]["parameters"][0],
              (Json{{"number", 1}, {"name", "RevT"}, {"text", "0.7"}, {"raw", 7}}));
    // The stored checksum was set by hand and does not match the data. The export shows it beside
    // the computed one and does not repair it, so a damaged dump can be recognised from its text.
    EXPECT_EQ(json["data_checksum"], (Json{{"stored", "1234"}, {"computed", "F0BF"}}));
    EXPECT_EQ(json["end"], "F7");
}

// One name in both of its forms: the bytes in the record and the characters between the quotes in
// the exported text.
struct EscapeCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from the other names in its table. The same holds for the name
    // field of the later case types.
    const char* name;
    std::string bytes;  // of program 1's name
    std::string shown;  // as the text writes it
};

class JsonNameText : public testing::TestWithParam<EscapeCase> {};

// Bytes that stand for no visible character, or for one that cannot be told from a blank, are written as
// escapes; the padding blanks at the end are left out; the reader takes either back to the same bytes.
TEST_P(JsonNameText, IsWrittenSoThatItCanBeSeenAndReadBack)
{
    DumpImage image;
    SetProgram(image, 1, {.name = GetParam().bytes});
    const std::string text = DumpToJson(image, 0);
    // The pattern runs from the opening quote of the name to the key that follows it. A name that
    // kept its padding blanks would therefore not match, although it begins with the expected
    // characters.
    EXPECT_NE(text.find("\"name\": \"" + GetParam().shown + "\",\n      \"chain\""), std::string::npos)
        << text.substr(text.find("\"number\": 1,"), 60);
    // Leaving out the padding must cost nothing: the shortened name has to give back the full
    // record, including bytes after a zero that no reader of the text can see.
    EXPECT_EQ(ImportedFile(text), SavedFile({image, 0}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, JsonNameText, testing::Values(
    EscapeCase{"Controls",       "A\x01\x7F\x81\x9D\xE9\x80", "A\\u0001\\u007f\\u0081\\u009d\xC3\xA9\xE2\x82\xAC"},
    EscapeCase{"NoBreakSpace",   "A\xA0" "B",                "A\\u00a0B"},
    EscapeCase{"SoftHyphen",     "A\xAD" "B",                "A\\u00adB"},
    EscapeCase{"LastC1AndFirstAbove", "\x9F\xA1",           "\xC5\xB8\xC2\xA1"},  // 9F is U+0178 in Windows-1252
    EscapeCase{"QuoteAndBackslash", "a\"b\\c",              "a\\\"b\\\\c"},
    EscapeCase{"TildeAsItself",  "a~b",                      "a~b"},
    EscapeCase{"PaddingLeftOut", "Wah 1  ",                 "Wah 1"},
    EscapeCase{"LeadingBlankKept", " Q",                    " Q"},
    EscapeCase{"AllBlanks",      "       ",                 ""},
    EscapeCase{"BlankBeforeZero", "AB \0xyz",               "AB"},
    // Compared with the raw name as UTF-8 text, a name beyond ASCII counted as changed and lost its bytes.
    EscapeCase{"BeyondAsciiBeforeZero", std::string("\xF1 \0xy", 6), "\xC3\xB1"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// The fixture's program n has chain n up to 20 and no chain from 21 on.
constexpr unsigned kEditSeed = 11;

// Returns a reference into the tree, so an assignment to the result edits the document. The index
// counts from 0 and has to exist: nlohmann's non-const operator[] fills an array with nulls up to
// an index beyond its end.
Json& BlockOf(Json& program, int block)
{
    return program["blocks"][static_cast<std::size_t>(block)];
}

// Counts from 0, while the "number" member in the text counts from 1: ParameterOf(p, 5, 0) is the
// parameter numbered 1 of the sixth block.
Json& ParameterOf(Json& program, int block, int parameter)
{
    return BlockOf(program, block)["parameters"][static_cast<std::size_t>(parameter)];
}

// The dump after program n's text was edited, imported and saved.
Bytes ImportedAfterEdit(const LoadedDump& dump, int n, const std::function<void(Json&)>& edit)
{
    // The edit is made on the parsed tree and written out again, so the importer sees a complete
    // text in which only the edited members differ. n counts programs from 1, hence the n - 1.
    Json json = Json::parse(DumpToJson(dump.image, dump.leading));
    edit(json["programs"][static_cast<std::size_t>(n - 1)]);
    return ImportedFile(json.dump(2));
}

using RecordChange = std::function<void(std::span<Byte, kProgramSize>)>;
using WorkChange = std::function<void(WorkProgram&)>;

// Steps a block's variant and flips its off flag through the model's accessors.
void ChangeBlockState(WorkProgram& work, int block, int variantStep, bool flipOff)
{
    // The state is read first because SetState takes variant and on flag together; a change of one
    // has to hand the other back as it was. The comparison works as an exclusive or: with flipOff
    // false the result equals state.on, and with flipOff true a block that is on becomes off and
    // the reverse.
    const auto at = static_cast<std::size_t>(block);
    const BlockState state = work.StateOf(at);
    work.SetState(at, {state.variant + variantStep, flipOff != state.on});
}

// Gives a reference to the byte inside the working copy, so that a case can assign or increment
// it. It must not be used after work is gone.
Byte& ParameterByte(WorkProgram& work, int block, int parameter)
{
    return work.Parameters(static_cast<std::size_t>(block))[static_cast<std::size_t>(parameter)];
}

// One edit of the text together with the same change made through the model. The two ways are
// independent of each other, so comparing their files shows whether the importer follows the
// model's rules.
struct EditCase {
    const char* name;
    // Counts from 1. The number also selects the chain, as program n has chain n up to 20, and
    // with it the effects the edited blocks hold.
    int program;
    std::function<void(Json&)> edit;
    // Meant for fields whose byte stays in its place in the record, such as the name or the
    // volume. Each case fills this function or the next one and leaves the other empty; the test
    // skips the empty one.
    RecordChange onRecord;  // the change expected right in the record, or
    WorkChange onWork;      // in the working copy, which is then packed as the editor stores a program
    // Keeps a case honest in both directions: an edit that is meant to count must alter the file,
    // and one that is meant to be overruled must not.
    bool changes = true;    // false where the edit must leave the dump as it was
};

class JsonEdit : public testing::TestWithParam<EditCase> {};

TEST_P(JsonEdit, StoresTheChangedFieldByTheModelsRules)
{
    const EditCase& c = GetParam();
    const LoadedDump original = RandomDump(kEditSeed, 1, 2);
    // A second copy takes the expected change, while original stays untouched for the export and
    // for the last comparison.
    LoadedDump expected = original;
    const Bytes imported = ImportedAfterEdit(original, c.program, c.edit);
    if (c.onRecord) c.onRecord(ProgramRecordAt(expected.image, c.program));
    if (c.onWork) {
        // The order matters: the working copy is loaded while the record still has its old chain
        // byte, then changed, and only then packed. A case that sets a new chain thus has its
        // blocks read by the old chain and stored by the new one.
        WorkProgram work = LoadWorkProgram(expected.image, c.program);
        c.onWork(work);
        PackProgram(work, ProgramRecordAt(expected.image, c.program));
    }
    EXPECT_EQ(imported, SavedFile(expected));
    // Without this check a case would also pass if the edit and the expected change both did
    // nothing, for example because the random dump already held the new value.
    EXPECT_EQ(imported != SavedFile(original), c.changes);
}

// Steps a number in the tree and brings it back into a byte. A value of 255 stepped by 1 becomes
// 0, just as ++ on the record's byte does, so the text stays within the 0 to 255 that the importer
// accepts and both sides of the test agree.
template <typename T> void Add(Json& value, T step)
{
    value = static_cast<Byte>(value.get<int>() + step);
}

// clang-format off
const EditCase kEditCases[] = {
    {"Name", 1,
     [](Json& p) { p["name"] = "Neu \u00E8"; },
     [](auto record) { EncodeName(U"Neu \u00E8", record.template subspan<kNameOffset, kNameSize>()); }, {}},
    // Seven characters fill the name exactly.
    {"NameOfSevenCharacters", 5,
     [](Json& p) { p["name"] = "ABCDEFG"; },
     [](auto record) { EncodeName(U"ABCDEFG", record.template subspan<kNameOffset, kNameSize>()); }, {}},
    // A short name is padded with blanks, as the editor pads it.
    {"ShortNamePadded", 6,
     [](Json& p) { p["name"] = "Hi"; },
     [](auto record) { EncodeName(U"Hi", record.template subspan<kNameOffset, kNameSize>()); }, {}},
    {"NameWithEscapedByte", 3,
     [](Json& p) { p["name"] = "A\u0081"; },
     [](auto record) { EncodeName(U"A\u0081", record.template subspan<kNameOffset, kNameSize>()); }, {}},
    {"Volume", 2,
     [](Json& p) { Add(p["volume"], 1); },
     [](auto record) { ++record[kVolumeByte]; }, {}},
    {"Threshold", 16,
     [](Json& p) { Add(p["threshold"], -1); },
     [](auto record) { --record[kThresholdByte]; }, {}},
    {"ChainStandardToUpper", 2,
     [](Json& p) { p["chain"] = 1; },
     {}, [](WorkProgram& w) { w.bytes[kChainByte] = 1; }},
    {"ChainUpperToCompact", 1,
     [](Json& p) { p["chain"] = 16; },
     {}, [](WorkProgram& w) { w.bytes[kChainByte] = 16; }},
    {"ChainToNoChain", 1,
     [](Json& p) { p["chain"] = 0; },
     [](auto record) { record[kChainByte] = 0; }, {}},
    {"ChainFromNoChain", 21,
     [](Json& p) { p["chain"] = 3; },
     {}, [](WorkProgram& w) { w.bytes[kChainByte] = 3; }},
    {"VariantOfAMovedBlock", 1,
     [](Json& p) { BlockOf(p, 2)["variant"] = (BlockOf(p, 2)["variant"].get<int>() + 1) % 8; },
     {}, [](WorkProgram& w) { ChangeBlockState(w, 2, 1, false); }},
    {"OnOffInCompactChain", 16,
     [](Json& p) { BlockOf(p, 5)["on"] = !BlockOf(p, 5)["on"].get<bool>(); },
     {}, [](WorkProgram& w) { ChangeBlockState(w, 5, 0, true); }},
    {"DecimalText", 1,
     [](Json& p) { ParameterOf(p, 5, 0)["text"] = "2.5"; },
     {}, [](WorkProgram& w) { ParameterByte(w, 5, 0) = 25; }},
    {"ListText", 1,
     [](Json& p) { ParameterOf(p, 2, 1)["text"] = "9.3"; },
     {}, [](WorkProgram& w) { ParameterByte(w, 2, 1) = 8; }},
    {"NegativeText", 16,
     [](Json& p) { ParameterOf(p, 3, 1)["text"] = "-5"; },
     {}, [](WorkProgram& w) { ParameterByte(w, 3, 1) = 95; }},
    {"TwoNamesText", 15,
     [](Json& p) { Json& t = ParameterOf(p, 4, 2)["text"]; t = t == "LOW" ? "HIGH" : "LOW"; },
     {}, [](WorkProgram& w) { Byte& b = ParameterByte(w, 4, 2); b = b == 0 ? 1 : 0; }},
    {"ValueAsJsonNumber", 16,
     [](Json& p) { ParameterOf(p, 3, 1)["text"] = -5; },
     {}, [](WorkProgram& w) { ParameterByte(w, 3, 1) = 95; }},
    {"DecimalAsJsonNumber", 1,
     [](Json& p) { ParameterOf(p, 5, 0)["text"] = 2.5; },
     {}, [](WorkProgram& w) { ParameterByte(w, 5, 0) = 25; }},
    {"ParameterRaw", 2,
     [](Json& p) { Add(ParameterOf(p, 0, 0)["raw"], 1); },
     {}, [](WorkProgram& w) { ++ParameterByte(w, 0, 0); }},
    {"TextWinsOverParameterRaw", 2,
     [](Json& p) { ParameterOf(p, 0, 0)["text"] = "50"; ParameterOf(p, 0, 0)["raw"] = 7; },
     {}, [](WorkProgram& w) { ParameterByte(w, 0, 0) = 50; }},
    {"RawOfTheEmptyType", 6,
     [](Json& p) { Add(ParameterOf(p, 5, 4)["raw"], 3); },
     {}, [](WorkProgram& w) { ParameterByte(w, 5, 4) += 3; }},
    // Bytes no readable field shows come from the raw record.
    {"RawRecordByteNoFieldShows", 2,
     [](Json& p) { p["raw"][0] = std::string(p["raw"][0]).replace(2, 2, "5A"); },
     [](auto record) { record[1] = 0x5A; }, {}},
    // The raw volume changes but the readable one does not: the readable one wins.
    {"ReadableFieldWinsOverTheRawRecord", 2,
     [](Json& p) { p["raw"][0] = std::string(p["raw"][0]).replace(4, 2, "5A"); },
     [](auto) {}, {}, false},
    // A read-only field may name what the raw bytes show or what the edit makes of them.
    {"VariantWithItsNewName", 1,
     [](Json& p) {
         // The old variant is read before it is overwritten, because both the new number and the
         // new name depend on it.
         const bool two = BlockOf(p, 5)["variant"] == 2;
         // The dump is random, so the new variant is chosen to differ from the old one: 2 becomes
         // 3 and anything else becomes 2. A fixed number could turn out to be no change at all.
         BlockOf(p, 5)["variant"] = two ? 3 : 2;
         // The name has to fit the new number, variant 3 being "HALL  2" and variant 2 "HALL  1".
         // A name that fits neither the old nor the new variant is refused, as the case
         // ChangedVariantName shows.
         BlockOf(p, 5)["variant_name"] = two ? "HALL  2" : "HALL  1";
     },
     {}, [](WorkProgram& w) { w.SetState(5, {w.StateOf(5).variant == 2 ? 3 : 2, w.IsOn(5)}); }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Fields, JsonEdit, testing::ValuesIn(kEditCases),
                         [](const auto& row) { return std::string(row.param.name); });

// One edit that the importer must refuse, with the message and the place it has to report. The
// edits work on the whole document, since some faults lie outside the programs.
struct RefusalCase {
    const char* name;
    std::function<void(Json&)> edit;
    // Paths in a message count from 0 as JSON indices do, whereas the helpers count programs from
    // 1: an edit of Program(j, 7) is reported under programs[6].
    std::string message;  // after "line L, column C: "
    // Only the start is compared, and TextAt returns at most 12 bytes, so a longer string here
    // could not match. For a missing member it is the brace of the object that lacks it; for a
    // member that does not belong there it is the member's name.
    std::string at;       // what the text holds at that line and column
};

// What stands at line and column ("line 12, column 5: ...") of text.
std::string TextAt(const std::string& text, const std::string& error)
{
    // Turns the reported place back into a position in the text, so the tests can check that the
    // place is right without counting lines by hand.
    std::size_t line = 0;
    std::size_t column = 0;
    // sscanf returns how many numbers it read. An error without a place gives this text, which
    // matches no expected start and shows up readably in the failure.
    if (std::sscanf(error.c_str(), "line %zu, column %zu", &line, &column) != 2) return "(no place)";
    std::size_t at = 0;
    for (std::size_t l = 1; l < line; ++l)
        at = text.find('\n', at) + 1;
    // Columns count from 1 and are taken as bytes here, so column 1 is the first byte of the line.
    return text.substr(at + column - 1, 12);
}

class JsonRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(JsonRefusal, NamesWhatIsWrongAndWhereAndGivesNoDump)
{
    const RefusalCase& c = GetParam();
    const LoadedDump dump = RandomDump(kEditSeed, 1, 2);
    Json json = Json::parse(DumpToJson(dump.image, dump.leading));
    c.edit(json);
    // The same string is imported and searched afterwards. Writing the tree out with another
    // indentation for the search would move the lines and columns.
    const std::string text = json.dump(2);
    const JsonImport imported = DumpFromJson(text);
    // The checks below read the error, which says something only after a refusal, so the test
    // stops here if a dump came back.
    ASSERT_FALSE(imported.dump);
    EXPECT_TRUE(imported.error.starts_with("line ")) << imported.error;
    EXPECT_TRUE(imported.error.ends_with(": " + c.message)) << imported.error;
    EXPECT_TRUE(TextAt(text, imported.error).starts_with(c.at)) << TextAt(text, imported.error);
}

// Counts from 1, like the numbers of the programs, and returns a reference so that a case can
// edit, erase or swap what it gets.
Json& Program(Json& json, int n)
{
    return json["programs"][static_cast<std::size_t>(n - 1)];
}

// clang-format off
const RefusalCase kRefusalCases[] = {
    {"DecimalAboveItsRange", [](Json& j) { ParameterOf(Program(j, 1), 5, 0)["text"] = "5.1"; },
     "programs[0].blocks[5].parameters[0].text: \"5.1\" is not a value from 0.1 to 5.0", "\"5.1\""},
    {"IntegerThatWouldWrap", [](Json& j) { ParameterOf(Program(j, 2), 3, 2)["text"] = "300"; },
     "programs[1].blocks[3].parameters[2].text: \"300\" is not a value from -99 to 99", "\"300\""},
    {"NumberBeyondADouble", [](Json& j) { ParameterOf(Program(j, 2), 3, 2)["text"] = "1e999"; },
     "programs[1].blocks[3].parameters[2].text: \"1e999\" is no value of this parameter", "\"1e999\""},
    {"NoListValue", [](Json& j) { ParameterOf(Program(j, 1), 2, 1)["text"] = "5.0"; },
     "programs[0].blocks[2].parameters[1].text: \"5.0\" is not a value from 1.9 to 18.6", "\"5.0\""},
    {"TextWithoutNumber", [](Json& j) { ParameterOf(Program(j, 2), 0, 0)["text"] = "loud"; },
     "programs[1].blocks[0].parameters[0].text: \"loud\" is no value of this parameter", "\"loud\""},
    {"TextOfTheEmptyType", [](Json& j) { ParameterOf(Program(j, 6), 5, 0)["text"] = "300"; },
     "programs[5].blocks[5].parameters[0].text: the block holds no effect, so \"300\" sets nothing", "\"300\""},
    {"LongName", [](Json& j) { Program(j, 4)["name"] = "ABCDEFGH"; },
     "programs[3].name: the name has more than 7 characters", "\"ABCDEFGH\""},
    {"NameWithoutBytes", [](Json& j) { Program(j, 4)["name"] = "Sn\u2603w"; },
     "programs[3].name: the name has a character that Windows-1252 lacks", "\"Sn"},
    {"NameAsNumber", [](Json& j) { Program(j, 1)["name"] = 7; },
     "programs[0].name: must be a string", "7"},
    {"MissingName", [](Json& j) { Program(j, 1).erase("name"); },
     "programs[0]: \"name\" is missing", "{"},
    {"MissingNumber", [](Json& j) { Program(j, 1).erase("number"); },
     "programs[0]: \"number\" is missing", "{"},
    {"NumberAsText", [](Json& j) { Program(j, 1)["number"] = "1"; },
     "programs[0].number: must be a whole number from 0 to 100", "\"1\""},
    {"NumberAbove100", [](Json& j) { Program(j, 1)["number"] = 101; },
     "programs[0].number: must be a whole number from 0 to 100", "101"},
    {"ChainAboveAByte", [](Json& j) { Program(j, 3)["chain"] = 256; },
     "programs[2].chain: must be a whole number from 0 to 255", "256"},
    {"NegativeVolume", [](Json& j) { Program(j, 3)["volume"] = -1; },
     "programs[2].volume: must be a whole number from 0 to 255", "-1"},
    {"FractionalThreshold", [](Json& j) { Program(j, 3)["threshold"] = 2.5; },
     "programs[2].threshold: must be a whole number from 0 to 255", "2.5"},
    {"VolumeBeyondADouble", [](Json& j) { Program(j, 3)["volume"] = Json::parse("1e308"); },
     "programs[2].volume: must be a whole number from 0 to 255", "1e+308"},
    {"VariantAboveThreeBits", [](Json& j) { BlockOf(Program(j, 5), 1)["variant"] = 8; },
     "programs[4].blocks[1].variant: must be a whole number from 0 to 7", "8"},
    {"OnAsText", [](Json& j) { BlockOf(Program(j, 5), 1)["on"] = "yes"; },
     "programs[4].blocks[1].on: must be true or false", "\"yes\""},
    {"TextAsBoolean", [](Json& j) { ParameterOf(Program(j, 5), 1, 3)["text"] = true; },
     "programs[4].blocks[1].parameters[3].text: must be a string or a number", "true"},
    {"MissingParameterRaw", [](Json& j) { ParameterOf(Program(j, 5), 1, 3).erase("raw"); },
     "programs[4].blocks[1].parameters[3]: \"raw\" is missing", "{"},
    {"MissingBlockState", [](Json& j) { BlockOf(Program(j, 5), 1).erase("on"); },
     "programs[4].blocks[1]: \"on\" is missing", "{"},
    {"FiveBlocks", [](Json& j) { Program(j, 5)["blocks"].erase(5); },
     "programs[4].blocks: must be a list of 6", "["},
    {"BlocksOfAProgramWithoutChain", [](Json& j) { Program(j, 21)["blocks"] = Program(j, 1)["blocks"]; },
     "programs[20].blocks: must be a list of 0", "["},
    {"ProgramsOutOfOrder", [](Json& j) { std::swap(Program(j, 7), Program(j, 8)); },
     "programs[6].number: programs stand in order 1 to 100, so this one is 7, not 8", "8"},
    {"NinetyNinePrograms", [](Json& j) { j["programs"].erase(99); },
     "programs: must be a list of 100", "["},
    {"ShortRawRecord", [](Json& j) { Program(j, 9)["raw"].erase(1); },
     "programs[8].raw: must be hex digits of 64 bytes", "["},
    {"NoHexDigit", [](Json& j) { j["data"][3] = std::string(64, 'G'); },
     "data: must be hex digits of 8192 bytes", "["},
    {"LeadingF0", [](Json& j) { j["leading"] = Json::array({"41F0"}); },
     "leading: the leading bytes hold F0, where the dump would begin", "["},
    {"HeaderWithoutF0", [](Json& j) { j["header"] = "F100000000"; },
     "header: the header must begin with F0", "\"F1"},
    {"TwoEndBytes", [](Json& j) { j["end"] = "F7F7"; },
     "end: must be hex digits of 1 bytes", "\"F7F7\""},
    {"OtherFormat", [](Json& j) { j["format"] = "patch"; },
     "format: this is no dump of \"orvo-tool dump\"", "\"patch\""},
    {"LaterVersion", [](Json& j) { j["version"] = 3; },
     "version: version 3 is not 2, the one this tool reads", "3"},
    {"EarlierVersion", [](Json& j) { j["version"] = 1; },
     "version: version 1 is not 2, the one this tool reads", "1"},
    {"NoObject", [](Json& j) { j = Json::array(); },
     "must be an object", "["},
    {"ProgramNoObject", [](Json& j) { Program(j, 50) = 50; },
     "programs[49]: must be an object", "50"},
    // Mistakes that were once ignored: a misspelt, a misplaced and an unknown member.
    {"MisspeltMember", [](Json& j) { Json& b = BlockOf(Program(j, 4), 1); b["On"] = b["on"]; b.erase("on"); },
     "programs[3].blocks[1].On: no such member here; programs[3].blocks[1] has block, type, variant, "
     "variant_name, on and parameters", "\"On\""},
    {"MisplacedMember", [](Json& j) { Program(j, 4)["on"] = false; },
     "programs[3].on: no such member here; programs[3] has number, name, chain, volume, threshold, blocks "
     "and raw", "\"on\""},
    {"UnknownTopMember", [](Json& j) { j["comment"] = "mine"; },
     "comment: no such member here; the dump has format, version, leading, header, data, data_checksum, "
     "programs, program_checksum and end", "\"comment\""},
    {"UnknownChecksumMember", [](Json& j) { j["data_checksum"]["sum"] = "0"; },
     "data_checksum.sum: no such member here; data_checksum has stored and computed", "\"sum\""},
    // Read-only fields say what the bytes say.
    {"ChangedVariantName", [](Json& j) { BlockOf(Program(j, 1), 5)["variant"] = 7; BlockOf(Program(j, 1), 5)["variant_name"] = "PLATE 9"; },
     "programs[0].blocks[5].variant_name: is \"\" here and cannot be changed, not \"PLATE 9\"", "\"PLATE 9\""},
    {"TextWithTrailingJunk", [](Json& j) { ParameterOf(Program(j, 1), 5, 0)["text"] = "2.5x"; },
     "programs[0].blocks[5].parameters[0].text: \"2.5x\" is no value of this parameter", "\"2.5x\""},
    {"ChangedBlockLetter", [](Json& j) { BlockOf(Program(j, 1), 1)["block"] = "C"; },
     "programs[0].blocks[1].block: is \"B\" here and cannot be changed, not \"C\"", "\"C\""},
    {"ChangedTypeName", [](Json& j) { BlockOf(Program(j, 1), 0)["type"] = "GATE"; },
     "programs[0].blocks[0].type: is \"COMP\" here and cannot be changed, not \"GATE\"", "\"GATE\""},
    {"ChangedParameterName", [](Json& j) { ParameterOf(Program(j, 1), 0, 0)["name"] = "LEVL"; },
     "programs[0].blocks[0].parameters[0].name: is \"SENS\" here and cannot be changed, not \"LEVL\"",
     "\"LEVL\""},
    {"NamedUnusedParameter", [](Json& j) { ParameterOf(Program(j, 1), 0, 5)["name"] = "GAIN"; },
     "programs[0].blocks[0].parameters[5].name: is null here: the effect does not use this parameter",
     "\"GAIN\""},
    {"UsedParameterWithoutName", [](Json& j) { ParameterOf(Program(j, 1), 0, 0)["name"] = nullptr; },
     "programs[0].blocks[0].parameters[0].name: is \"SENS\" here and cannot be changed", "null"},
    {"ChangedParameterNumber", [](Json& j) { ParameterOf(Program(j, 1), 0, 2)["number"] = 2; },
     "programs[0].blocks[0].parameters[2].number: is 3 here and cannot be changed", "2"},
    // A value of the wrong kind or beyond a byte stops the reader where it stands.
    {"ParameterNumberAsText", [](Json& j) { ParameterOf(Program(j, 1), 0, 0)["number"] = "1"; },
     "programs[0].blocks[0].parameters[0].number: must be a whole number from 0 to 255", "\"1\""},
    {"RawAboveAByte", [](Json& j) { ParameterOf(Program(j, 1), 0, 0)["raw"] = 300; },
     "programs[0].blocks[0].parameters[0].raw: must be a whole number from 0 to 255", "300"},
    {"VolumeAboveAByte", [](Json& j) { Program(j, 1)["volume"] = 256; },
     "programs[0].volume: must be a whole number from 0 to 255", "256"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Texts, JsonRefusal, testing::ValuesIn(kRefusalCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Texts that are not JSON, or go beyond the importer's limits. They are written out as strings
// because a parsed tree could not hold such faults.
struct MalformedCase {
    const char* name;
    std::string text;
    // Begins with the place, so line and column are fixed exactly. In Unclosed the second line has
    // 17 bytes and the fault is reported at column 18, one past the end. In DeepInAMember the
    // object is level 1 and the brackets start at column 7, so the seventh bracket, at column 13,
    // opens level 8. In TooManyValues the array counts as a value too: the 65536th zero is one
    // value too many and stands at column 2 * 65536 = 131072.
    std::string error;  // the start of the message
};

class MalformedJson : public testing::TestWithParam<MalformedCase> {};

// An importer that hands out a partly filled dump beside its error would fail here, as both are
// checked.
TEST_P(MalformedJson, IsRefusedWithTheLineAndColumnOfTheFault)
{
    const JsonImport imported = DumpFromJson(GetParam().text);
    EXPECT_FALSE(imported.dump);
    EXPECT_TRUE(imported.error.starts_with(GetParam().error)) << imported.error;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, MalformedJson, testing::Values(
    MalformedCase{"Empty",          "",                              "line 1, column 1: the text ends where a value should follow"},
    MalformedCase{"Unclosed",       "{\n  \"format\": \"orvo",        "line 2, column 18: the text ends inside a string"},
    MalformedCase{"TrailingComma",  "{\"format\": \"orvo-tool dump\",}", "line 1, column 29: unexpected '}' where a member name in quotes should be"},
    MalformedCase{"BadLiteral",     "{\n\n  \"a\": tru\n}",            "line 3, column 8: no JSON literal (true, false or null)"},
    MalformedCase{"IllFormedUtf8",  "[\"\xFF\"]",                     "line 1, column 3: no UTF-8 text"},
    MalformedCase{"TextAfterTheEnd", "{}\n}",                         "line 2, column 1: text after the end of the JSON value"},
    MalformedCase{"LoneSurrogate",  "[\"\\ud800\"]",                  "line 1, column 3: a \\u escape needs four hex digits, and a surrogate its pair"},
    // A high surrogate needs a low one: another escape does not make the pair, nor does a low one alone.
    MalformedCase{"HighThenOtherEscape", "[\"\\ud800\\u0041\"]",      "line 1, column 3: a \\u escape needs four hex digits, and a surrogate its pair"},
    MalformedCase{"HighThenHigh",   "[\"\\ud800\\udbff\"]",            "line 1, column 3: a \\u escape needs four hex digits, and a surrogate its pair"},
    MalformedCase{"LowAlone",       "[\"\\udc00\"]",                  "line 1, column 3: a \\u escape needs four hex digits, and a surrogate its pair"},
    MalformedCase{"ControlInString", "[\"a\tb\"]",                   "line 1, column 4: a control character inside a string"},
    MalformedCase{"LeadingZero",    "[01]",                          "line 1, column 3: unexpected '1' where ',' or ']' should be"},
    MalformedCase{"BareMinus",      "[-]",                           "line 1, column 3: unexpected ']' where a digit should be"},
    MalformedCase{"ByteOrderMark",  "\xEF\xBB\xBF{}",                  "line 1, column 1: unexpected byte EF where a value should be"},
    // Nesting and size are bounded before any memory or stack is spent on them.
    MalformedCase{"TooDeep",        "[[[[[[[[1]]]]]]]]",             "line 1, column 8: nested deeper than 7 levels"},
    MalformedCase{"DeepInAMember",  "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"y\": 1}", "line 1, column 13: nested deeper than 7 levels"},
    MalformedCase{"OpenBrackets",   std::string(1 << 20, '['),      "line 1, column 8: nested deeper than 7 levels"},
    MalformedCase{"TooManyValues",  "[" + [] { std::string s; for (int i = 0; i < 70000; ++i) s += "0,"; return s; }() + "0]", "line 1, column 131072: more than 65536 values"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// A text cut anywhere is incomplete: it never gives a dump.
TEST(MalformedJson, ExportCutShortIsRefused)
{
    const LoadedDump dump = RandomDump(6, 1, 0);
    const std::string text = DumpToJson(dump.image, dump.leading);
    // The first size falls somewhere inside the document. The second takes off just the closing
    // line break, brace and line break, so that everything but the end of the outer object is
    // present.
    for (const std::size_t size : {text.size() / 3, text.size() - 3}) {
        const JsonImport imported = DumpFromJson(text.substr(0, size));
        EXPECT_FALSE(imported.dump) << size;
        // The cut may fall inside a string, between values or before a bracket, and the message
        // names which. Only the words common to these messages are compared.
        EXPECT_NE(imported.error.find("the text ends"), std::string::npos) << imported.error;
    }
}

}  // namespace

}  // namespace orvo

namespace orvo {

namespace {

// A random dump whose header and end byte check takes.
LoadedDump CheckCleanDump()
{
    // The strict rules also look at the header and the end byte. A random header would be refused
    // before the edit under test came into play, so these bytes are put in order first.
    LoadedDump dump = RandomDump(kEditSeed, 1, 2);
    // Clears the top bit of the four header bytes after the first, which makes them data bytes
    // below 0x80: B5 becomes 35. Byte 0 is left alone, since the header must begin with F0.
    for (std::size_t k = 1; k < 5; ++k)
        dump.image.bytes[k] &= 0x7F;
    // This is the index of the end byte in the image; the strict rules accept nothing but F7
    // there.
    dump.image.bytes[14601] = 0xF7;
    return dump;
}

// An edit that the default rules accept and the strict rules refuse. The framing tests further
// down use the same type for header and end bytes.
struct OddEditCase {
    const char* name;
    std::function<void(Json&)> edit;
    // Serves both outcomes: it is the tail of the warning and of the error.
    std::string message;  // after "line L, column C: "
};

class JsonOddEdit : public testing::TestWithParam<OddEditCase> {};

// A change the editor could not make is taken with a warning that names its place, or refused by the
// strict rules; the same value carried unchanged from the raw bytes is taken silently under either.
TEST_P(JsonOddEdit, IsTakenWithAWarningOrRefusedByTheStrictRules)
{
    const LoadedDump dump = CheckCleanDump();
    Json json = Json::parse(DumpToJson(dump.image, dump.leading));
    GetParam().edit(json);
    const std::string text = json.dump(2);
    const JsonImport taken = DumpFromJson(text);
    ASSERT_TRUE(taken.dump) << taken.error;
    // Exactly one warning also shows that the rest of the random dump raises none, although it may
    // hold values that the editor does not offer. This is fatal because the next lines index the
    // list.
    ASSERT_EQ(taken.warnings.size(), 1u);
    EXPECT_TRUE(taken.warnings[0].starts_with("line ")) << taken.warnings[0];
    EXPECT_TRUE(taken.warnings[0].ends_with(": " + GetParam().message)) << taken.warnings[0];
    const JsonImport strict = DumpFromJson(text, ImportRules::RefuseOddChanges);
    EXPECT_FALSE(strict.dump);
    // The whole strings are compared, place included, so a refusal tells the user the same as the
    // warning would have.
    EXPECT_EQ(strict.error, taken.warnings[0]);
    // After the first import the odd value is in the record itself, so the new export has it both
    // in the readable field and in the raw bytes. Nothing counts as changed any more, and even the
    // strict rules have to accept the text.
    const JsonImport again =
        DumpFromJson(DumpToJson(taken.dump->image, taken.dump->leading), ImportRules::RefuseOddChanges);
    EXPECT_TRUE(again.dump) << again.error;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Edits, JsonOddEdit, testing::Values(
    OddEditCase{"VolumeZero",     [](Json& j) { Program(j, 2)["volume"] = 0; },
                "programs[1].volume: 0 is not one of 1 to 10, which the editor offers"},
    OddEditCase{"ThresholdEleven", [](Json& j) { Program(j, 2)["threshold"] = 11; },
                "programs[1].threshold: 11 is not one of 1 to 10, which the editor offers"},
    OddEditCase{"ChainZero",      [](Json& j) { Program(j, 2)["chain"] = 0; },
                "programs[1].chain: 0 is not one of 1 to 20, which the editor offers"},
    OddEditCase{"UnnamedVariant", [](Json& j) { BlockOf(Program(j, 2), 0)["variant"] = 7; BlockOf(Program(j, 2), 0)["variant_name"] = ""; },
                "programs[1].blocks[0].variant: variant 7 is none that \"COMP\" has"},
    OddEditCase{"RawOutsideTheRange", [](Json& j) { ParameterOf(Program(j, 2), 0, 1)["raw"] = 250; },
                "programs[1].blocks[0].parameters[1].raw: 250 shows \"250\", which the editor cannot set (0 to 20)"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

class JsonFraming : public testing::TestWithParam<OddEditCase> {};

// A header or end byte that check calls an error is carried as it stands, or refused by the strict rules:
// the strict import never writes what check would refuse.
TEST_P(JsonFraming, IsCarriedOrRefusedByTheStrictRules)
{
    // Without leading bytes the text still gets a complete dump; the edit then replaces the whole
    // header or end member with other bytes.
    Json json = Json::parse(DumpToJson(CheckCleanDump().image, 0));
    GetParam().edit(json);
    const std::string text = json.dump(2);
    const JsonImport taken = DumpFromJson(text);
    ASSERT_TRUE(taken.dump) << taken.error;
    // Unlike an odd edit of a program, a framing byte is taken without any warning under the
    // default rules; only the strict rules look at it.
    EXPECT_EQ(taken.warnings, std::vector<std::string>{});
    // The text is the same as before, so the rules alone make the difference between a dump and a
    // refusal.
    const JsonImport strict = DumpFromJson(text, ImportRules::RefuseOddChanges);
    EXPECT_FALSE(strict.dump);
    EXPECT_TRUE(strict.error.ends_with(": " + GetParam().message)) << strict.error;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bytes, JsonFraming, testing::Values(
    OddEditCase{"EndF8",            [](Json& j) { j["end"] = "F8"; },   "end: end byte F8, not F7"},
    OddEditCase{"EndZero",          [](Json& j) { j["end"] = "00"; },   "end: end byte 00, not F7"},
    OddEditCase{"HeaderStatusByte", [](Json& j) { j["header"] = "F001020380"; },
                "header: header byte 5 is 80, a status byte where a data byte belongs"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

struct InRangeCase {
    const char* name;
    // The value to set depends on the one present: a volume of 10 is set to 1, and any other to
    // 10. Both are ends of the offered range, and the edit is a real change whatever the random
    // dump holds.
    std::function<void(Json&)> edit;
};

class JsonInRange : public testing::TestWithParam<InRangeCase> {};

// The ends of what the editor offers are no odd change: the strict rules take them without a word.
TEST_P(JsonInRange, IsTakenByTheStrictRulesWithoutAWarning)
{
    // The dump has to meet the strict rules before the edit, or the test would fail for a reason
    // that has nothing to do with the edited field.
    const LoadedDump dump = CheckCleanDump();
    Json json = Json::parse(DumpToJson(dump.image, dump.leading));
    GetParam().edit(json);
    const JsonImport strict = DumpFromJson(json.dump(2), ImportRules::RefuseOddChanges);
    ASSERT_TRUE(strict.dump) << strict.error;
    EXPECT_EQ(strict.warnings, std::vector<std::string>{});
    // Rules out that the text was accepted merely because the edit changed nothing, which the
    // strict rules pass without looking at the range.
    EXPECT_NE(SavedFile(*strict.dump), SavedFile(dump));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Edits, JsonInRange, testing::Values(
    InRangeCase{"VolumeTen",    [](Json& j) { Program(j, 2)["volume"] = Program(j, 2)["volume"] == 10 ? 1 : 10; }},
    InRangeCase{"ThresholdTen", [](Json& j) { Program(j, 2)["threshold"] = Program(j, 2)["threshold"] == 10 ? 1 : 10; }},
    InRangeCase{"VolumeOne",    [](Json& j) { Program(j, 2)["volume"] = Program(j, 2)["volume"] == 1 ? 10 : 1; }},
    InRangeCase{"ChainTwenty",  [](Json& j) { Program(j, 2)["chain"] = Program(j, 2)["chain"] == 20 ? 1 : 20; }},
    InRangeCase{"ChainOne",     [](Json& j) { Program(j, 2)["chain"] = Program(j, 2)["chain"] == 1 ? 20 : 1; }}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

struct EscapedNameCase {
    const char* name;
    // Given as a raw string literal, so the backslash reaches the importer. In an ordinary literal
    // the compiler would already resolve the escape.
    std::string written;  // the name as the text spells it, quotes and all
    // The padding is not included, as the test strips it before comparing. The three surrogate
    // pairs stand for U+1F600, U+10000 and U+10FFFF. For the first, D83D gives 3D times 400 and
    // DE00 gives 200, all hexadecimal, which with 10000 added makes 1F600.
    std::string bytes;    // the name bytes imported, or "" where the text is refused
};

class JsonEscapedName : public testing::TestWithParam<EscapedNameCase> {};

// A name spelt with escapes is read by its characters: a surrogate pair is one character, which
// Windows-1252 may lack.
TEST_P(JsonEscapedName, IsReadByItsCharacters)
{
    DumpImage image;
    SetProgram(image, 1, {.name = "PLACE"});
    std::string text = DumpToJson(image, 0);
    // The name is replaced in the text and not in a parsed tree, because nlohmann would resolve
    // the escapes and write the plain character. The 7 covers the five letters and their two
    // quotes; PLACE only marks the spot.
    text.replace(text.find("\"PLACE\""), 7, GetParam().written);
    const JsonImport imported = DumpFromJson(text);
    // No case expects an empty name, so empty bytes are free to mean that the text must be
    // refused.
    if (GetParam().bytes.empty()) {
        EXPECT_FALSE(imported.dump);
        EXPECT_TRUE(imported.error.ends_with("the name has a character that Windows-1252 lacks"))
            << imported.error;
        return;
    }
    ASSERT_TRUE(imported.dump) << imported.error;
    const auto record = ProgramRecordAt(imported.dump->image, 1);
    // Copies the seven bytes of the name field, with whatever padding the import wrote.
    std::string name(record.begin() + kNameOffset, record.begin() + kNameOffset + 7);
    name = name.substr(0, name.find('\0'));
    // Drops the padding blanks. If nothing but blanks is left, find_last_not_of returns npos, and
    // npos + 1 is 0, which gives an empty string.
    EXPECT_EQ(name.substr(0, name.find_last_not_of(' ') + 1), GetParam().bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, JsonEscapedName, testing::Values(
    EscapedNameCase{"EuroSign",       R"("\u20ac")",        "\x80"},
    EscapedNameCase{"LatinInCapitals", R"("A\u00C9")",      "A\xC9"},
    EscapedNameCase{"SurrogatePair",  R"("\ud83d\ude00")",  ""},
    EscapedNameCase{"FirstPair",      R"("\ud800\udc00")",  ""},
    EscapedNameCase{"LastPair",       R"("\udbff\udfff")",  ""}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// nlohmann keeps one member of a name, so the second is written into the text itself.
TEST(JsonRefusal, DuplicateMemberIsRefusedWhereItStandsTheSecondTime)
{
    const LoadedDump dump = RandomDump(kEditSeed, 1, 2);
    std::string text = DumpToJson(dump.image, dump.leading);
    // The first match belongs to program 1, which is why the expected path is programs[0].
    const std::size_t volume = text.find("\"volume\": ");
    // The new member goes in front of the existing one, so the member that was there all along
    // becomes the second and is the one to be reported.
    text.insert(volume, "\"volume\": 3,\n      ");
    const JsonImport imported = DumpFromJson(text);
    ASSERT_FALSE(imported.dump);
    EXPECT_TRUE(imported.error.ends_with(": programs[0].volume: stands twice")) << imported.error;
    EXPECT_TRUE(TextAt(text, imported.error).starts_with("\"volume\"")) << TextAt(text, imported.error);
    // The inserted member starts at volume, so a search from the next byte on finds the original.
    // Comparing 12 bytes tells the two apart by what follows the name, and pins the error to the
    // second one.
    EXPECT_EQ(TextAt(text, imported.error), text.substr(text.find("\"volume\"", volume + 1), 12));
}

// The text of every member name "key" replaced by the same name spelt with one \u escape.
std::string WithEscapedNames(std::string text, const std::string& key)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(key[0]));
    // The colon is part of the pattern, so a string value that happens to equal the key is left as
    // it is.
    const std::string plain = "\"" + key + "\":";
    const std::string spelt = "\"" + std::string(escape) + key.substr(1) + "\":";
    // The search goes on after the replaced name, so every occurrence is visited once and the loop
    // ends.
    for (std::size_t at = text.find(plain); at != std::string::npos; at = text.find(plain, at + spelt.size()))
        text.replace(at, plain.size(), spelt);
    return text;
}

// Member names are matched in the text as they stand; one written with escapes must still be known.
TEST(JsonImport, TakesMemberNamesSpeltWithEscapes)
{
    const LoadedDump dump = RandomDump(13, 1, 2);
    std::string text = DumpToJson(dump.image, dump.leading);
    for (const char* key : {"format", "programs", "name", "on", "raw", "text"})
        text = WithEscapedNames(text, key);
    // Shows that the replacement took place. If the export wrote its names another way, nothing
    // would be replaced and the test would pass without having tried an escape.
    ASSERT_NE(text.find("\"\\u006fn\":"), std::string::npos);
    EXPECT_EQ(ImportedFile(text), SavedFile(dump));
}

// The two names differ as bytes but are the same once the escape is resolved, since 65 is the code
// of e. A check for duplicates has to compare the resolved names to see this one.
TEST(JsonRefusal, DuplicateMemberSpeltOtherwiseIsRefused)
{
    const LoadedDump dump = RandomDump(kEditSeed, 1, 2);
    std::string text = DumpToJson(dump.image, dump.leading);
    const std::size_t volume = text.find("\"volume\": ");
    text.insert(volume, "\"volum\\u0065\": 3,\n      ");
    const JsonImport imported = DumpFromJson(text);
    ASSERT_FALSE(imported.dump);
    EXPECT_TRUE(imported.error.ends_with(": programs[0].volume: stands twice")) << imported.error;
    // The inserted spelling does not match the plain pattern, so the search finds the original
    // member, which stands second.
    EXPECT_EQ(TextAt(text, imported.error), text.substr(text.find("\"volume\"", volume + 1), 12));
}

// Hex digits may be written in either case.
TEST(JsonImport, TakesRawLinesInLowerCase)
{
    const LoadedDump dump = RandomDump(12, 1, 3);
    Json json = Json::parse(DumpToJson(dump.image, dump.leading));
    // A member may be a list of lines or a single string. nlohmann iterates over a value that is
    // no container as over one element, so the same loop reaches both.
    for (const char* key : {"leading", "header", "data"})
        for (Json& line : json[key])
            line = [](std::string s) {
                // Hex digits are plain ASCII, so each char is within the range that std::tolower
                // accepts.
                for (char& c : s)
                    c = static_cast<char>(std::tolower(c));
                return s;
            }(line);
    // The raw record of each program goes through the same conversion. The checksum members and
    // the end byte keep their spelling.
    for (Json& program : json["programs"])
        for (Json& line : program["raw"])
            line = [](std::string s) {
                for (char& c : s)
                    c = static_cast<char>(std::tolower(c));
                return s;
            }(line);
    // Makes sure that the random data held at least one of the digits A to F in its first line.
    // With decimal digits alone the conversion would change nothing there.
    ASSERT_NE(json["data"][0].get<std::string>().find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(ImportedFile(json.dump(2)), SavedFile(dump));
}

}  // namespace

}  // namespace orvo
