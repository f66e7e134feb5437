// Random letters for the names of new files and kept copies.
#include "random_letters.h"

#include <random>

namespace orvo {

namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

std::string RandomLetters()
{
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string letters(kRandomLetters, ' ');
    for (char& letter : letters)
        letter = kLetters[pick(random)];
    return letters;
}

}  // namespace orvo
