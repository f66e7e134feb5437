// The volume dialog: two digits between "-" (1057) and "+" (1056).
#include "volume_dlg.h"

#include "number_templates.h"
#include "resource_ids.h"

namespace orvo {

namespace {
// Sets the shared number step to 1 to 10 in two digits, so 7 shows as 07.
constexpr NumberStepSpec kVolumeSpec{10,      "%02d", IDC_VOLUME_NUMBER, IDC_VOLUME_MINUS, IDC_VOLUME_PLUS,
                                     "Volume"};
}  // namespace

// Unless m_nValue is set before the run, it is 0 and shows as 00; "-" then gives 10 and "+" gives
// 1.
CVolumeDlg::CVolumeDlg(QWidget* parent) : CNumberStepDlg(VolumeTemplate(), kVolumeSpec, parent)
{
    static const MessageEntry<CVolumeDlg> kMessages[] = {
        {IDC_VOLUME_MINUS, Notify::Clicked, &CVolumeDlg::OnMinus},
        {IDC_VOLUME_PLUS, Notify::Clicked, &CVolumeDlg::OnPlus},
    };
    BindMessages(this, kMessages);
}

}  // namespace orvo
