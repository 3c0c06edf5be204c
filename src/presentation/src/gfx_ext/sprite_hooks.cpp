#include "console_words.hpp"
#include "sprite_geometry.hpp"
#include "sprite_log.hpp"

#include <presentation/display_list_prologue.hpp>
#include <presentation/sprite_hooks.hpp>

#include <boot/names.hpp>
#include <main_segment/flow_names.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quarn::gfx_ext {
namespace {

// The game's camera routine word holds the match's camera routine, which
// loading the match overlay sets, while a match is on screen.
using boot::camera_function;
using main_segment::match_clip;
constexpr uint32_t record_far_side = 0x28; // a float the right-edge HUD has at 300 or more

constexpr int32_t left_edge = 0;
constexpr int32_t right_edge = 1024;

constexpr uint32_t set_scissor = 0x64000005;
constexpr uint32_t set_alignment = 0x64000006;
constexpr uint32_t set_aspect = 0x64000033;
// Left edge to right edge over the full height, and back to the game's own
// 0-511 by 0-255 without an edge origin.
constexpr uint32_t widened_scissor[4] = {set_scissor, 0x01000000, 0x00000000, 0xFFFC03FC};
constexpr uint32_t restored_scissor[4] = {set_scissor, 0x02002000, 0x00000000, 0x07FC03FC};

constexpr int32_t aspect_game = 0;
constexpr int32_t aspect_backdrop = 1;
constexpr int32_t aspect_full_screen = 2;

bool near(float value, float target) { return std::fabs(value - target) < 1.0F; }

int32_t aspect_mode(const SpriteGeometry& sprite, const SpriteSwitches& switches) {
    // The menu backdrops are drawn as one picture or as two halves.
    const bool backdrop_left = near(sprite.left, 0) || near(sprite.left, 256);
    const bool backdrop_right = near(sprite.right, 256) || near(sprite.right, 512);
    if (switches.backdrops && backdrop_left && backdrop_right && sprite.has_image &&
        (same_name(sprite.name, "MENUBG.WMS") || same_name(sprite.name, "TEAMSEL.WMS")))
        return aspect_backdrop;
    return sprite.right >= 511 && sprite.left <= 1 ? aspect_full_screen : aspect_game;
}

int32_t alignment_origin(uint8_t* rdram, const SpriteGeometry& sprite, const PlaySelect& play_select) {
    switch (sprite.kind) {
    case 4:
    case 5:
    case 6:
    case 0x702:
        return left_edge;
    case 0x34:
    case 0x800:
        // Play select puts these on the field; they keep their place then.
        if (dideve::memory::single(rdram, sprite.record + record_far_side) >= 300 && !play_select.on_screen())
            return right_edge;
        return no_origin;
    case 0x708:
        // Keeps its place as a share of the window width.
        return std::clamp(static_cast<int32_t>(std::lround(2 * sprite.x)), left_edge, right_edge);
    default:
        return no_origin;
    }
}

uint32_t pack_halves(int32_t high, int32_t low) {
    return static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16 | static_cast<uint16_t>(low);
}

// Both origins O; offsets in quarter pixels of the 512-wide screen, so the
// sprite moves left by O / 2 pixels and keeps its distance from the edge.
void queue_alignment(std::vector<uint32_t>& queue, int32_t origin) {
    const auto origin_bits = static_cast<uint32_t>(origin) & 0xFFF;
    const int32_t offset = origin == no_origin ? 0 : -2 * origin;
    queue.insert(queue.end(),
                 {set_alignment, origin_bits | origin_bits << 12, pack_halves(offset, 0), pack_halves(offset, 0)});
}

void align(std::vector<uint32_t>& queue, SpriteHud& hud, int32_t origin) {
    if (origin != no_origin) {
        if (origin == hud.cur_origin)
            return;
        if (!hud.scissor_widened) {
            queue.insert(queue.end(), std::begin(widened_scissor), std::end(widened_scissor));
            hud.scissor_widened = true;
        }
        queue_alignment(queue, origin);
        hud.cur_origin = origin;
        return;
    }
    if (hud.cur_origin == no_origin)
        return;
    if (hud.scissor_widened) {
        queue.insert(queue.end(), std::begin(restored_scissor), std::end(restored_scissor));
        hud.scissor_widened = false;
    }
    queue_alignment(queue, no_origin);
    hud.cur_origin = no_origin;
}

} // namespace

bool PlaySelect::on_screen() const { return draws.load() > 0 && gfx_frames.load() - frame.load() < 4; }

void sprite_frame_begin(SpriteHud& hud) {
    hud.cur_origin = no_origin;
    hud.cur_aspect = aspect_game;
    hud.scissor_widened = false;
}

void sprite_before_texrect(uint8_t* rdram, uint32_t head_word, SpriteHud& hud, PlaySelect& play_select,
                           const SpriteSwitches& switches, bool tall_2d) {
    if (hud.cur_node == 0)
        return;
    const SpriteGeometry sprite = read_sprite(rdram, hud.cur_node);
    std::vector<uint32_t> queue;
    const int32_t aspect = aspect_mode(sprite, switches);
    if (aspect != hud.cur_aspect) {
        queue.insert(queue.end(), {set_aspect, static_cast<uint32_t>(aspect)});
        hud.cur_aspect = aspect;
    }
    const bool match = read_word(rdram, camera_function) == match_clip;
    align(queue, hud, match && !tall_2d ? alignment_origin(rdram, sprite, play_select) : no_origin);
    append_words(rdram, head_word, queue);
    log_sprite(sprite, match, hud, switches);
    if (same_name(sprite.name, "PLYTOP.WMS")) {
        play_select.draws.fetch_add(1);
        play_select.frame.store(gfx_frames.load());
    }
}

int32_t sprite_full_width(uint8_t* rdram, uint32_t node) {
    const SpriteGeometry sprite = read_sprite(rdram, node);
    const auto near_one = [](float scale) { return scale >= 0.95F && scale <= 1.05F; };
    return sprite.has_image && sprite.left <= 1 && sprite.right >= 511 && near_one(sprite.scale_x) &&
                   near_one(sprite.scale_y) && sprite.height > 199
               ? 1
               : 0;
}

} // namespace quarn::gfx_ext
