// The menu and the accelerators bind only commands the framework routes, and agree with each other.
#include "command_ids.h"
#include "menu_resources.h"
#include "resource_ids.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

namespace {

// Every command the platform layer knows how to route.
const std::set<int> kKnownCommands = {
    // clang-format off
    ID_FILE_NEW,   ID_FILE_OPEN, ID_FILE_SAVE,  ID_FILE_SAVE_AS, ID_FILE_PRINT_SETUP, ID_FILE_PRINT,
    ID_FILE_PRINT_PREVIEW,       ID_FILE_MRU_FILE1,              ID_EDIT_COPY,        ID_EDIT_CUT,
    ID_EDIT_PASTE, ID_EDIT_UNDO, ID_EDIT_REDO,  ID_APP_ABOUT,    ID_APP_EXIT,         ID_NEXT_PANE,
    ID_PREV_PANE,
    // clang-format on
};

// The key text after the tab of a menu item, or empty.
std::string_view ShortcutHint(std::string_view text)
{
    // For "Save\tCtrl+S" the tab is at index 4, so the hint is the view from index 5, "Ctrl+S".
    // The view points into the caller's text and is valid only as long as that text.
    const size_t tab = text.find('\t');
    return tab == std::string_view::npos ? std::string_view{} : text.substr(tab + 1);
}

// The lower-cased letter after the '&' of a menu text, or 0 when it has none.
char Mnemonic(std::string_view text)
{
    const size_t amp = text.find('&');
    // An '&' as the last character has no letter after it and counts as no mnemonic.
    if (amp == std::string_view::npos || amp + 1 >= text.size()) return 0;
    // The cast to unsigned char comes first because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[amp + 1])));
}

TEST(MainMenu, BindsEveryItemToAKnownCommand)
{
    const MenuTemplate& menu = MainMenu();
    EXPECT_EQ(menu.id, IDR_MAINFRAME);
    ASSERT_FALSE(menu.popups.empty());
    for (const MenuItemTemplate& popup : menu.popups) {
        // Stops the test here, since front() and back() below are undefined on an empty list.
        ASSERT_FALSE(popup.popup.empty()) << popup.text;
        EXPECT_FALSE(popup.popup.front().IsSeparator()) << popup.text;
        EXPECT_FALSE(popup.popup.back().IsSeparator()) << popup.text;
        for (size_t i = 0; i < popup.popup.size(); ++i) {
            const MenuItemTemplate& item = popup.popup[i];
            if (item.IsSeparator()) {
                EXPECT_FALSE(popup.popup[i - 1].IsSeparator()) << "two separators in a row in " << popup.text;
                continue;
            }
            EXPECT_TRUE(kKnownCommands.count(item.command)) << item.text << " has command " << item.command;
            // Items may not open submenus: the tests here walk only the bar and one level below
            // it, so deeper items would go unchecked.
            EXPECT_TRUE(item.popup.empty()) << item.text;
        }
    }
}

// The key shown beside an item must be the key that runs the same command.
TEST(MainMenu, ShowsOnlyShortcutsTheAcceleratorsBind)
{
    const AcceleratorTable& keys = MainAccelerators();
    int hints = 0;
    for (const MenuItemTemplate& popup : MainMenu().popups) {
        for (const MenuItemTemplate& item : popup.popup) {
            const std::string_view hint = ShortcutHint(item.text);
            if (hint.empty()) continue;
            ++hints;
            bool bound = false;
            // The hint and the key text are compared character by character, so both tables must
            // spell a key the same way, and the command must match too.
            for (const AcceleratorTemplate& key : keys.keys)
                bound = bound || (key.keys == hint && key.command == item.command);
            EXPECT_TRUE(bound) << item.text;
        }
    }
    // Without any hint the loop above would check nothing and still pass.
    EXPECT_GT(hints, 0);
}

TEST(MainMenu, GivesEachItemOfAPopupItsOwnMnemonic)
{
    std::set<char> bar;
    for (const MenuItemTemplate& popup : MainMenu().popups) {
        // Unlike the items below, a bar title without a mnemonic is not skipped: its 0 goes into
        // the set, so a second such title fails.
        EXPECT_TRUE(bar.insert(Mnemonic(popup.text)).second) << popup.text;
        std::set<char> letters;
        for (const MenuItemTemplate& item : popup.popup) {
            const char letter = Mnemonic(item.text);
            if (letter != 0) {
                EXPECT_TRUE(letters.insert(letter).second) << item.text;
            }
        }
    }
}

TEST(MainAccelerators, BindKnownCommandsToDistinctWellFormedKeys)
{
    const AcceleratorTable& table = MainAccelerators();
    EXPECT_EQ(table.id, IDR_MAINFRAME);
    ASSERT_FALSE(table.keys.empty());
    std::set<std::string_view> seen;
    for (const AcceleratorTemplate& key : table.keys) {
        EXPECT_TRUE(kKnownCommands.count(key.command)) << key.keys;
        EXPECT_TRUE(seen.insert(key.keys).second) << key.keys << " bound twice";
        std::string_view rest = key.keys;
        // Each modifier is stripped at most once, in this order. "Ctrl+Shift+S" shrinks to "S",
        // but "Shift+Ctrl+S" stops at "Ctrl+S" and fails the '+' check below. With one fixed
        // order, comparing texts is enough to find a combination bound twice.
        for (std::string_view modifier : {"Ctrl+", "Shift+", "Alt+"}) {
            if (rest.substr(0, modifier.size()) == modifier) rest.remove_prefix(modifier.size());
        }
        // A text of modifiers alone, such as "Ctrl+", leaves nothing here.
        EXPECT_FALSE(rest.empty()) << key.keys;
        EXPECT_EQ(rest.find('+'), std::string_view::npos)
            << key.keys << ": modifiers in the order Ctrl, Shift, Alt";
    }
}

}  // namespace

}  // namespace orvo
