// Headshot files to pixels. The files come from a server nobody here
// controls, so a header's size is checked before anything is allocated.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quarn::crew {

// Headshots are 96 x 70; anything past this is not a headshot.
inline constexpr int face_size_limit = 512;

struct FacePixels {
    // Straight RGBA, rows from the top.
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// None for bytes that are not an image, or an image larger than the limit
// either way.
std::optional<FacePixels> decode_face(std::string_view bytes);

} // namespace quarn::crew
