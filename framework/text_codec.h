// Text of the dump: Windows-1252 bytes to QString and back; every byte value converts back to itself.
#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

QChar CharFromWindows1252(std::uint8_t byte);
// Characters that have no byte become '?'.
std::uint8_t CharToWindows1252(QChar ch);

QString DecodeWindows1252(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeWindows1252(const QString& text);
