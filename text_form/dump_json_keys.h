// The member names of a dump's JSON text, shared by its writer and its reader.
#pragma once

#include <cstddef>

namespace orvo::json_keys {

inline constexpr char kFormat[] = "format";
inline constexpr char kFormatName[] = "orvo-tool dump";
inline constexpr char kVersion[] = "version";
inline constexpr int kVersionNumber = 1;

inline constexpr char kLeading[] = "leading";
inline constexpr char kHeader[] = "header";
inline constexpr char kData[] = "data";
inline constexpr char kDataChecksum[] = "data_checksum";
inline constexpr char kPrograms[] = "programs";
inline constexpr char kProgramChecksum[] = "program_checksum";
inline constexpr char kEnd[] = "end";
inline constexpr char kStored[] = "stored";
inline constexpr char kComputed[] = "computed";

inline constexpr char kNumber[] = "number";
inline constexpr char kName[] = "name";
inline constexpr char kChain[] = "chain";
inline constexpr char kVolume[] = "volume";
inline constexpr char kThreshold[] = "threshold";
inline constexpr char kBlocks[] = "blocks";
inline constexpr char kRaw[] = "raw";

inline constexpr char kBlock[] = "block";
inline constexpr char kType[] = "type";
inline constexpr char kVariant[] = "variant";
inline constexpr char kVariantName[] = "variant_name";
inline constexpr char kOn[] = "on";
inline constexpr char kParameters[] = "parameters";
inline constexpr char kText[] = "text";

// Byte runs are written as lines of hex digits, this many bytes a line.
inline constexpr std::size_t kHexLineBytes = 32;

}  // namespace orvo::json_keys
