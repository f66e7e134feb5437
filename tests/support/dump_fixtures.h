// Dumps built byte by byte for the tests, their files, and plain file reading and writing.
#pragma once

#include "dump_file.h"
#include "dump_image.h"
#include "temp_folder.h"

#include <string>
#include <vector>

namespace orvo {

using Bytes = std::vector<Byte>;

// The whole file, or nothing when it cannot be read.
Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
bool FileExists(const std::string& path);

// The fields of one stored program that the tests set.
struct ProgramSpec {
    int chain = 1;
    std::string name = "PROGRAM";  // up to 7 bytes; the rest of the name is zero
    int volume = 5;
    int threshold = 3;
};
void SetProgram(DumpImage& image, int n, const ProgramSpec& spec);

// The bulk dump file of image with leading in front: header, nibble pairs (low first), end byte.
Bytes DumpFileBytes(const DumpImage& image, const std::string& leading = {});

// 16-bit sums the way the unit checks them: a seed plus every byte of a range of the image.
std::uint16_t SumOf(const DumpImage& image, std::uint16_t seed, std::size_t offset, std::size_t size);

// A dump as the loader could give it, every byte drawn from seed: program n has chain byte firstChain +
// n - 1 (mod 256), and names, parameters, the data block, header bytes after F0, checksums and end
// byte are anything; the leading bytes are anything but F0.
LoadedDump RandomDump(unsigned seed, int firstChain, int leading);

}  // namespace orvo
