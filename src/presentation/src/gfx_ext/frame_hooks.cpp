// The game's frame builder, camera loader, player drawing and sprite drawing
// call these on the game thread that builds the frame; the play-select
// queries also come from the UI thread and the renderer.
#include "environment_switches.hpp"
#include "../tall_state.hpp"

#include <presentation/interpolation_tags.hpp>
#include <presentation/play_art.hpp>
#include <presentation/sprite_hooks.hpp>

namespace {

using namespace quarn::gfx_ext;

CameraTags camera_tags;
SpriteHud sprite_hud;
PlaySelect play_select;

const TagSwitches& tag_switches() {
    static const TagSwitches switches{!switch_set("QUARN_NO_INTERP_TAGS"), false};
    return switches;
}

const SpriteSwitches& sprite_switches() {
    static const SpriteSwitches switches{switch_on_unless_zero("QUARN_WS_BACKDROPS"), switch_set("QUARN_WS_LOG"),
                                         switch_set("QUARN_WS_LOGALL")};
    return switches;
}

} // namespace

extern "C" void quarn_gfx_frame_begin() {
    camera_tags.camera_calls = 0;
    sprite_frame_begin(sprite_hud);
}

extern "C" void quarn_camera_tag(uint8_t* rdram, uint32_t head_word, uint32_t camera) {
    // The cut log is switched while the game runs.
    TagSwitches switches = tag_switches();
    switches.interp_log = switch_set("QUARN_INTERP_LOG");
    const int32_t earlier = camera_tag(rdram, head_word, camera, camera_tags, switches);
    quarn_play_art_camera(rdram, head_word, camera, static_cast<uint32_t>(earlier));
}

extern "C" void quarn_player_tag(uint8_t* rdram, uint32_t player) {
    player_tag(rdram, player, camera_tags, tag_switches());
}

extern "C" void quarn_player_tags_end(uint8_t* rdram) { player_tags_end(rdram, camera_tags, tag_switches()); }

extern "C" void quarn_sprite_node(uint8_t*, uint32_t node) { sprite_hud.cur_node = node; }

extern "C" void quarn_sprite_before_texrect(uint8_t* rdram, uint32_t head_word) {
    sprite_before_texrect(rdram, head_word, sprite_hud, play_select, sprite_switches(), quarn_tall_2d() != 0);
}

// The rectangle's own commands need nothing after them: the alignment
// stays until a sprite asks for another.
extern "C" void quarn_sprite_after_texrect(uint8_t*) {}

// The foreground pass sets its own scissor, so the widened one is gone.
extern "C" void quarn_gfx_scissor_reset() { sprite_hud.scissor_widened = false; }

extern "C" int32_t quarn_sprite_full_width(uint8_t* rdram, uint32_t node) { return sprite_full_width(rdram, node); }

extern "C" int32_t quarn_play_select_draws() { return play_select.draws.load(); }

extern "C" bool quarn_play_select_on_screen() { return play_select.on_screen(); }
