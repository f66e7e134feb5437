// The main frame: restores its stored placement when created and stores it on every close request; a
// dump dropped on it is opened.
#pragma once

#include "frame_wnd.h"

#include <QString>

#include <optional>

class QMimeData;
namespace orvo {

// The one local .syx file that a drop carries, if that is what it carries.
std::optional<QString> DroppedDumpPath(const QMimeData& data);

class CMainFrame : public CFrameWnd {
public:
    CMainFrame();

protected:
    bool OnCreate() override;
    void OnClose() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void RestorePlacement();
    void StorePlacement();
    static QList<QRect> AvailableScreenAreas();
};

}  // namespace orvo
