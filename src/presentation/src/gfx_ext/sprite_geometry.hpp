// Where a sprite node draws on the game's 512-wide screen, read from its
// sprite and image records.
#pragma once

#include <cstdint>
#include <string>

namespace quarn::gfx_ext {

struct SpriteGeometry {
    uint32_t record = 0;
    bool has_image = false;
    std::string name; // the image's name, empty without an image
    uint32_t kind = 0;
    float x = 0;
    float scale_x = 0;
    float scale_y = 0;
    float left = 0;
    float right = 0;
    int32_t height = 0;
};

SpriteGeometry read_sprite(uint8_t* rdram, uint32_t node);

// Compares without case, as the game's image names are not of one case.
bool same_name(const std::string& name, const char* other);

} // namespace quarn::gfx_ext
