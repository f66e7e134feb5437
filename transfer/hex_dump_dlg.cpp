// The hex dump dialog: the dump listed as hexadecimal lines, and "Copy" writing them to a text file.
#include "hex_dump_dlg.h"

#include "hex_listing.h"
#include "list_box.h"
#include "message_box.h"
#include "resource_ids.h"
#include "safe_file.h"
#include "transfer_templates.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvo {

CHexDumpDlg::CHexDumpDlg(std::span<const Byte, kImageSize> image, QWidget* parent)
    : CDialog(HexDumpTemplate(), parent), m_pData(image)
{
    static const MessageEntry<CHexDumpDlg> kMessages[] = {
        {IDC_HEX_COPY, Notify::Clicked, &CHexDumpDlg::OnCopy},
    };
    BindMessages(this, kMessages);
}

// Each line goes in at the end by position, which keeps the built order in a list made with the sort style.
bool CHexDumpDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListBox listing = GetListBox(IDC_HEX_LISTING);
    const std::vector<std::string> lines = HexListing(m_pData.subspan<kListingOffset, kListingLength>());
    for (const std::string& line : lines)
        listing.InsertString(listing.GetCount(), QString::fromLatin1(line));
    return true;
}

// Writes the lines as they stand in the list; the file is replaced only once it is complete.
void CHexDumpDlg::OnCopy()
{
    const CListBox listing = GetListBox(IDC_HEX_LISTING);
    std::vector<std::string> lines;
    for (int row = 0; row < listing.GetCount(); ++row)
        lines.push_back(listing.GetText(row).toLatin1().toStdString());
    const std::string text = HexListingFileText(lines);
    const FileResult written = WriteFileSafely(
        kHexDumpFileName, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!written.ok()) {
        AfxMessageBox(QStringLiteral("- Errore scrittura file"));
        return;
    }
    AfxMessageBox(QStringLiteral("file salvato correttamente"), MB_OK | MB_NOICON, this);
}

}  // namespace orvo
