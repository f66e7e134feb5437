// The names of kept copies.
#include "kept_copy_name.h"

#include "random_letters.h"

namespace orvo {

namespace {

constexpr std::size_t kMaxCopyStem = 150;  // leaves room for the identity and the letters in 255 bytes
constexpr char kCopySuffix[] = ".orvo-copy";

// "." + device + "-" + index + ".": the part of a copy's name that tells whose copy it is.
std::string IdentityPart(const FileIdentity& identity)
{
    return "." + std::to_string(identity.device) + "-" + std::to_string(identity.index) + ".";
}

}  // namespace

std::string KeptCopyName(const std::string& fileName, const FileIdentity& identity)
{
    return fileName.substr(0, kMaxCopyStem) + IdentityPart(identity) + RandomLetters() + kCopySuffix;
}

bool IsKeptCopyOf(const std::string& name, const FileIdentity& identity)
{
    const std::string part = IdentityPart(identity);
    const std::size_t suffix = sizeof kCopySuffix - 1;
    const std::size_t tail = part.size() + kRandomLetters + suffix;
    return name.size() > tail && name.compare(name.size() - suffix, suffix, kCopySuffix) == 0 &&
           name.compare(name.size() - tail, part.size(), part) == 0;
}

}  // namespace orvo
