// The application object: start-up with the document template, and the Open and About commands.
#pragma once

#include "win_app.h"

namespace orvo {

class COrvoApp : public CWinApp {
public:
    bool InitInstance() override;
    bool OnCommand(int id) override;

    void OnFileOpen();
    void OnAppAbout();

private:
    static DocTemplate MakeDocTemplate();
};

}  // namespace orvo
