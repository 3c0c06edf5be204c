// A sprite node and its object as the game's sprite routine hands them
// over, in crafted console RAM.
#pragma once

#include <divederirid/context.hpp>
#include <velmor_test/console_ram.hpp>

#include <bit>
#include <cstdint>

namespace presentation_test {

struct Sprite {
    static constexpr uint32_t node = dideve::memory::console_base + 0x310000;
    static constexpr uint32_t object = node + 0x100;
    static constexpr uint32_t image = node + 0x200;

    Sprite(velmor_test::ConsoleRam& ram, uint32_t group, const char* name, float x, float y) {
        ram.write_word(node + 0x08, object);
        ram.write_word(node + 0x14, group);
        ram.write_word(object + 0x0C, image);
        ram.write_string(image + 14, name);
        ram.write_word(object + 0x24, std::bit_cast<uint32_t>(x));
        ram.write_word(object + 0x28, std::bit_cast<uint32_t>(y));
        ram.write_word(object + 0x54, std::bit_cast<uint32_t>(1.0f));
        ram.write_word(object + 0x58, std::bit_cast<uint32_t>(1.0f));
        ram.write_half(object + 0xA8, 12);
        ram.write_half(object + 0xAA, 20);
    }
};

} // namespace presentation_test
