// The nibble-coded bulk dump file: decoding it into a DumpImage, encoding an image back, loading and saving.
#pragma once

#include "dump_image.h"
#include "safe_file.h"

#include <span>
#include <string>
#include <vector>

namespace orvo {

// What the user is told about a file whose size is not that of a bulk dump.
inline constexpr char kWrongSizeMessage[] = "Formato del file selezionato non compatibile";

enum class LoadStatus { Ok, CannotOpen, WrongSize };

struct LoadResult {
    LoadStatus status;
    FileResult file;  // why the file could not be read, for CannotOpen
};

// Decodes a whole file. On Ok, image and leading receive the dump and the number of bytes that
// preceded it; otherwise both are left exactly as they were. The only rejection is a file whose size,
// less the leading bytes, is not kFileDumpSize.
LoadStatus DecodeDump(std::span<const Byte> file, DumpImage& image, int& leading);

// Reads the file at path and decodes it.
LoadResult LoadDump(const std::string& path, DumpImage& image, int& leading);

// The file bytes of the image: leading bytes, header, nibble pairs, end byte. Checksums are taken as
// they stand; leading is limited to 0..kMaxLeadingBytes.
std::vector<Byte> EncodeDump(const DumpImage& image, int leading);

// Renews both checksums in the image, then writes its file safely.
FileResult SaveDump(const std::string& path, DumpImage& image, int leading);

}  // namespace orvo
