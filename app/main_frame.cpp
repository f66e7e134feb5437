// The main frame's placement, kept as "Settings"/"WindowPos" in the profile.
#include "main_frame.h"

#include "win_app.h"
#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>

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

// A missing or malformed value keeps the placement the frame was made with. A stored one is shown where
// the user can reach it: on a screen of this start, and not minimised.
void CMainFrame::RestorePlacement()
{
    const CWinApp* app = CWinApp::Get();
    if (app == nullptr) return;
    const std::optional<WindowPlacement> placement =
        ParseWindowPlacement(app->GetProfileString(kSettingsSection, kWindowPosKey));
    if (placement) SetWindowPlacement(PlacementOnScreens(*placement, AvailableScreenAreas()));
}

QList<QRect> CMainFrame::AvailableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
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
