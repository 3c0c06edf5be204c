// The JSON form of the fuzz runs' sixth mutation: a token inserted where it
// changes the document's shape (brackets, quotes, escapes, separators, edge
// numbers, a byte that is not UTF-8) rather than only its bytes.
#pragma once

#include <velmor_test/byte_mutation.hpp>

#include <iterator>
#include <string_view>

namespace velmor_test {

inline void mutate_json(std::vector<uint8_t>& input, std::mt19937& random) {
    static constexpr std::string_view tokens[] = {"[",          "]",           "{",    "}",       "\"", "\\",
                                                  ",",          ":",           "null", "true",    "-0", "1e400",
                                                  "4294967296", "\"\\ud800\"", "\xFF", "[[[[[[[["};
    mutate_bytes(input, random, [&](std::vector<uint8_t>& bytes, std::size_t position) {
        const std::string_view token = tokens[random() % std::size(tokens)];
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(position), token.begin(), token.end());
    });
}

} // namespace velmor_test
