// The hex dump dialog: the dump listed as hexadecimal lines, and "Copy" writing them to a text file.
#pragma once

#include "dialog.h"
#include "dump_image.h"

#include <span>

class QWidget;

namespace orvo {

class CHexDumpDlg : public CDialog {
public:
    // image: the whole image of the document, from its first byte; read only, not owned.
    explicit CHexDumpDlg(std::span<const Byte, kImageSize> image, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    void OnCopy();

    std::span<const Byte, kImageSize> m_pData;
};

}  // namespace orvo
