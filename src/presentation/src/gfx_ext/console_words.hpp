// Console-RAM access of the display-list hooks: whole words in console
// order, and appending commands at a list's write pointer.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <span>

namespace quarn::gfx_ext {

inline constexpr uint32_t console_end = dideve::memory::console_base + dideve::memory::console_memory_size;

// True when [address, address + bytes) lies inside the console's 8 MB; the
// hooks follow pointers the game wrote and must not step outside its RAM.
constexpr bool inside_console_ram(uint32_t address, uint32_t bytes) {
    return address >= dideve::memory::console_base && address < console_end && bytes <= console_end - address;
}

inline uint32_t read_word(uint8_t* rdram, uint32_t address) { return dideve::memory::word(rdram, address); }

// Writes the words at the address held in `head_word` and moves that
// pointer past them.
void append_words(uint8_t* rdram, uint32_t head_word, std::span<const uint32_t> words);

} // namespace quarn::gfx_ext
