// Hooks around the game's 2-D sprites: full-screen backdrops are stretched
// by the renderer's rectangle aspect mode, HUD sprites of the match keep to
// the left or right edge of a wide window, and the play-select art is
// noticed.
#pragma once

#include <atomic>
#include <cstdint>
#include <set>
#include <string>

namespace quarn::gfx_ext {

// Origins are 1024ths of the window width; this one means the game's own
// 4:3 placement.
inline constexpr int32_t no_origin = 2048;

struct SpriteHud {
    uint32_t cur_node = 0;
    int32_t cur_aspect = 0;
    int32_t cur_origin = no_origin;
    bool scissor_widened = false;
    std::set<std::string> logged_names;
    std::string last_edge_art;
};

struct SpriteSwitches {
    bool backdrops = true;
    bool ws_log = false;
    bool ws_log_all = false;
};

// Read from the UI thread, the renderer and the save states while the game
// thread counts.
struct PlaySelect {
    std::atomic<int32_t> draws{0};
    std::atomic<int32_t> frame{0}; // graphics tasks started at the last draw
    // Some art was drawn and fewer than 4 graphics tasks have started since.
    bool on_screen() const;
};

void sprite_frame_begin(SpriteHud& hud);
void sprite_before_texrect(uint8_t* rdram, uint32_t head_word, SpriteHud& hud, PlaySelect& play_select,
                           const SpriteSwitches& switches, bool tall_2d);
// 1 when the node's sprite is a full-screen picture.
int32_t sprite_full_width(uint8_t* rdram, uint32_t node);

} // namespace quarn::gfx_ext
