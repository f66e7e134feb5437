// Every resource and control id of the editor, named by role, with the id series that code indexes.
#pragma once

#include <array>
#include <cstddef>

namespace orvo {

// Resources: templates, the main frame's menu, icon and accelerators, and the strings of our own.
inline constexpr int IDR_MAINFRAME = 2;
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_PROGRAM_VIEW = 101;
inline constexpr int IDD_HEX_DUMP = 103;
inline constexpr int IDD_VOLUME = 104;
inline constexpr int IDD_THRESHOLD = 105;
inline constexpr int IDD_EDIT_PARAMS = 106;
inline constexpr int IDD_SAVE_EFFECT = 107;
inline constexpr int IDD_PROGRAM_PRINT = 108;
inline constexpr int IDD_CUT_PROGRAMS = 109;
inline constexpr int IDD_PASTE_PROGRAMS = 110;
inline constexpr int IDS_OPEN_EXCLUSIVE_FILE = 61204;

// Program view (template 101).
inline constexpr int IDC_BLOCK_CHECK_A = 1001;  // on/off check boxes of blocks A to F: 1001 to 1006
inline constexpr int IDC_BLOCK_CHECK_B = 1002;
inline constexpr int IDC_BLOCK_CHECK_C = 1003;
inline constexpr int IDC_BLOCK_CHECK_D = 1004;
inline constexpr int IDC_BLOCK_CHECK_E = 1005;
inline constexpr int IDC_BLOCK_CHECK_F = 1006;
inline constexpr int IDC_BLOCK_NEXT_A = 1007;  // "+" of block k is 1007 + 2k, "-" is 1008 + 2k
inline constexpr int IDC_BLOCK_PREV_A = 1008;
inline constexpr int IDC_BLOCK_NEXT_B = 1009;
inline constexpr int IDC_BLOCK_PREV_B = 1010;
inline constexpr int IDC_BLOCK_NEXT_C = 1011;
inline constexpr int IDC_BLOCK_PREV_C = 1012;
inline constexpr int IDC_BLOCK_NEXT_D = 1013;
inline constexpr int IDC_BLOCK_PREV_D = 1014;
inline constexpr int IDC_BLOCK_NEXT_E = 1015;
inline constexpr int IDC_BLOCK_PREV_E = 1016;
inline constexpr int IDC_BLOCK_NEXT_F = 1017;
inline constexpr int IDC_BLOCK_PREV_F = 1018;
inline constexpr int IDC_BLOCK_NAME_A = 1040;  // short names of blocks A to F: 1040 to 1045
inline constexpr int IDC_BLOCK_NAME_B = 1041;
inline constexpr int IDC_BLOCK_NAME_C = 1042;
inline constexpr int IDC_BLOCK_NAME_D = 1043;
inline constexpr int IDC_BLOCK_NAME_E = 1044;
inline constexpr int IDC_BLOCK_NAME_F = 1045;
inline constexpr int IDC_PROGRAM_NAME = 1046;
inline constexpr int IDC_PROGRAM_CHAIN = 1047;
inline constexpr int IDC_MEMORY_DUMP = 1048;
inline constexpr int IDC_SAVE_EFFECT = 1049;
inline constexpr int IDC_EDIT_PARAMETERS = 1050;
inline constexpr int IDC_VOLUME = 1051;
inline constexpr int IDC_THRESHOLD = 1052;
inline constexpr int IDC_PROGRAM_NUMBER = 1070;
inline constexpr int IDC_CUT = 1084;
inline constexpr int IDC_PASTE = 1085;
inline constexpr int IDC_PROGRAM_SCROLL = 1097;

// Volume, noise-threshold and save-effect dialogs (templates 104, 105, 107); only the volume dialog numbers
// its "-" above its "+".
inline constexpr int IDC_VOLUME_NUMBER = 1054;
inline constexpr int IDC_VOLUME_PLUS = 1056;
inline constexpr int IDC_VOLUME_MINUS = 1057;
inline constexpr int IDC_THRESHOLD_NUMBER = 1058;
inline constexpr int IDC_THRESHOLD_MINUS = 1059;
inline constexpr int IDC_THRESHOLD_PLUS = 1060;
inline constexpr int IDC_SAVE_MINUS = 1061;
inline constexpr int IDC_SAVE_PLUS = 1062;
inline constexpr int IDC_SAVE_NUMBER = 1069;

// Effect parameter editor (template 106).
inline constexpr int IDC_VARIANT_UP = 1019;
inline constexpr int IDC_VARIANT_DOWN = 1020;
inline constexpr int IDC_CHAIN_NUMBER = 1064;
inline constexpr int IDC_CHAIN_DOWN = 1065;
inline constexpr int IDC_CHAIN_UP = 1066;
inline constexpr int IDC_NAME_EDIT = 1067;
inline constexpr int IDC_PRM_A = 1073;  // block buttons A to F: 1073 to 1078
inline constexpr int IDC_PRM_B = 1074;
inline constexpr int IDC_PRM_C = 1075;
inline constexpr int IDC_PRM_D = 1076;
inline constexpr int IDC_PRM_E = 1077;
inline constexpr int IDC_PRM_F = 1078;
inline constexpr int IDC_ON_OFF = 1079;
inline constexpr int IDC_VARIANT_NAME = 1083;
inline constexpr int IDC_PARAM_NAME_1 = 1081;  // column 1 breaks the pattern of columns 2 to 6
inline constexpr int IDC_PARAM_VALUE_1 = 1082;
inline constexpr int IDC_PARAM_NAME_2 = 1106;
inline constexpr int IDC_PARAM_VALUE_2 = 1107;
inline constexpr int IDC_PARAM_NAME_3 = 1108;
inline constexpr int IDC_PARAM_VALUE_3 = 1109;
inline constexpr int IDC_PARAM_NAME_4 = 1110;
inline constexpr int IDC_PARAM_VALUE_4 = 1111;
inline constexpr int IDC_PARAM_NAME_5 = 1112;
inline constexpr int IDC_PARAM_VALUE_5 = 1113;
inline constexpr int IDC_PARAM_NAME_6 = 1114;
inline constexpr int IDC_PARAM_VALUE_6 = 1115;
inline constexpr int IDC_PARAM_SCROLL_1 = 1098;  // value scroll bars of columns 1 to 6: 1098 to 1103
inline constexpr int IDC_PARAM_SCROLL_2 = 1099;
inline constexpr int IDC_PARAM_SCROLL_3 = 1100;
inline constexpr int IDC_PARAM_SCROLL_4 = 1101;
inline constexpr int IDC_PARAM_SCROLL_5 = 1102;
inline constexpr int IDC_PARAM_SCROLL_6 = 1103;

// Cut and paste dialogs (templates 109, 110): the dump's programs and the held ones.
inline constexpr int IDC_PROGRAM_LIST = 1093;
inline constexpr int IDC_HELD_LIST = 1095;
inline constexpr int IDC_PASTE_PROGRAM = 1096;

// Program print range dialog (template 108).
inline constexpr int IDC_PRINT_FROM = 1000;
inline constexpr int IDC_PRINT_TO = 1001;

// Hex dump dialog (template 103).
inline constexpr int IDC_HEX_COPY = 1001;
inline constexpr int IDC_HEX_LISTING = 1041;

// Id series, indexed by block (0 = A to 5 = F) or by parameter column (0 = column 1 to 5 = column 6).
inline constexpr std::size_t kBlockIdCount = 6;
inline constexpr std::size_t kColumnIdCount = 6;

inline constexpr std::array<int, kBlockIdCount> kBlockCheckIds = {IDC_BLOCK_CHECK_A, IDC_BLOCK_CHECK_B,
                                                                  IDC_BLOCK_CHECK_C, IDC_BLOCK_CHECK_D,
                                                                  IDC_BLOCK_CHECK_E, IDC_BLOCK_CHECK_F};
inline constexpr std::array<int, kBlockIdCount> kBlockNameIds = {IDC_BLOCK_NAME_A, IDC_BLOCK_NAME_B,
                                                                 IDC_BLOCK_NAME_C, IDC_BLOCK_NAME_D,
                                                                 IDC_BLOCK_NAME_E, IDC_BLOCK_NAME_F};
inline constexpr std::array<int, kBlockIdCount> kBlockNextIds = {IDC_BLOCK_NEXT_A, IDC_BLOCK_NEXT_B,
                                                                 IDC_BLOCK_NEXT_C, IDC_BLOCK_NEXT_D,
                                                                 IDC_BLOCK_NEXT_E, IDC_BLOCK_NEXT_F};
inline constexpr std::array<int, kBlockIdCount> kBlockPrevIds = {IDC_BLOCK_PREV_A, IDC_BLOCK_PREV_B,
                                                                 IDC_BLOCK_PREV_C, IDC_BLOCK_PREV_D,
                                                                 IDC_BLOCK_PREV_E, IDC_BLOCK_PREV_F};
inline constexpr std::array<int, kBlockIdCount> kPrmIds = {IDC_PRM_A, IDC_PRM_B, IDC_PRM_C,
                                                           IDC_PRM_D, IDC_PRM_E, IDC_PRM_F};
inline constexpr std::array<int, kColumnIdCount> kParamNameIds = {IDC_PARAM_NAME_1, IDC_PARAM_NAME_2,
                                                                  IDC_PARAM_NAME_3, IDC_PARAM_NAME_4,
                                                                  IDC_PARAM_NAME_5, IDC_PARAM_NAME_6};
inline constexpr std::array<int, kColumnIdCount> kParamValueIds = {IDC_PARAM_VALUE_1, IDC_PARAM_VALUE_2,
                                                                   IDC_PARAM_VALUE_3, IDC_PARAM_VALUE_4,
                                                                   IDC_PARAM_VALUE_5, IDC_PARAM_VALUE_6};
inline constexpr std::array<int, kColumnIdCount> kParamScrollIds = {IDC_PARAM_SCROLL_1, IDC_PARAM_SCROLL_2,
                                                                    IDC_PARAM_SCROLL_3, IDC_PARAM_SCROLL_4,
                                                                    IDC_PARAM_SCROLL_5, IDC_PARAM_SCROLL_6};

// The rules the handlers rely on when they map an id back to its block or column.
consteval bool IsIdSeries(const std::array<int, kBlockIdCount>& ids, int first, int step)
{
    int expected = first;
    for (const int id : ids) {
        if (id != expected) return false;
        expected += step;
    }
    return true;
}
static_assert(kBlockIdCount == kColumnIdCount, "both series kinds share IsIdSeries");
static_assert(IsIdSeries(kBlockCheckIds, IDC_BLOCK_CHECK_A, 1));
static_assert(IsIdSeries(kBlockNameIds, IDC_BLOCK_NAME_A, 1));
static_assert(IsIdSeries(kBlockNextIds, IDC_BLOCK_NEXT_A, 2));
static_assert(IsIdSeries(kBlockPrevIds, IDC_BLOCK_PREV_A, 2));
static_assert(IsIdSeries(kPrmIds, IDC_PRM_A, 1));
static_assert(IsIdSeries(kParamScrollIds, IDC_PARAM_SCROLL_1, 1));

// The index (block or column) of control `id` in the series that starts at `first` and advances by `step`;
// a handler bound to the series' ids is only ever called with one of them.
constexpr std::size_t IndexInSeries(int id, int first, int step)
{
    return static_cast<std::size_t>((id - first) / step);
}

}  // namespace orvo
