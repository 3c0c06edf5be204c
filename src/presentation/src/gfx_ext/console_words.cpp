#include "console_words.hpp"

namespace quarn::gfx_ext {

void append_words(uint8_t* rdram, uint32_t head_word, std::span<const uint32_t> words) {
    uint32_t head = read_word(rdram, head_word);
    // A write pointer the game never set would land outside its memory;
    // leaving the list as it is keeps the frame drawable.
    if (!inside_console_ram(head, static_cast<uint32_t>(words.size_bytes())))
        return;
    for (const uint32_t value : words) {
        dideve::memory::word(rdram, head) = value;
        head += 4;
    }
    dideve::memory::word(rdram, head_word) = head;
}

} // namespace quarn::gfx_ext
