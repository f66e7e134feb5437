// Menus, accelerators and string tables as data.
#pragma once

#include <string_view>
#include <vector>

namespace orvo {

// One menu entry: a command item, a separator (command 0 and empty text) or a pop-up with items.
struct MenuItemTemplate {
    std::string_view text;
    int command = 0;
    std::vector<MenuItemTemplate> popup;

    bool IsSeparator() const { return command == 0 && text.empty() && popup.empty(); }
};

struct MenuTemplate {
    int id;
    std::vector<MenuItemTemplate> popups;  // the menu bar's pop-ups, left to right
};

// One key combination, in the text form of QKeySequence ("Ctrl+O", "Shift+Delete", "F6").
struct AcceleratorTemplate {
    std::string_view keys;
    int command;
};

struct AcceleratorTable {
    int id;
    std::vector<AcceleratorTemplate> keys;
};

struct StringResource {
    int id;
    std::string_view text;
};

}  // namespace orvo
