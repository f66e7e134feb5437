// The main frame's menu and accelerators as data, in the order they appear.
#include "menu_resources.h"

#include "command_ids.h"
#include "resource_ids.h"

#include <iterator>

namespace orvo {

namespace {

// Clipboard and pane keys are bound although nothing handles their commands.
constexpr AcceleratorTemplate kMainKeys[] = {
    // clang-format off
    // keys            command
    {"Ctrl+N",         ID_FILE_NEW},
    {"Ctrl+O",         ID_FILE_OPEN},
    {"Ctrl+S",         ID_FILE_SAVE},
    {"Ctrl+P",         ID_FILE_PRINT},
    {"Ctrl+Z",         ID_EDIT_UNDO},
    {"Alt+Backspace",  ID_EDIT_UNDO},
    {"Ctrl+Y",         ID_EDIT_REDO},
    {"Ctrl+Shift+Z",   ID_EDIT_REDO},
    {"Ctrl+X",         ID_EDIT_CUT},
    {"Shift+Delete",   ID_EDIT_CUT},
    {"Ctrl+C",         ID_EDIT_COPY},
    {"Ctrl+Insert",    ID_EDIT_COPY},
    {"Ctrl+V",         ID_EDIT_PASTE},
    {"Shift+Insert",   ID_EDIT_PASTE},
    {"F6",             ID_NEXT_PANE},
    {"Shift+F6",       ID_PREV_PANE},
    // clang-format on
};

// A leaf entry, with no children. "&" marks the mnemonic letter; a shortcut after the tab is label
// text, while the key itself is bound in kMainKeys, so change both together.
MenuItemTemplate Item(std::string_view text, int command)
{
    return {text, command, {}};
}
// Command 0 alone does not mark a separator, since the File and Help entries carry 0 too; the
// empty text and missing children set it apart.
MenuItemTemplate Separator()
{
    return {"", 0, {}};
}

// Mnemonics must stay distinct within the menu: O, S, A, P, V, R and X are taken.
MenuItemTemplate FileMenu()
{
    return {"&File",
            0,
            {
                // clang-format off
                Item("&Open...\tCtrl+O",  ID_FILE_OPEN),
                Item("&Save\tCtrl+S",     ID_FILE_SAVE),
                Item("Save &As...",       ID_FILE_SAVE_AS),
                // clang-format on
                Separator(),
                Item("&Print...\tCtrl+P", ID_FILE_PRINT),
                Item("Print Pre&view", ID_FILE_PRINT_PREVIEW),
                Item("P&rint Setup...", ID_FILE_PRINT_SETUP),
                Separator(),
                Item("Recent File", ID_FILE_MRU_FILE1),
                Separator(),
                Item("E&xit", ID_APP_EXIT),
            }};
}

// The view names the step in each item's text and greys an item with nothing to undo or redo.
MenuItemTemplate EditMenu()
{
    return {"&Edit",
            0,
            {
                // clang-format off
                Item("&Undo\tCtrl+Z",  ID_EDIT_UNDO),
                Item("&Redo\tCtrl+Y",  ID_EDIT_REDO),
                // clang-format on
            }};
}

MenuItemTemplate HelpMenu()
{
    return {"&Help",
            0,
            {
                Item("&About Orvo...", ID_APP_ABOUT),
            }};
}

}  // namespace

const MenuTemplate& MainMenu()
{
    static const MenuTemplate kMenu{IDR_MAINFRAME, {FileMenu(), EditMenu(), HelpMenu()}};
    return kMenu;
}

// Several keys may share a command, as Ctrl+X and Shift+Delete both give ID_EDIT_CUT, so a search
// by command can match twice.
const AcceleratorTable& MainAccelerators()
{
    static const AcceleratorTable kTable{IDR_MAINFRAME, {std::begin(kMainKeys), std::end(kMainKeys)}};
    return kTable;
}

}  // namespace orvo
