// Reading the operands of the tool's commands: program numbers and the hex listing's output option.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace orvo {

// A program number 1 to 100 written in decimal digits only; anything else gives nothing.
std::optional<int> ParseProgramNumber(std::string_view text);

// Reads the program number at operands[index] of command; reports a usage error when it is none.
std::optional<int> ReadProgramNumber(std::span<const std::string> operands, std::size_t index,
                                     std::string_view command, std::ostream& err);

// FILE and an optional "-o OUT", in either order.
struct ListingOperands {
    std::string file;
    std::optional<std::string> out;
};
std::optional<ListingOperands> ParseListingOperands(std::span<const std::string> operands);

}  // namespace orvo
