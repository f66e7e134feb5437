// The main frame's placement, kept as "Settings"/"WindowPos" in the profile, and the dump dropped on it.
#include "main_frame.h"

#include "win_app.h"
#include "window_placement.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace orvo {

namespace {

constexpr QLatin1String kWindowPosKey("WindowPos");
constexpr QLatin1String kDumpSuffix(".syx");

}  // namespace

// A drop of several files, of a folder name, of text or of a remote address is refused as a whole: the
// desktop shows the refusal on the pointer, and no message interrupts the drag.
std::optional<QString> DroppedDumpPath(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    const QString path = urls.front().toLocalFile();
    if (!path.endsWith(kDumpSuffix, Qt::CaseInsensitive)) return std::nullopt;
    return path;
}

CMainFrame::CMainFrame()
{
    setAcceptDrops(true);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppedDumpPath(*event->mimeData())) event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event)
{
    if (DroppedDumpPath(*event->mimeData())) event->acceptProposedAction();
}

// The file is opened once the drop has ended, so that the program it came from does not wait while the
// editor asks about unsaved work or reports a refused file.
void CMainFrame::dropEvent(QDropEvent* event)
{
    const std::optional<QString> path = DroppedDumpPath(*event->mimeData());
    if (!path) return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [path = *path] {
        if (CWinApp* app = CWinApp::Get()) app->OpenDocumentFile(path);
    });
}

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
