// The hex dump dialog: the dump listed as hexadecimal lines, and "Copy" writing them to a text file.
#pragma once

#include <span>

#include "dialog.h"
#include "dump_image.h"

class QWidget;

namespace orvo {

class CHexDumpDlg : public CDialog {
public:
    explicit CHexDumpDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;

private:
    // Stands in for the document's image until the caller sets m_pData; declared first so that it exists
    // then.
    DumpImage m_noImage;

public:
    // The whole image of the document, from its first byte; not owned.
    std::span<const Byte, kImageSize> m_pData{m_noImage.bytes};

private:
    void OnCopy();
};

}  // namespace orvo
