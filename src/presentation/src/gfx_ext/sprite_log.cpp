/*
 * Prints two kinds of line to stderr, each behind its own switch: a sprite name with its
 * horizontal extent the first time it is seen, and wide art touching x 0 or x 512. The caller's
 * hud holds the memory between calls.
 */
#include "sprite_log.hpp"

#include <cmath>
#include <cstdio>

namespace quarn::gfx_ext {
namespace {

constexpr size_t most_names_logged = 4000;
constexpr float narrowest_edge_art = 64;

} // namespace

void log_sprite(const SpriteGeometry& sprite, bool match_camera, SpriteHud& hud, const SpriteSwitches& switches) {
    // The size test precedes the insert, so the set stops growing at 4000 names.
    if (switches.ws_log_all && hud.logged_names.size() < most_names_logged &&
        hud.logged_names.insert(sprite.name).second)
        std::fprintf(stderr, "[ws] sprite %s %.0f-%.0f\n", sprite.name.c_str(), static_cast<double>(sprite.left),
                     static_cast<double>(sprite.right));
    const bool at_edge = std::fabs(sprite.left) < 1 || std::fabs(sprite.right - 512) < 1;
    if (!switches.ws_log || !at_edge || sprite.right - sprite.left < narrowest_edge_art ||
        sprite.name == hud.last_edge_art)
        return;
    // Only the latest name is kept: two edge sprites drawn in turn log every time.
    hud.last_edge_art = sprite.name;
    std::fprintf(stderr, "[ws] edge art %s %.0f-%.0f%s\n", sprite.name.c_str(), static_cast<double>(sprite.left),
                 static_cast<double>(sprite.right), match_camera ? " (gameplay camera)" : "");
}

} // namespace quarn::gfx_ext
