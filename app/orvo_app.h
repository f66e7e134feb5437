// The application object: start-up with the document template, and the Open and About commands.
#pragma once

#include "win_app.h"

#include <QString>

namespace orvo {

class COrvoApp : public CWinApp {
public:
    // A file named on the command line, opened at start as Open opens a chosen one.
    void SetStartFile(const QString& path) { m_strStartFile = path; }

    bool InitInstance() override;
    bool OnCommand(int id) override;

    void OnFileOpen();
    void OnAppAbout();

private:
    static DocTemplate MakeDocTemplate();

    QString m_strStartFile;
};

}  // namespace orvo
