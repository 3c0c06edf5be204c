/*
 * Follows a sprite node to its record and on to the record's image, and works out from them where
 * the sprite's left and right edges fall on the screen.
 */
#include "sprite_geometry.hpp"

#include "console_words.hpp"

#include <strings.h>

namespace quarn::gfx_ext {
namespace {

// Offsets into three structures: the node, the record it points to and the image that record
// points to.
constexpr uint32_t node_record = 0x08;
constexpr uint32_t node_kind = 0x14;
constexpr uint32_t record_image = 0x0C;
constexpr uint32_t record_x = 0x24;
constexpr uint32_t record_scale_x = 0x54;
constexpr uint32_t record_scale_y = 0x58;
constexpr uint32_t record_anchor_x = 0xA8; // signed, in image pixels
constexpr uint32_t image_name = 0x0E;
constexpr uint32_t image_name_length = 16;
constexpr uint32_t image_width = 0x2C;
constexpr uint32_t image_height = 0x30;

// A name that fills all 16 bytes has no terminator, so the length ends the loop too.
std::string read_name(uint8_t* rdram, uint32_t address) {
    std::string name;
    for (uint32_t i = 0; i < image_name_length; ++i) {
        const auto character = static_cast<char>(dideve::memory::byte(rdram, address + i));
        if (character == '\0')
            break;
        name += character;
    }
    return name;
}

} // namespace

// Without an image the name stays empty and width and height stay 0, so both edges fall on the
// same spot.
SpriteGeometry read_sprite(uint8_t* rdram, uint32_t node) {
    SpriteGeometry sprite;
    sprite.record = read_word(rdram, node + node_record);
    sprite.kind = read_word(rdram, node + node_kind);
    const uint32_t image = read_word(rdram, sprite.record + record_image);
    sprite.has_image = image != 0;
    int32_t width = 0;
    if (sprite.has_image) {
        sprite.name = read_name(rdram, image + image_name);
        width = static_cast<int32_t>(read_word(rdram, image + image_width));
        sprite.height = static_cast<int32_t>(read_word(rdram, image + image_height));
    }
    sprite.x = dideve::memory::single(rdram, sprite.record + record_x);
    sprite.scale_x = dideve::memory::single(rdram, sprite.record + record_scale_x);
    sprite.scale_y = dideve::memory::single(rdram, sprite.record + record_scale_y);
    // The cast keeps the sign: 0xFFF0 is -16, which moves the left edge right.
    const auto anchor = static_cast<int16_t>(dideve::memory::half(rdram, sprite.record + record_anchor_x));
    // With x 100, anchor 16, scale 2 and width 64, left is 68 and right 196.
    sprite.left = sprite.x - static_cast<float>(anchor) * sprite.scale_x;
    sprite.right = sprite.left + static_cast<float>(width) * sprite.scale_x;
    return sprite;
}

bool same_name(const std::string& name, const char* other) { return strcasecmp(name.c_str(), other) == 0; }

} // namespace quarn::gfx_ext
