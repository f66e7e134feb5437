// Windows-1252 conversion: the 32 bytes 0x80-0x9F map through a table, all others to the same code point.
#include "text_codec.h"

#include <array>

namespace {

constexpr std::uint8_t kTableFirst = 0x80;
constexpr std::uint8_t kTableLast = 0x9F;
constexpr char16_t kLatin1Last = 0xFF;
constexpr std::uint8_t kReplacement = '?';

// Bytes 0x80-0x9F; the five bytes the code page leaves undefined stand for the C1 control of the same value.
constexpr std::array<char16_t, kTableLast - kTableFirst + 1> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};
static_assert(kHighTable.size() == 32);

}  // namespace

QChar CharFromWindows1252(std::uint8_t byte) {
  if (byte >= kTableFirst && byte <= kTableLast) return QChar(kHighTable[byte - kTableFirst]);
  return QChar(static_cast<char16_t>(byte));
}

std::uint8_t CharToWindows1252(QChar ch) {
  const char16_t code = ch.unicode();
  for (std::size_t i = 0; i < kHighTable.size(); ++i) {
    if (kHighTable[i] == code) return static_cast<std::uint8_t>(kTableFirst + i);
  }
  const bool sameValue = code < kTableFirst || (code > kTableLast && code <= kLatin1Last);
  return sameValue ? static_cast<std::uint8_t>(code) : kReplacement;
}

QString DecodeWindows1252(std::span<const std::uint8_t> bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const std::uint8_t byte : bytes) text.append(CharFromWindows1252(byte));
  return text;
}

std::vector<std::uint8_t> EncodeWindows1252(const QString& text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar ch : text) bytes.push_back(CharToWindows1252(ch));
  return bytes;
}
