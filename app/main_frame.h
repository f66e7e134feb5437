// The main frame: restores its stored placement when created and stores it on every close request.
#pragma once

#include "frame_wnd.h"

namespace orvo {

class CMainFrame : public CFrameWnd {
protected:
    bool OnCreate() override;
    void OnClose() override;

private:
    void RestorePlacement();
    void StorePlacement();
    static QList<QRect> AvailableScreenAreas();
};

}  // namespace orvo
