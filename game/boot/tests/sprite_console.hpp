// Crafted sprites for the drawing tests: nodes, sprite records and image
// records laid out as the main segment fills them, a display list to draw
// into, and the commands drawn, two words each.
#pragma once

#include "boot_test_console.hpp"
#include "fakes.hpp"

#include <boot/functions.hpp>

#include <bit>
#include <cstdint>
#include <ostream>
#include <vector>

namespace boot_test {

inline constexpr uint32_t sprite_pointer_word = 0x80500000;
inline constexpr uint32_t sprite_list_start = 0x80510000;
inline constexpr uint32_t sprite_nodes = 0x80520000;   // 0x20 apart
inline constexpr uint32_t sprite_records = 0x80521000; // 0x100 apart
inline constexpr uint32_t image_records = 0x80528000;  // 0x40 apart
inline constexpr uint32_t sprite_texels = 0x80530000;  // 0x10000 apart

struct Command {
    uint32_t w0;
    uint32_t w1;
    bool operator==(const Command&) const = default;
};
using Commands = std::vector<Command>;

inline void PrintTo(const Command& command, std::ostream* out) {
    *out << std::hex << std::uppercase << "{" << command.w0 << ", " << command.w1 << "}";
}

// What a sprite record and its image hold. By default: the whole image
// (source mode 1, every edge -1), at scale 1, its anchor at (10, 384) of the
// virtual screen (screen pixel 10, line 0), opaque white, cut-out.
struct SpriteSpec {
    int32_t format = 8;
    int32_t width = 8;
    int32_t height = 4;
    float x = 10.0f;
    float y = 384.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    int16_t anchor_x = 0;
    int16_t anchor_y = 0;
    uint32_t flags = 0;
    uint16_t options = 0;
    uint32_t colour = 0xFFFFFFFF;
    uint32_t marker = 0x01020304;
    int32_t mode = 1;
    int16_t rectangle[4] = {-1, -1, -1, -1};
    int16_t cell[3] = {0, 0, 0}; // width, height, index
    bool flat = false;           // the (0x10, 1) pair that selects the flat colour
};

inline uint32_t sprite_node(uint32_t index) { return sprite_nodes + 0x20 * index; }
inline uint32_t sprite_record(uint32_t index) { return sprite_records + 0x100 * index; }
inline uint32_t image_record(uint32_t index) { return image_records + 0x40 * index; }
inline uint32_t texels_of(uint32_t index) { return sprite_texels + 0x10000 * index; }

// Writes sprite `index` and returns its node (not linked to any list).
inline uint32_t make_sprite(uint8_t* rdram, uint32_t index, const SpriteSpec& spec) {
    using dideve::memory::byte;
    using dideve::memory::half;
    using dideve::memory::word;
    const uint32_t node = sprite_node(index);
    const uint32_t record = sprite_record(index);
    const uint32_t image = image_record(index);
    word(rdram, node + 0x00) = 0;
    word(rdram, node + 0x08) = record;
    word(rdram, node + 0x0C) = 0;
    word(rdram, record + 0x08) = spec.flags;
    word(rdram, record + 0x0C) = image;
    word(rdram, record + 0x24) = std::bit_cast<uint32_t>(spec.x);
    word(rdram, record + 0x28) = std::bit_cast<uint32_t>(spec.y);
    word(rdram, record + 0x54) = std::bit_cast<uint32_t>(spec.scale_x);
    word(rdram, record + 0x58) = std::bit_cast<uint32_t>(spec.scale_y);
    word(rdram, record + 0x94) = spec.marker;
    word(rdram, record + 0x98) = static_cast<uint32_t>(spec.mode);
    half(rdram, record + 0xA8) = static_cast<uint16_t>(spec.anchor_x);
    half(rdram, record + 0xAA) = static_cast<uint16_t>(spec.anchor_y);
    for (uint32_t i = 0; i < 3; ++i)
        half(rdram, record + 0xAC + 2 * i) = static_cast<uint16_t>(spec.cell[i]);
    for (uint32_t i = 0; i < 4; ++i)
        half(rdram, record + 0xB2 + 2 * i) = static_cast<uint16_t>(spec.rectangle[i]);
    half(rdram, record + 0xBA) = spec.options;
    byte(rdram, record + 0xBC) = spec.flat ? 0x10 : 9;
    byte(rdram, record + 0xC0) = 1;
    word(rdram, record + 0xD0) = spec.colour;
    word(rdram, image + 0x28) = static_cast<uint32_t>(spec.format);
    word(rdram, image + 0x2C) = static_cast<uint32_t>(spec.width);
    word(rdram, image + 0x30) = static_cast<uint32_t>(spec.height);
    word(rdram, image + 0x3C) = texels_of(index);
    return node;
}

inline void start_sprite_list(uint8_t* rdram) { dideve::memory::word(rdram, sprite_pointer_word) = sprite_list_start; }

// The commands appended since start_sprite_list.
inline Commands drawn(uint8_t* rdram) {
    Commands commands;
    for (uint32_t at = sprite_list_start; at < dideve::memory::word(rdram, sprite_pointer_word); at += 8)
        commands.push_back({dideve::memory::word(rdram, at), dideve::memory::word(rdram, at + 4)});
    return commands;
}

inline void append_commands(Commands& to, const Commands& more) { to.insert(to.end(), more.begin(), more.end()); }

} // namespace boot_test
