// Keys and clicks through xdotool, and the waits for the toolkit to see them.
#include "real_window_support.h"

#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace orvo {

bool WaitForKeyFocus(QWidget& window)
{
    return QTest::qWaitFor([&window]() { return QGuiApplication::focusWindow() == window.windowHandle(); },
                           kWaitMs);
}

bool PressKey(const char* key)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(key)}) ==
           0;
}

// The point is given relative to the widget's own X window, which the server translates: the toolkit's idea
// of where the window manager has just put the frame may lag behind, and a click at its global position would
// then miss.
bool ClickAt(QWidget& widget, std::optional<QPoint> offset)
{
    QWidget& window = *widget.window();
    const QPoint at = widget.mapTo(&window, offset.value_or(widget.rect().center()));
    const QString id = QString::number(window.winId());
    const QString x = QString::number(at.x());
    const QString y = QString::number(at.y());
    // A synced move waits for the pointer to move, which it never does where it already is: it first steps
    // one pixel aside.
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QStringLiteral("--window"), id,
                              QString::number(at.x() + 1), y, QStringLiteral("mousemove"),
                              QStringLiteral("--window"), id, QStringLiteral("--sync"), x, y,
                              QStringLiteral("click"), QStringLiteral("1")}) == 0;
}

}  // namespace orvo
