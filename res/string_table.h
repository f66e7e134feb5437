// The string table: the document template's string, the application title and the Open dialog's title.
#pragma once

#include <string_view>

namespace orvo {

// The text of string resource id, or an empty text when there is no such string.
std::string_view LoadResourceString(int id);

}  // namespace orvo
