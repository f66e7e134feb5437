// The string table gives the shell its strings and nothing for ids it does not hold.
#include "command_ids.h"
#include "resource_ids.h"
#include "string_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

namespace orvo {

namespace {

struct StringCase {
    int id;
    std::string_view text;
};

// The application title has two blanks before "Editor"; message box captions show it as it stands.
const StringCase kStrings[] = {
    // clang-format off
    // id                       text
    {AFX_IDS_APP_TITLE,         "A3 System Exclusive  Editor"},
    {IDS_OPEN_EXCLUSIVE_FILE,   "Open Exclusive File"},
    {0,                         ""},
    {IDD_ABOUTBOX,              ""},
    {-1,                        ""},
    // clang-format on
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const StringCase& c, std::ostream* os)
{
    *os << "id " << c.id;
}

class ResourceString : public testing::TestWithParam<StringCase> {};

TEST_P(ResourceString, IsTheTextStoredUnderItsIdOrEmpty)
{
    EXPECT_EQ(LoadResourceString(GetParam().id), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Strings, ResourceString, testing::ValuesIn(kStrings));

std::vector<std::string_view> SplitFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        fields.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

// The document template reads its seven fields by position; an extra or missing line feed shifts them all.
TEST(DocumentString, HoldsSevenFieldsWithoutFilterOrExtension)
{
    const std::vector<std::string_view> fields = SplitFields(LoadResourceString(IDR_MAINFRAME));
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[0], "A3 SysEx Editor");  // window title
    EXPECT_EQ(fields[1], "Orvo");             // document name
    EXPECT_EQ(fields[2], "Orvo Document");    // new-file name
    EXPECT_TRUE(fields[3].empty());           // file-type filter
    EXPECT_TRUE(fields[4].empty());           // default extension
    EXPECT_EQ(fields[5], "Orvo.Document");    // registry type id
    EXPECT_EQ(fields[6], "Orvo Document");    // registry type name
}

}  // namespace

}  // namespace orvo
