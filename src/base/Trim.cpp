/*
 * Strips bytes 0 to 32 from both ends; the unsigned cast keeps UTF-8 bytes, which as signed chars
 * would be negative.
 */
#include "base/Trim.h"

namespace base {

std::string trim(std::string_view text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace base
