// The cut, paste, print range and hex dump dialogs as data, row by row in the order the controls are created.
#include "transfer_templates.h"

#include "resource_ids.h"
#include "template_fonts.h"

#include <string_view>

namespace orvo {

namespace {

using K = ControlKind;
namespace S = ControlStyle;

// Program lists keep the order of insertion and allow one selection at a time.
constexpr unsigned kProgramList = S::Border | S::VScroll;
// The listing is created sorting, but its lines are inserted by position, which keeps their order.
constexpr unsigned kHexListing = S::Border | S::VScroll | S::MultipleSel | S::Sort | S::NoIntegralHeight;

// The column heading over the listing, which the listing's lines follow character for character.
constexpr std::string_view kHexHeading =
    "Disp  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ------char------";

constexpr ControlTemplate kCutControls[] = {
    // clang-format off
    // id               kind               text                                  x    y   cx  cy  style
    {IDOK,              K::DefPushButton,  "OK",                               124, 104,  50, 14, S::None},
    {IDCANCEL,          K::PushButton,     "Cancel",                           124, 124,  50, 14, S::None},
    {IDC_STATIC,        K::GroupBox,       "Programs list",                      4,   4,  84, 88, S::None},
    {IDC_PROGRAM_LIST,  K::ListBox,        "",                                   8,  16,  76, 72, kProgramList},
    {IDC_STATIC,        K::GroupBox,       "Selected program(s)",               96,   4,  80, 88, S::None},
    {IDC_HELD_LIST,     K::ListBox,        "",                                 100,  16,  71, 72, kProgramList},
    {IDC_STATIC,        K::Static,         "To select a program, double",        4,  96, 108,  8, S::AlignLeft},
    {IDC_STATIC,        K::Static,         "click on a program name into",       4, 104,  93,  8, S::AlignLeft},
    {IDC_STATIC,        K::Static,         "'Program list' list-box;",           4, 112,  93,  8, S::AlignLeft},
    {IDC_STATIC,        K::Static,         "To deselect a program, double",      4, 120,  96,  8, S::AlignLeft},
    {IDC_STATIC,        K::Static,         "click on a program name into",       4, 128,  93,  8, S::AlignLeft},
    {IDC_STATIC,        K::Static,         "'Selected program(s)' list-box.",    4, 136,  93,  8, S::AlignLeft},
    // clang-format on
};

constexpr ControlTemplate kPasteControls[] = {
    // clang-format off
    // id                kind            text                                          x    y   cx  cy  style
    {IDCANCEL,           K::PushButton,  "Exit",                                     124, 124,  48, 16, S::None},
    {IDC_STATIC,         K::GroupBox,    "Programs list",                             92,   8,  84, 88, S::None},
    {IDC_PROGRAM_LIST,   K::ListBox,     "",                                          96,  20,  76, 72, kProgramList},
    {IDC_STATIC,         K::GroupBox,    "Cutted program(s)",                          4,   8,  80, 88, S::None},
    {IDC_HELD_LIST,      K::ListBox,     "",                                           8,  20,  71, 72, kProgramList},
    {IDC_PASTE_PROGRAM,  K::PushButton,  "Paste",                                    124, 104,  48, 16, S::None},
    {IDC_STATIC,         K::Static,      "To paste program, select a program",         4, 100, 116,  9, S::AlignLeft},
    {IDC_STATIC,         K::Static,      "name into 'Cutted program(s)' list-box;",    4, 108, 120,  9, S::AlignLeft},
    {IDC_STATIC,         K::Static,      "then select a program number into",          4, 116, 116,  9, S::AlignLeft},
    {IDC_STATIC,         K::Static,      "'Programs list' list-box;",                  4, 124, 120,  9, S::AlignLeft},
    {IDC_STATIC,         K::Static,      "then press on Paste button.",                4, 132, 116,  9, S::AlignLeft},
    // clang-format on
};

constexpr ControlTemplate kPrintControls[] = {
    // clang-format off
    // id             kind               text                                x   y   cx  cy  style
    {IDC_PRINT_FROM,  K::Edit,           "",                                64, 28,  17, 12, S::Border},
    {IDC_PRINT_TO,    K::Edit,           "",                               120, 28,  17, 12, S::Border},
    {IDOK,            K::DefPushButton,  "OK",                              88, 52,  50, 14, S::None},
    {IDCANCEL,        K::PushButton,     "Cancel",                          88, 72,  50, 14, S::None},
    {IDC_STATIC,      K::Static,         "Print from program",               4, 29,  60,  8, S::AlignLeft},
    {IDC_STATIC,      K::Static,         "to program",                      84, 29,  36,  8, S::AlignLeft},
    {IDC_STATIC,      K::Static,         "A3 System Exclusive Print out",    3,  5, 137,  8, S::AlignCenter},
    // clang-format on
};

constexpr ControlTemplate kHexDumpControls[] = {
    // clang-format off
    // id              kind               text            x    y   cx  cy  style
    {IDC_STATIC,       K::Static,         kHexHeading,    4,   4, 292, 11, S::AlignLeft},
    {IDC_HEX_LISTING,  K::ListBox,        "",             4,  16, 296, 96, kHexListing},
    {IDOK,             K::DefPushButton,  "OK",         132, 116,  36, 14, S::None},
    {IDC_HEX_COPY,     K::PushButton,     "Copy",       236, 116,  38, 12, S::None},
    // clang-format on
};

}  // namespace

const DialogTemplate& CutProgramsTemplate()
{
    static const DialogTemplate kTemplate =
        MakeTemplate({IDD_CUT_PROGRAMS, "ORVO - Cut program(s)", 30, 20, 180, 147}, kCutControls);
    return kTemplate;
}

const DialogTemplate& PasteProgramsTemplate()
{
    static const DialogTemplate kTemplate =
        MakeTemplate({IDD_PASTE_PROGRAMS, "ORVO - Paste program(s)", 30, 20, 180, 143}, kPasteControls);
    return kTemplate;
}

const DialogTemplate& ProgramPrintTemplate()
{
    static const DialogTemplate kTemplate =
        MakeTemplate({IDD_PROGRAM_PRINT, "Program Print", 40, 20, 144, 92}, kPrintControls);
    return kTemplate;
}

const DialogTemplate& HexDumpTemplate()
{
    static const DialogTemplate kTemplate = MakeTemplate(
        {IDD_HEX_DUMP, "Hex Dump", 20, 20, 306, 131}, kHexDumpControls, kHexDumpFontName, kHexDumpFontPoints);
    return kTemplate;
}

}  // namespace orvo
