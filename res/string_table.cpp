// The string table as data, looked up by id.
#include "string_table.h"

#include "command_ids.h"
#include "menu_template.h"
#include "resource_ids.h"

namespace orvo {

namespace {

// The document template's string holds, between line feeds: window title, document name, new-file name,
// filter (none), extension (none), registry type id and registry type name.
constexpr StringResource kStrings[] = {
    // clang-format off
    // id                        text
    {IDR_MAINFRAME,              "A3 SysEx Editor\nOrvo\nOrvo Document\n\n\nOrvo.Document\nOrvo Document"},
    {AFX_IDS_APP_TITLE,          "A3 System Exclusive  Editor"},
    {IDS_OPEN_EXCLUSIVE_FILE,    "Open Exclusive File"},
    // clang-format on
};

}  // namespace

std::string_view LoadResourceString(int id)
{
    for (const StringResource& entry : kStrings) {
        if (entry.id == id) return entry.text;
    }
    return {};
}

}  // namespace orvo
