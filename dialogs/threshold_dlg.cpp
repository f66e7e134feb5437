// The noise-threshold dialog: two digits between "-" (1059) and "+" (1060).
#include "threshold_dlg.h"

#include "number_templates.h"
#include "resource_ids.h"

namespace orvo {

namespace {
// Sets the shared number step to 1 to 10 in two digits: "+" at 10 shows 01, "-" at 1 shows 10.
constexpr NumberStepSpec kThresholdSpec{
    10, "%02d", IDC_THRESHOLD_NUMBER, IDC_THRESHOLD_MINUS, IDC_THRESHOLD_PLUS, "Noise threshold"};
}  // namespace

CThresholdDlg::CThresholdDlg(QWidget* parent) : CNumberStepDlg(ThresholdTemplate(), kThresholdSpec, parent)
{
    // The handlers are protected in the base, so their addresses can be taken here only through
    // CThresholdDlg.
    static const MessageEntry<CThresholdDlg> kMessages[] = {
        {IDC_THRESHOLD_MINUS, Notify::Clicked, &CThresholdDlg::OnMinus},
        {IDC_THRESHOLD_PLUS, Notify::Clicked, &CThresholdDlg::OnPlus},
    };
    BindMessages(this, kMessages);
}

}  // namespace orvo
