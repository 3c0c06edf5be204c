/*
 * Answers two C-linkage queries from global flags, which keep their value until a test sets them
 * back.
 */
#include "game_fakes.hpp"

#include <cstdint>

namespace presentation_test {

bool play_select_up = false;
bool full_width_sprites = false;

} // namespace presentation_test

extern "C" bool quarn_play_select_on_screen() { return presentation_test::play_select_up; }
extern "C" int32_t quarn_sprite_full_width(uint8_t*, uint32_t) { return presentation_test::full_width_sprites ? 1 : 0; }
