// The document: the one bulk dump of the run, loaded from and saved to its .syx file.
#pragma once

#include "document.h"
#include "dump_image.h"

#include <QString>

namespace orvo {

class COrvoDoc : public CDocument {
public:
    // New keeps whatever was loaded: the base's new step touches neither the image nor the flags.
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;

    DumpImage m_image;
    int m_nLeading = 0;      // bytes that stood in front of the dump in its file
    bool m_bLoaded = false;  // true once a file has been loaded; never false again
};

}  // namespace orvo
