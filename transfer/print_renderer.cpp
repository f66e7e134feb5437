// Draws one printed page of programs with the painter's font, for the print job and the preview alike.
#include "print_renderer.h"

#include "qt_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace orvo {

void PrintProgramPage(QPainter& painter, const DumpImage& image, bool loaded, const PageTable& pages,
                      int page)
{
    const QFontMetrics metrics(painter.font(), painter.device());
    const int height = metrics.ascent() + metrics.descent();
    const int widest = metrics.maxWidth();
    // Each output's y is its top edge; drawText wants the baseline, one ascent lower. The layout holds the
    // names' raw bytes, drawn as dump text.
    for (const TextOutput& output : LayOutPage(image, loaded, pages, page, height, widest))
        painter.drawText(output.x, output.y + metrics.ascent(), DumpTextToQString(output.text));
}

}  // namespace orvo
