// The game's text fields: zero-padded byte arrays, not terminated when full.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarn::teamdata {

template <std::size_t N>
void put_text(std::array<uint8_t, N>& field, std::string_view text) {
    field.fill(0);
    std::copy_n(text.begin(), std::min(N, text.size()), field.begin());
}

template <std::size_t N>
std::string text_of(const std::array<uint8_t, N>& field) {
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return {field.begin(), end};
}

} // namespace quarn::teamdata
