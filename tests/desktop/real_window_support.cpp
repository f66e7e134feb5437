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

bool ClickAt(QWidget& widget, std::optional<QPoint> offset)
{
    const QPoint at = widget.mapToGlobal(offset.value_or(widget.rect().center()));
    const QString x = QString::number(at.x());
    const QString y = QString::number(at.y());
    // A synced move waits for the pointer to move, which it never does where it already is: it first steps
    // one pixel aside.
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(at.x() + 1), y,
                              QStringLiteral("mousemove"), QStringLiteral("--sync"), x, y,
                              QStringLiteral("click"), QStringLiteral("1")}) == 0;
}

}  // namespace orvo
