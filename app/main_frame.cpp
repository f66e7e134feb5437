// The main frame's placement, kept as "Settings"/"WindowPos" in the profile.
#include "main_frame.h"

#include "win_app.h"
#include "window_placement.h"

#include <optional>

namespace orvo {

namespace {

constexpr QLatin1String kWindowPosKey("WindowPos");

}  // namespace

bool CMainFrame::OnCreate()
{
    if (!CFrameWnd::OnCreate()) return false;
    RestorePlacement();
    return true;
}

void CMainFrame::OnClose()
{
    StorePlacement();
    CFrameWnd::OnClose();
}

// A missing or malformed value keeps the placement the frame was made with; the numbers are applied as
// stored.
void CMainFrame::RestorePlacement()
{
    const CWinApp* app = CWinApp::Get();
    if (app == nullptr) return;
    const std::optional<WindowPlacement> placement =
        ParseWindowPlacement(app->GetProfileString(kSettingsSection, kWindowPosKey));
    if (placement) SetWindowPlacement(*placement);
}

void CMainFrame::StorePlacement()
{
    CWinApp* app = CWinApp::Get();
    WindowPlacement placement;
    if (app == nullptr || !GetWindowPlacement(placement)) return;
    placement.flags = IsZoomed() ? WPF_RESTORETOMAXIMIZED : 0;
    app->WriteProfileString(kSettingsSection, kWindowPosKey, FormatWindowPlacement(placement));
}

}  // namespace orvo
