// Matrix-group tags the renderer's frame interpolation reads: the camera,
// each player and the rest of the world get group ids that stay the same
// from frame to frame until the camera cuts.
#pragma once

#include <array>
#include <cstdint>

namespace quarn::gfx_ext {

struct CameraTags {
    int32_t epoch = 0;        // camera cuts so far
    int32_t camera_calls = 0; // camera loads in this frame
    bool have_last = false;
    std::array<float, 3> last_eye{};
    std::array<float, 3> last_look_at{};
    uint32_t last_routine = 0;
};

struct TagSwitches {
    bool tags_on = true;
    bool interp_log = false;
};

// Returns the number of camera loads earlier in this frame.
int32_t camera_tag(uint8_t* rdram, uint32_t head_word, uint32_t camera, CameraTags& tags, const TagSwitches& switches);
void player_tag(uint8_t* rdram, uint32_t player, const CameraTags& tags, const TagSwitches& switches);
void player_tags_end(uint8_t* rdram, const CameraTags& tags, const TagSwitches& switches);

} // namespace quarn::gfx_ext
