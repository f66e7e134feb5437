// Test fixture for the effect parameter editor: a program built byte by byte and a run answered by a test.
#pragma once

#include "edit_params_dlg.h"
#include "test_seams.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace orvo {

namespace editor_test {

using Program = std::array<std::uint8_t, 64>;
using Params = std::array<std::uint8_t, 6>;

// Where block A to F lies in the working copy: state byte, half, first parameter byte.
struct Place {
    std::size_t stateByte;
    int half;
    std::size_t parameters;
};
inline constexpr std::array<Place, 6> kPlaces = {
    {{5, 0, 16}, {5, 1, 22}, {6, 0, 28}, {7, 0, 40}, {7, 1, 46}, {8, 0, 52}}};

inline constexpr std::size_t kChainAt = 0;
inline constexpr std::size_t kNameAt = 9;

// Control ids of the editor.
inline constexpr int kChainText = 1064;
inline constexpr int kChainDown = 1065;
inline constexpr int kChainUp = 1066;
inline constexpr int kNameField = 1067;
inline constexpr int kVariantText = 1083;
inline constexpr int kVariantUp = 1019;
inline constexpr int kVariantDown = 1020;
inline constexpr int kOnOff = 1079;
inline constexpr std::array<int, 6> kBlockButtons = {1073, 1074, 1075, 1076, 1077, 1078};
inline constexpr std::array<int, 6> kNameTexts = {1081, 1106, 1108, 1110, 1112, 1114};
inline constexpr std::array<int, 6> kValueTexts = {1082, 1107, 1109, 1111, 1113, 1115};
inline constexpr std::array<int, 6> kScrollBars = {1098, 1099, 1100, 1101, 1102, 1103};

// A program of `chain` named "PRGNAME": every block on at variant 0 with parameter bytes 0 (which every
// coding reads back as 0), and every byte that belongs to no block set to `filler`.
inline Program MakeProgram(int chain, std::uint8_t filler = 0xA5)
{
    Program p{};
    p.fill(filler);
    p[kChainAt] = static_cast<std::uint8_t>(chain);
    for (std::size_t i = 0; i < 7; ++i)
        p[kNameAt + i] = static_cast<std::uint8_t>("PRGNAME"[i]);
    for (const Place& place : kPlaces) {
        p[place.stateByte] &= place.half == 0 ? 0xF0 : 0x0F;
        for (std::size_t i = 0; i < 6; ++i)
            p[place.parameters + i] = 0;
    }
    return p;
}

inline int VariantOf(const Program& p, std::size_t block)
{
    const Place& place = kPlaces[block];
    return (p[place.stateByte] >> (4 * place.half)) & 0x7;
}

inline bool IsOff(const Program& p, std::size_t block)
{
    const Place& place = kPlaces[block];
    return ((p[place.stateByte] >> (4 * place.half)) & 0x8) != 0;
}

inline void SetState(Program& p, std::size_t block, int variant, bool off)
{
    const Place& place = kPlaces[block];
    const int shift = 4 * place.half;
    const int nibble = (variant & 0x7) | (off ? 0x8 : 0);
    p[place.stateByte] =
        static_cast<std::uint8_t>((p[place.stateByte] & ~(0xF << shift)) | (nibble << shift));
}

inline void SetParams(Program& p, std::size_t block, const Params& params)
{
    for (std::size_t i = 0; i < 6; ++i)
        p[kPlaces[block].parameters + i] = params[i];
}

inline Params ParamsOf(const Program& p, std::size_t block)
{
    Params params{};
    for (std::size_t i = 0; i < 6; ++i)
        params[i] = p[kPlaces[block].parameters + i];
    return params;
}

// The default bytes of the six effect types of chain 1, blocks A to F.
inline constexpr std::array<Params, 6> kChain1Defaults = {{
    {12, 10, 30, 0, 0, 0},   // "COMP   "
    {50, 50, 52, 22, 3, 0},  // "DIST  1"
    {120, 0, 0, 0, 0, 0},    // "EXCITER"
    {38, 60, 65, 22, 0, 8},  // "DELAY 1"
    {1, 1, 1, 1, 1, 1},      // "CHORUS1"
    {6, 14, 0, 8, 15, 18},   // "ROOM  1"
}};

inline void Click(CDialog& dialog, int id)
{
    dialog.Dispatch(id, Notify::Clicked);
}

inline QString Text(const CDialog& dialog, int id)
{
    return dialog.GetDlgItemText(id);
}

// The six value texts, column 1 to column 6.
inline std::array<QString, 6> ValueTexts(const CDialog& dialog)
{
    std::array<QString, 6> texts;
    for (std::size_t column = 0; column < texts.size(); ++column)
        texts[column] = Text(dialog, kValueTexts[column]);
    return texts;
}

// Runs the editor on `program`, lets `act` drive it, then ends it with `endId`. The program the
// caller holds is replaced by the dialog's bytes only on OK, as the program view does.
struct EditorRun {
    int result;
    Program program;
};

inline EditorRun RunEditor(const Program& program, const std::function<void(CDialog&)>& act, int endId = IDOK)
{
    CEditParamsDlg dialog;
    dialog.m_program.bytes = program;
    auto guard = InstallDialogAnswerer([&](CDialog& open) {
        act(open);
        Click(open, endId);
        return endId;
    });
    EditorRun run{dialog.DoModal(), program};
    if (run.result == IDOK) run.program = dialog.m_program.bytes;
    return run;
}

}  // namespace editor_test

}  // namespace orvo
