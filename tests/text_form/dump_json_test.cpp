// Tests of a dump as JSON text: import of the export gives the saved file back, edits of the readable
// fields land as the model stores them, and a broken or out-of-range text is refused with its place.
#include "dump_json.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "dump_file.h"
#include "dump_fixtures.h"
#include "name_text.h"
#include "program_layout.h"

namespace orvo {

namespace {

using Json = nlohmann::ordered_json;

// The file a save writes for the dump.
Bytes SavedFile(LoadedDump dump)
{
    RenewChecksums(dump.image);
    return EncodeDump(dump.image, dump.leading);
}

Bytes ImportedFile(const std::string& text)
{
    const JsonImport imported = DumpFromJson(text);
    EXPECT_TRUE(imported.dump) << imported.error;
    return imported.dump ? SavedFile(*imported.dump) : Bytes{};
}

struct RoundTripCase {
    unsigned seed;
    int firstChain;
    int leading;
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << "chains from " << c.firstChain << ", " << c.leading << " leading bytes";
}

class JsonRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Random names (any byte, zeros and controls too), parameters, slots no chain uses, a dirty data block,
// header bytes, end byte and wrong checksums; the three dumps hold every chain byte 0 to 255.
TEST_P(JsonRoundTrip, ImportOfTheExportGivesTheFileASaveWrites)
{
    const RoundTripCase& c = GetParam();
    const LoadedDump dump = RandomDump(c.seed, c.firstChain, c.leading);
    EXPECT_EQ(ImportedFile(DumpToJson(dump.image, dump.leading)), SavedFile(dump));
}

INSTANTIATE_TEST_SUITE_P(Dumps, JsonRoundTrip,
                         testing::Values(RoundTripCase{1, 0, 0}, RoundTripCase{2, 100, 3},
                                         RoundTripCase{3, 200, 4097}, RoundTripCase{4, 17, 1}));

TEST(JsonExport, KeysStandInTheOrderOfTheDump)
{
    const LoadedDump dump = RandomDump(5, 1, 2);
    const std::string text = DumpToJson(dump.image, dump.leading);
    EXPECT_TRUE(
        text.starts_with("{\n  \"format\": \"orvo-tool dump\",\n  \"version\": 1,\n  \"leading\": [\n    \""))
        << text.substr(0, 80);
    EXPECT_TRUE(text.ends_with("\n}\n"));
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
    EXPECT_EQ(keys(program["blocks"][0]["parameters"][0]), (Keys{"name", "text", "raw"}));
    EXPECT_EQ(json["programs"][20]["blocks"], Json::array());  // chain 21 has no blocks
    EXPECT_EQ(json["data"].size(), 256u);
    EXPECT_EQ(json["data"][0].get<std::string>().size(), 64u);
}

TEST(JsonExport, ShowsWhatTheEditorShowsAndBothChecksums)
{
    DumpImage image;
    SetProgram(image, 1, {.chain = 2, .name = "Caf\xE9"});
    const auto record = ProgramRecordAt(image, 1);
    record[5] = 0x2B;   // A variant 3 and off, B variant 2 and on
    record[52] = 7;     // F "ROOM  1", "RevT" 0.7
    record[17] = 0x5A;  // A "COMP   ", "ATCK" 90, far outside its range
    image.bytes[kDataChecksumOffset] = 0x34;
    image.bytes[kDataChecksumOffset + 1] = 0x12;
    const Json json = Json::parse(DumpToJson(image, 0));
    const Json& program = json["programs"][0];
    EXPECT_EQ(program["name"], "Caf\u00E9");
    EXPECT_EQ(program["blocks"][0]["variant"], 3);
    EXPECT_EQ(program["blocks"][0]["variant_name"], "");  // "COMP   " has one variant
    EXPECT_EQ(program["blocks"][0]["on"], false);
    EXPECT_EQ(program["blocks"][0]["parameters"][1], (Json{{"name", "ATCK"}, {"text", "90"}, {"raw", 90}}));
    EXPECT_EQ(program["blocks"][1]["type"], " EQ    ");
    EXPECT_EQ(program["blocks"][5]["parameters"][0], (Json{{"name", "RevT"}, {"text", "0.7"}, {"raw", 7}}));
    EXPECT_EQ(json["data_checksum"], (Json{{"stored", "1234"}, {"computed", "F0BF"}}));
    EXPECT_EQ(json["end"], "F7");
}

// Bytes that stand for no visible character are written as escapes, which the reader takes back.
TEST(JsonExport, EscapesNameBytesThatShowNoCharacter)
{
    DumpImage image;
    SetProgram(image, 1, {.name = "A\x01\x7F\x81\x9D\xE9\x80"});
    const std::string text = DumpToJson(image, 0);
    EXPECT_NE(text.find("\"name\": \"A\\u0001\\u007f\\u0081\\u009d\xC3\xA9\xE2\x82\xAC\""),
              std::string::npos);
    EXPECT_EQ(ImportedFile(text), SavedFile({image, 0}));
}

// The fixture's program n has chain n up to 20 and no chain from 21 on.
constexpr unsigned kEditSeed = 11;

Json& BlockOf(Json& program, int block)
{
    return program["blocks"][static_cast<std::size_t>(block)];
}

Json& ParameterOf(Json& program, int block, int parameter)
{
    return BlockOf(program, block)["parameters"][static_cast<std::size_t>(parameter)];
}

// The dump after program n's text was edited, imported and saved.
Bytes ImportedAfterEdit(const LoadedDump& dump, int n, const std::function<void(Json&)>& edit)
{
    Json json = Json::parse(DumpToJson(dump.image, dump.leading));
    edit(json["programs"][static_cast<std::size_t>(n - 1)]);
    return ImportedFile(json.dump(2));
}

using RecordChange = std::function<void(std::span<Byte, kProgramSize>)>;
using WorkChange = std::function<void(WorkProgram&)>;

// Steps a block's variant and flips its off flag through the model's accessors.
void ChangeBlockState(WorkProgram& work, int block, int variantStep, bool flipOff)
{
    const auto at = static_cast<std::size_t>(block);
    const BlockState state = work.StateOf(at);
    work.SetState(at, {state.variant + variantStep, flipOff != state.off});
}

Byte& ParameterByte(WorkProgram& work, int block, int parameter)
{
    return work.Parameters(static_cast<std::size_t>(block))[static_cast<std::size_t>(parameter)];
}

struct EditCase {
    const char* name;
    int program;
    std::function<void(Json&)> edit;
    RecordChange onRecord;  // the change expected right in the record, or
    WorkChange onWork;      // in the working copy, which is then packed as the editor stores a program
    bool changes = true;    // false where the edit must leave the dump as it was
};

class JsonEdit : public testing::TestWithParam<EditCase> {};

TEST_P(JsonEdit, StoresTheChangedFieldByTheModelsRules)
{
    const EditCase& c = GetParam();
    const LoadedDump original = RandomDump(kEditSeed, 1, 2);
    LoadedDump expected = original;
    const Bytes imported = ImportedAfterEdit(original, c.program, c.edit);
    if (c.onRecord) c.onRecord(ProgramRecordAt(expected.image, c.program));
    if (c.onWork) {
        WorkProgram work = LoadWorkProgram(expected.image, c.program);
        c.onWork(work);
        PackProgram(work, ProgramRecordAt(expected.image, c.program));
    }
    EXPECT_EQ(imported, SavedFile(expected));
    EXPECT_EQ(imported != SavedFile(original), c.changes);
}

template <typename T> void Add(Json& value, T step)
{
    value = static_cast<Byte>(value.get<int>() + step);
}

// clang-format off
const EditCase kEditCases[] = {
    {"Name", 1,
     [](Json& p) { p["name"] = "Neu \u00E8"; },
     [](auto record) { EncodeName(U"Neu \u00E8", record.template subspan<kNameOffset, kNameSize>()); }, {}},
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
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Fields, JsonEdit, testing::ValuesIn(kEditCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct RefusalCase {
    const char* name;
    std::function<void(Json&)> edit;
    std::string message;  // after "line L, column C: "
    std::string at;       // what the text holds at that line and column
};

// What stands at line and column ("line 12, column 5: ...") of text.
std::string TextAt(const std::string& text, const std::string& error)
{
    std::size_t line = 0;
    std::size_t column = 0;
    if (std::sscanf(error.c_str(), "line %zu, column %zu", &line, &column) != 2) return "(no place)";
    std::size_t at = 0;
    for (std::size_t l = 1; l < line; ++l)
        at = text.find('\n', at) + 1;
    return text.substr(at + column - 1, 12);
}

class JsonRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(JsonRefusal, NamesWhatIsWrongAndWhereAndGivesNoDump)
{
    const RefusalCase& c = GetParam();
    const LoadedDump dump = RandomDump(kEditSeed, 1, 2);
    Json json = Json::parse(DumpToJson(dump.image, dump.leading));
    c.edit(json);
    const std::string text = json.dump(2);
    const JsonImport imported = DumpFromJson(text);
    ASSERT_FALSE(imported.dump);
    EXPECT_TRUE(imported.error.starts_with("line ")) << imported.error;
    EXPECT_TRUE(imported.error.ends_with(": " + c.message)) << imported.error;
    EXPECT_TRUE(TextAt(text, imported.error).starts_with(c.at)) << TextAt(text, imported.error);
}

Json& Program(Json& json, int n)
{
    return json["programs"][static_cast<std::size_t>(n - 1)];
}

// clang-format off
const RefusalCase kRefusalCases[] = {
    {"DecimalAboveItsRange", [](Json& j) { ParameterOf(Program(j, 1), 5, 0)["text"] = "5.1"; },
     "program 1, block F, parameter 1 \"RevT\": \"5.1\" is not a value from 0.1 to 5.0", "\"5.1\""},
    {"IntegerThatWouldWrap", [](Json& j) { ParameterOf(Program(j, 2), 3, 2)["text"] = "300"; },
     "program 2, block D, parameter 3 \"FBAK\": \"300\" is not a value from -99 to 99", "\"300\""},
    {"NoListValue", [](Json& j) { ParameterOf(Program(j, 1), 2, 1)["text"] = "5.0"; },
     "program 1, block C, parameter 2 \"FREQ\": \"5.0\" is not a value from 1.9 to 18.6", "\"5.0\""},
    {"TextWithoutNumber", [](Json& j) { ParameterOf(Program(j, 2), 0, 0)["text"] = "loud"; },
     "program 2, block A, parameter 1 \"SENS\": \"loud\" is no value of this parameter", "\"loud\""},
    {"TextOfTheEmptyType", [](Json& j) { ParameterOf(Program(j, 6), 5, 0)["text"] = "300"; },
     "program 6, block F, parameter 1: the block holds no effect, so \"300\" sets nothing", "\"300\""},
    {"LongName", [](Json& j) { Program(j, 4)["name"] = "ABCDEFGH"; },
     "program 4: the name has more than 7 characters", "\"ABCDEFGH\""},
    {"NameWithoutBytes", [](Json& j) { Program(j, 4)["name"] = "Sn\u2603w"; },
     "program 4: the name has a character that Windows-1252 lacks", "\"Sn"},
    {"ChainAboveAByte", [](Json& j) { Program(j, 3)["chain"] = 256; },
     "program 3: \"chain\" must be a whole number from 0 to 255", "256"},
    {"NegativeVolume", [](Json& j) { Program(j, 3)["volume"] = -1; },
     "program 3: \"volume\" must be a whole number from 0 to 255", "-1"},
    {"FractionalThreshold", [](Json& j) { Program(j, 3)["threshold"] = 2.5; },
     "program 3: \"threshold\" must be a whole number from 0 to 255", "2.5"},
    {"VariantAboveThreeBits", [](Json& j) { BlockOf(Program(j, 5), 1)["variant"] = 8; },
     "program 5, block B: \"variant\" must be a whole number from 0 to 7", "8"},
    {"OnAsText", [](Json& j) { BlockOf(Program(j, 5), 1)["on"] = "yes"; },
     "program 5, block B: \"on\" must be true or false", "\"yes\""},
    {"TextAsNumber", [](Json& j) { ParameterOf(Program(j, 5), 1, 3)["text"] = 5; },
     "program 5, block B, parameter 4: \"text\" must be a string", "5"},
    {"MissingParameterRaw", [](Json& j) { ParameterOf(Program(j, 5), 1, 3).erase("raw"); },
     "program 5, block B, parameter 4: \"raw\" is missing", "{"},
    {"MissingBlockState", [](Json& j) { BlockOf(Program(j, 5), 1).erase("on"); },
     "program 5, block B: \"on\" is missing", "{"},
    {"FiveBlocks", [](Json& j) { Program(j, 5)["blocks"].erase(5); },
     "program 5: \"blocks\" must be a list of 6", "["},
    {"ProgramsOutOfOrder", [](Json& j) { std::swap(Program(j, 7), Program(j, 8)); },
     "program 7: programs stand in order 1 to 100, so this one is 7, not 8", "8"},
    {"NinetyNinePrograms", [](Json& j) { j["programs"].erase(99); },
     "\"programs\" must be a list of 100", "["},
    {"ShortRawRecord", [](Json& j) { Program(j, 9)["raw"].erase(1); },
     "program 9: \"raw\" must be hex digits of 64 bytes", "["},
    {"NoHexDigit", [](Json& j) { j["data"][3] = std::string(64, 'G'); },
     "\"data\" must be hex digits of 8192 bytes", "["},
    {"LeadingF0", [](Json& j) { j["leading"] = Json::array({"41F0"}); },
     "the leading bytes hold F0, where the dump would begin", "["},
    {"HeaderWithoutF0", [](Json& j) { j["header"] = "F100000000"; },
     "the header must begin with F0", "\"F1"},
    {"TwoEndBytes", [](Json& j) { j["end"] = "F7F7"; },
     "\"end\" must be hex digits of 1 bytes", "\"F7F7\""},
    {"OtherFormat", [](Json& j) { j["format"] = "patch"; },
     "this is no dump of \"orvo-tool dump\"", "\"patch\""},
    {"LaterVersion", [](Json& j) { j["version"] = 2; },
     "version 2 is not 1, the one this tool reads", "2"},
    {"NoObject", [](Json& j) { j = Json::array(); },
     "the text must be an object", "["},
    {"ProgramNoObject", [](Json& j) { Program(j, 50) = 50; },
     "program 50: must be an object", "50"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Texts, JsonRefusal, testing::ValuesIn(kRefusalCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct MalformedCase {
    const char* name;
    std::string text;
    std::string error;  // the start of the message
};

class MalformedJson : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedJson, IsRefusedWithTheLineAndColumnOfTheFault)
{
    const JsonImport imported = DumpFromJson(GetParam().text);
    EXPECT_FALSE(imported.dump);
    EXPECT_TRUE(imported.error.starts_with(GetParam().error)) << imported.error;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, MalformedJson, testing::Values(
    MalformedCase{"Empty",          "",                              "line 1, column 1: syntax error while parsing value - unexpected end of input"},
    MalformedCase{"Unclosed",       "{\n  \"format\": \"orvo",        "line 2, column 18: syntax error while parsing value - invalid string: missing closing quote"},
    MalformedCase{"TrailingComma",  "{\"format\": \"orvo-tool dump\",}", "line 1, column 29: syntax error while parsing object key - unexpected '}'"},
    MalformedCase{"BadLiteral",     "{\n\n  \"a\": tru\n}",            "line 3, column 11: syntax error while parsing value - invalid literal"},
    MalformedCase{"IllFormedUtf8",  "[\"\xFF\"]",                     "line 1, column 3: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
    MalformedCase{"TextAfterTheEnd", "{}\n}",                         "line 2, column 1: syntax error while parsing value - unexpected '}'; expected end of input"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// A text cut anywhere is incomplete: it never gives a dump.
TEST(MalformedJson, ExportCutShortIsRefused)
{
    const LoadedDump dump = RandomDump(6, 1, 0);
    const std::string text = DumpToJson(dump.image, dump.leading);
    for (const std::size_t size : {text.size() / 3, text.size() - 3}) {
        const JsonImport imported = DumpFromJson(text.substr(0, size));
        EXPECT_FALSE(imported.dump) << size;
        EXPECT_NE(imported.error.find("syntax error"), std::string::npos) << imported.error;
    }
}

}  // namespace

}  // namespace orvo
