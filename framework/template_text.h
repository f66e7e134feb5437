// The text of a template, menu or string resource, held as UTF-8 in a string_view, as a QString.
#pragma once

#include <QString>

#include <string_view>

namespace orvo {

inline QString TemplateText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace orvo
