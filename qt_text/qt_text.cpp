// Dump text on the Qt side: every conversion goes through the model's name text rules.
#include "qt_text.h"

#include "name_text.h"

#include <algorithm>
#include <string>

namespace orvo {

QString DumpTextToQString(std::string_view bytes)
{
    return QString::fromStdU32String(DecodeText(bytes));
}

QString NameToQString(std::span<const Byte> nameBytes)
{
    return QString::fromStdU32String(DecodeName(nameBytes));
}

// Characters, not UTF-16 units: a character beyond U+FFFF is one character of the name.
void QStringToName(const QString& text, std::span<Byte, kNameSize> out)
{
    EncodeName(text.toStdU32String(), out);
}

bool HasDumpBytes(const QString& text)
{
    const std::u32string characters = text.toStdU32String();
    return std::all_of(characters.begin(), characters.end(),
                       [](char32_t c) { return UnicodeToWindows1252(c).has_value(); });
}

// Catalogue names are UTF-8 text; the rule changes ASCII letters only, so any other byte passes unchanged.
QString CasedLabel(std::string_view text, bool on)
{
    return QString::fromStdString(CasedByState(text, on));
}

QString CasedLabel(const QString& text, bool on)
{
    return CasedLabel(text.toStdString(), on);
}

QString BlockListenerName(std::size_t block, const QString& label)
{
    const QString name = QStringLiteral("Block ") + QChar(static_cast<char16_t>(u'A' + block));
    const QString shown = label.trimmed();
    return shown.isEmpty() ? name : name + QStringLiteral(", ") + shown;
}

}  // namespace orvo
