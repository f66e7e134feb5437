// The number dialogs as data: a number between "-" and "+", then OK and Cancel.
#include "number_templates.h"

#include "resource_ids.h"
#include "template_fonts.h"

namespace orvo {

namespace {

using K = ControlKind;
namespace S = ControlStyle;

constexpr ControlTemplate kVolumeControls[] = {
    // clang-format off
    // id                kind               text         x   y  cx  cy  style
    {IDOK,               K::DefPushButton,  "OK",        4, 44, 32, 14, S::None},
    {IDCANCEL,           K::PushButton,     "Cancel",   40, 44, 32, 14, S::None},
    {IDC_VOLUME_MINUS,   K::PushButton,     "-",         4, 12, 20, 12, S::None},
    {IDC_VOLUME_PLUS,    K::PushButton,     "+",        52, 12, 20, 12, S::None},
    {IDC_VOLUME_NUMBER,  K::Static,         "",         28, 12, 20, 12, S::AlignCenter},
    // clang-format on
};

constexpr ControlTemplate kThresholdControls[] = {
    // clang-format off
    // id                   kind               text         x   y  cx  cy  style
    {IDOK,                  K::DefPushButton,  "OK",        4, 44, 32, 14, S::None},
    {IDCANCEL,              K::PushButton,     "Cancel",   40, 44, 32, 14, S::None},
    {IDC_THRESHOLD_MINUS,   K::PushButton,     "-",         4, 12, 20, 12, S::None},
    {IDC_THRESHOLD_PLUS,    K::PushButton,     "+",        52, 12, 20, 12, S::None},
    {IDC_THRESHOLD_NUMBER,  K::Static,         "",         28, 12, 20, 12, S::AlignCenter},
    // clang-format on
};

constexpr ControlTemplate kSaveEffectControls[] = {
    // clang-format off
    // id              kind               text                 x   y  cx  cy  style
    {IDOK,             K::DefPushButton,  "OK",                4, 44, 32, 14, S::None},
    {IDCANCEL,         K::PushButton,     "Cancel",           48, 44, 32, 14, S::None},
    {IDC_SAVE_MINUS,   K::PushButton,     "-",                 8, 16, 20, 12, S::None},
    {IDC_SAVE_PLUS,    K::PushButton,     "+",                56, 16, 20, 12, S::None},
    {IDC_SAVE_NUMBER,  K::Static,         "",                 32, 16, 23, 11, S::AlignLeft},
    {IDC_STATIC,       K::GroupBox,       "Program number",    4,  4, 76, 28, S::None},
    // clang-format on
};

}  // namespace

const DialogTemplate& VolumeTemplate()
{
    static const DialogTemplate kTemplate =
        MakeTemplate({IDD_VOLUME, "Volume", 100, 20, 76, 67}, kVolumeControls);
    return kTemplate;
}

const DialogTemplate& ThresholdTemplate()
{
    static const DialogTemplate kTemplate =
        MakeTemplate({IDD_THRESHOLD, "Noise threshold", 100, 20, 76, 67}, kThresholdControls);
    return kTemplate;
}

const DialogTemplate& SaveEffectTemplate()
{
    static const DialogTemplate kTemplate =
        MakeTemplate({IDD_SAVE_EFFECT, "Save effect", 60, 20, 84, 67}, kSaveEffectControls);
    return kTemplate;
}

}  // namespace orvo
