// Checks that hold for every dialog and form template: ids, default button and layout.
#include "about_template.h"
#include "control_lookup.h"
#include "edit_params_template.h"
#include "number_templates.h"
#include "resource_ids.h"
#include "transfer_templates.h"
#include "view_template.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace orvo {

namespace {

struct TemplateCase {
    const char* name;
    const DialogTemplate& (*get)();
    int resourceId;
    bool sized;  // the form view takes the size of the frame's client area instead of its own
};

const TemplateCase kTemplates[] = {
    // clang-format off
    // name            accessor               resource id          sized
    {"About",          AboutTemplate,         IDD_ABOUTBOX,        true},
    {"ProgramView",    ProgramViewTemplate,   IDD_PROGRAM_VIEW,    false},
    {"HexDump",        HexDumpTemplate,       IDD_HEX_DUMP,        true},
    {"Volume",         VolumeTemplate,        IDD_VOLUME,          true},
    {"Threshold",      ThresholdTemplate,     IDD_THRESHOLD,       true},
    {"EditParams",     EditParamsTemplate,    IDD_EDIT_PARAMS,     true},
    {"SaveEffect",     SaveEffectTemplate,    IDD_SAVE_EFFECT,     true},
    {"ProgramPrint",   ProgramPrintTemplate,  IDD_PROGRAM_PRINT,   true},
    {"CutPrograms",    CutProgramsTemplate,   IDD_CUT_PROGRAMS,    true},
    {"PastePrograms",  PasteProgramsTemplate, IDD_PASTE_PROGRAMS,  true},
    // clang-format on
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TemplateCase& c, std::ostream* os)
{
    *os << c.name;
}

// Controls the user acts on; a label or frame may touch them, nothing else may cover them.
bool IsInteractive(ControlKind kind)
{
    return kind != ControlKind::Static && kind != ControlKind::GroupBox && kind != ControlKind::Icon;
}

bool IsFrame(ControlKind kind)
{
    return kind == ControlKind::GroupBox;
}

class EveryTemplate : public testing::TestWithParam<TemplateCase> {};

TEST_P(EveryTemplate, CarriesTheResourceIdItIsLoadedBy)
{
    EXPECT_EQ(GetParam().get().id, GetParam().resourceId);
}

TEST_P(EveryTemplate, GivesEachControlIdToOneControlOnly)
{
    std::set<int> seen;
    for (const ControlTemplate& control : GetParam().get().controls) {
        if (control.id == IDC_STATIC) continue;
        EXPECT_TRUE(seen.insert(control.id).second) << "id " << control.id << " used twice";
    }
}

// Enter presses the default button, so there is at most one and it is OK.
TEST_P(EveryTemplate, HasAtMostOneDefaultButtonAndItIsOk)
{
    int defaults = 0;
    for (const ControlTemplate& control : GetParam().get().controls) {
        if (control.kind != ControlKind::DefPushButton) continue;
        ++defaults;
        EXPECT_EQ(control.id, IDOK);
    }
    EXPECT_LE(defaults, 1);
}

TEST_P(EveryTemplate, KeepsEveryControlVisibleInsideTheDialog)
{
    const DialogTemplate& dialog = GetParam().get();
    const ControlTemplate client{IDC_STATIC, ControlKind::Static, "",        0,
                                 0,          dialog.cx,           dialog.cy, ControlStyle::None};
    for (const ControlTemplate& control : dialog.controls) {
        EXPECT_GT(control.cx, 0) << "id " << control.id << " \"" << control.text << "\"";
        EXPECT_GT(control.cy, 0) << "id " << control.id << " \"" << control.text << "\"";
        EXPECT_TRUE(control.x >= 0 && control.y >= 0) << "id " << control.id << " \"" << control.text << "\"";
        if (GetParam().sized) {
            EXPECT_TRUE(Contains(client, control)) << "id " << control.id << " \"" << control.text << "\"";
        }
    }
}

TEST_P(EveryTemplate, LetsNoControlCoverAButtonListOrField)
{
    const auto& controls = GetParam().get().controls;
    for (const ControlTemplate& active : controls) {
        if (!IsInteractive(active.kind)) continue;
        for (const ControlTemplate& other : controls) {
            if (&other == &active || IsFrame(other.kind)) continue;
            EXPECT_FALSE(Overlap(active, other)) << "id " << active.id << " \"" << active.text << "\" and id "
                                                 << other.id << " \"" << other.text << "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, EveryTemplate, testing::ValuesIn(kTemplates),
                         [](const testing::TestParamInfo<TemplateCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(Templates, UseDistinctResourceIds)
{
    std::set<int> seen;
    for (const TemplateCase& entry : kTemplates) {
        EXPECT_TRUE(seen.insert(entry.get().id).second) << entry.name;
    }
}

}  // namespace

}  // namespace orvo
