// A small dialog template with one control of each kind, and a dialog that records what its handlers saw.
#pragma once

#include "dialog.h"
#include "dialog_template.h"
#include "message_map.h"

#include <utility>
#include <vector>

namespace orvo {

// Provides a dialog for framework tests whose handlers leave traces a test can read afterwards.
// The ids below tie three things together: the controls in the template, the entries of the
// message map and the events recorded. The constructor builds the controls from the template and
// binds the map to the object; from then on a notification with an entry reaches a handler, which
// logs it, counts it or ends the dialog.
inline constexpr int kSampleTemplateId = 200;
inline constexpr int kLabelId = 1001;
inline constexpr int kManualCheckId = 1002;
inline constexpr int kAutoCheckId = 1003;
inline constexpr int kEditId = 1004;
inline constexpr int kListId = 1005;
inline constexpr int kScrollId = 1006;
inline constexpr int kPlusId = 1007;
inline constexpr int kRadioId = 1008;
inline constexpr int kMultiListId = 1009;
inline constexpr int kEndId = 1010;  // a button whose handler ends the dialog with kEndResult
inline constexpr int kEndResult = 42;
inline constexpr int kOtherRadioId = 1011;

// The template is built at the first call and then shared by every dialog made from it. Being
// static, it outlives the dialogs that are given a reference to it.
inline const DialogTemplate& SampleTemplate()
{
    static const DialogTemplate kTemplate{
        kSampleTemplateId,
        "Sample",
        "MS Sans Serif",
        8,
        30,
        20,
        160,
        100,
        {
            // clang-format off
            {IDOK,         ControlKind::DefPushButton, "OK",         4,   80, 40, 14},
            {IDCANCEL,     ControlKind::PushButton,    "Cancel",     50,  80, 40, 14},
            {IDC_STATIC,   ControlKind::GroupBox,      "Group",      2,   2,  100, 40},
            {kLabelId,     ControlKind::Static,        "Label",      8,   12, 40, 8, ControlStyle::AlignCenter},
            {kManualCheckId, ControlKind::CheckBox,    "",           8,   24, 8,  8, ControlStyle::Manual},
            {kAutoCheckId, ControlKind::CheckBox,      "Auto",       20,  24, 30, 8},
            {kEditId,      ControlKind::Edit,          "",           60,  12, 40, 12, ControlStyle::Border},
            {kListId,      ControlKind::ListBox,       "",           110, 4,  40, 60, ControlStyle::Border | ControlStyle::VScroll},
            {kScrollId,    ControlKind::VScrollBar,    "",           100, 50, 11, 22},
            {kPlusId,      ControlKind::PushButton,    "+",          60,  50, 16, 7},
            {kRadioId,     ControlKind::RadioButton,   "  On / Off", 8,   60, 40, 10},
            {kMultiListId, ControlKind::ListBox,       "",           110, 66, 40, 30, ControlStyle::MultipleSel | ControlStyle::Sort},
            {kEndId,       ControlKind::PushButton,    "End",        96,  80, 30, 14},
            {kOtherRadioId, ControlKind::RadioButton,  "Other",      50,  60, 40, 10},
            // clang-format on
        }};
    return kTemplate;
}

class CSampleDlg : public CDialog {
public:
    // The map is static and holds member pointers only, so one table serves all objects, and
    // BindMessages supplies the object. Handlers come in two shapes: OnRecord receives the id and
    // the code, the others take nothing. Controls without an entry, such as the Auto check box and
    // the radio buttons, leave no event.
    explicit CSampleDlg(QWidget* owner = nullptr) : CDialog(SampleTemplate(), owner)
    {
        static const MessageEntry<CSampleDlg> kMessages[] = {
            // clang-format off
            {kManualCheckId, Notify::Clicked,       &CSampleDlg::OnManualCheck},
            {kEditId,        Notify::TextChanged,   &CSampleDlg::OnRecord},
            {kListId,        Notify::DoubleClicked, &CSampleDlg::OnRecord},
            {kScrollId,      Notify::LineUp,        &CSampleDlg::OnRecord},
            {kScrollId,      Notify::LineDown,      &CSampleDlg::OnRecord},
            {kScrollId,      Notify::OtherScroll,   &CSampleDlg::OnRecord},
            {kPlusId,        Notify::Clicked,       &CSampleDlg::OnPlus},
            {kEndId,         Notify::Clicked,       &CSampleDlg::OnEnd},
            // clang-format on
        };
        BindMessages(this, kMessages);
    }

    // Holds id and code in the order the handlers ran. The "+" and End buttons are not logged
    // here.
    std::vector<std::pair<int, Notify>> m_events;
    // Kept apart from m_events so that a test can simply count how often the "+" handler ran.
    int m_nPlus = 0;
    int m_nInit = 0;

    // Counts first and leaves the rest to the base class, whose result is passed on unchanged. A
    // count of 1 shows that initialisation ran once.
    bool OnInitDialog() override
    {
        ++m_nInit;
        return CDialog::OnInitDialog();
    }

private:
    void OnRecord(int id, Notify code) { m_events.emplace_back(id, code); }
    // This handler gets no arguments, so it writes down its own id and code; its events then look
    // the same as those from OnRecord.
    void OnManualCheck() { m_events.emplace_back(kManualCheckId, Notify::Clicked); }
    void OnPlus() { ++m_nPlus; }
    // Ends the dialog with a result of its own, so a test can tell this way out from OK and
    // Cancel.
    void OnEnd() { EndDialog(kEndResult); }
};

}  // namespace orvo
