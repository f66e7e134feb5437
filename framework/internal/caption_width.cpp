// Room for a window's caption: its text in the title bar's font and the title bar's icon and buttons.
#include "caption_width.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>

namespace orvo {

namespace {

// The icon, three buttons and their spacing take about nine times the line height of the title bar's font
// (measured on a light window manager, which elides a longer caption).
constexpr int kTitleBarLines = 9;

}  // namespace

int CaptionWidth(const QString& caption)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + kTitleBarLines * metrics.height();
}

}  // namespace orvo
