// Draws one printed page of programs with the painter's font, for the print job and the preview alike.
#pragma once

#include "dump_image.h"
#include "page_layout.h"

class QPainter;

namespace orvo {

// Page number page (1 to pages.pageCount) of the job, laid out for the painter's font on its device.
void PrintProgramPage(QPainter& painter, const DumpImage& image, bool loaded, const PageTable& pages,
                      int page);

}  // namespace orvo
