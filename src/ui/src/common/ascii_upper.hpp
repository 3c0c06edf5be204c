// Titles on cards are shown upper-cased, letters of the ASCII range only,
// so that UTF-8 text and glyphs pass unchanged.
#pragma once

#include <algorithm>
#include <string>

namespace quarn {

inline std::string ascii_upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

} // namespace quarn
