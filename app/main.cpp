// The editor's entry point: the toolkit's application, then the one application object's run.
#include "orvo_app.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication toolkit(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVO_APP_ID));
    orvo::COrvoApp app;
    return app.Run();
}
