// Changing the game's code in a cartridge image. An instruction is replaced
// only where the image holds the word the supported ROM holds there, so
// that another version of the game is never patched blindly.
#pragma once

#include <divederirid/context.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quarn::cart {

// True when the word at the offset (zero beyond the image) is `expected`.
bool holds(std::span<const uint8_t> image, std::size_t offset, uint32_t expected);
// True when the word holds `expected`; else logs the word found ("left as
// is").
bool expect_word(std::span<const uint8_t> image, std::size_t offset, uint32_t expected);
// Writes `value` when the word holds `expected`; else logs the word found
// ("left as is") and changes nothing.
bool patch_word(std::vector<uint8_t>& image, std::size_t offset, uint32_t expected, uint32_t value);
// Copies the bytes in, growing the image with zeros where it must.
void write_bytes(std::vector<uint8_t>& image, std::size_t offset, std::span<const uint8_t> bytes);
// Grows the image with zeros to the next multiple of 16 and returns its
// length, where appended data start.
std::size_t align_for_append(std::vector<uint8_t>& image);

// A jal's word and its target.
inline constexpr uint32_t jal_to(uint32_t target) { return 0x0C000000u | (target & 0x0FFFFFFFu) >> 2; }
inline constexpr bool is_jal(uint32_t word) { return word >> 26 == 3; }
inline constexpr uint32_t jal_target(uint32_t word) { return dideve::memory::console_base | (word & 0x03FFFFFFu) << 2; }

} // namespace quarn::cart
