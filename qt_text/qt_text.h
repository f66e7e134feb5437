// Dump text on the Qt side: the dump's 8-bit text as QString and back, and the letter case of block labels.
#pragma once

#include "dump_image.h"
#include "program_layout.h"

#include <QString>

#include <cstddef>
#include <span>
#include <string_view>

namespace orvo {

// Every byte one character, through the model's one Windows-1252 table.
QString DumpTextToQString(std::string_view bytes);
// A name's characters up to its first zero byte.
QString NameToQString(std::span<const Byte> nameBytes);
// The first seven characters of text, padded with blanks; a character without a byte becomes '?'.
void QStringToName(const QString& text, std::span<Byte, kNameSize> out);
// Whether every character of text has a byte in the dump's text.
bool HasDumpBytes(const QString& text);

// A block's label in capitals while the block is on, in small letters while it is off; only A-Z and a-z
// change.
QString CasedLabel(std::string_view text, bool on);
QString CasedLabel(const QString& text, bool on);

// What a listener hears for a control of block `block` (0 to 5): "Block A", followed by a comma and the
// block's label as the screen shows it ("Block A, COMP") where the label is not blank.
QString BlockListenerName(std::size_t block, const QString& label);

}  // namespace orvo
