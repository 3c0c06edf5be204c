// Byte fields of console RAM: texts and plain byte tables.
#pragma once

#include <divederirid/context.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarn::console {

template <std::size_t N>
void put_bytes(uint8_t* rdram, uint32_t address, const std::array<uint8_t, N>& bytes) {
    for (std::size_t i = 0; i < N; ++i)
        dideve::memory::byte(rdram, address + static_cast<uint32_t>(i)) = bytes[i];
}

// The first `size` bytes of the text, zero-filled.
inline void put_text(uint8_t* rdram, uint32_t address, uint32_t size, std::string_view text) {
    for (uint32_t i = 0; i < size; ++i)
        dideve::memory::byte(rdram, address + i) = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
}

// The text of a field of at most `size` bytes, up to its first zero byte.
inline std::string text_at(uint8_t* rdram, uint32_t address, uint32_t size) {
    std::string text;
    for (uint32_t i = 0; i < size; ++i) {
        const uint8_t c = dideve::memory::byte(rdram, address + i);
        if (c == 0)
            break;
        text.push_back(static_cast<char>(c));
    }
    return text;
}

} // namespace quarn::console
