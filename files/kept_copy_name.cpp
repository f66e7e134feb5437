// The names of kept copies.
#include "kept_copy_name.h"

namespace orvo {

namespace {

constexpr char kCopySuffix[] = ".orvo-copy";

}  // namespace

std::string KeptCopyName(const FileIdentity& identity)
{
    return std::to_string(identity.device) + "-" + std::to_string(identity.index) + kCopySuffix;
}

}  // namespace orvo
