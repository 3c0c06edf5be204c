// The match's surroundings at set-up: fog and weather settled, then the
// stadium overlay copied in, its scale matrices filled and its images
// loaded, then the sky and backdrop images.
#include "../ovl_a_code.hpp"

#include <ovl_a/backdrop_names.hpp>

#include <resumable/resumable.hpp>

namespace ovl_a {

namespace {

// Fog draws: below 2 thick fog, below 7 fog, else a clear match.
constexpr uint32_t fog_draw_range = 200;
constexpr uint32_t thick_fog_draws = 2;
constexpr uint32_t fog_draws = 7;

void settle_environment(uint8_t* rdram, dideve_context* ctx) {
    const int32_t mode = signed_word(rdram, game_phase);
    if (mode == clear_mode_a || mode == clear_mode_b) {
        word(rdram, fog_option) = 0;
        word(rdram, weather_kind) = 0;
        const int32_t sky = signed_word(rdram, sky_set);
        if (sky == 2 || sky == 3)
            word(rdram, sky_set) = 0;
        return;
    }
    // Fog the set-up chose stays; weather brings fog of its own, and only a
    // clear match draws for it.
    if (word(rdram, fog_option) != 0)
        return;
    const int32_t weather = signed_word(rdram, weather_kind);
    if (weather == 1 || weather == 2) {
        word(rdram, fog_option) = 1;
        return;
    }
    const uint32_t fog_draw = draw(rdram, ctx, fog_draw_range);
    if (fog_draw < thick_fog_draws)
        word(rdram, fog_option) = 2;
    else if (fog_draw < fog_draws)
        word(rdram, fog_option) = 1;
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

extern "C" void ovl_a_func_8032395C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032395C, 0x8032395C) {
        settle_environment(rdram, ctx);
        QUARN_CALL(overlay, ovl_a_func_803244AC);
        ovl_a_func_80324160(rdram, ctx);
        QUARN_CALL(stadium_images, ovl_a_func_8032421C);
        QUARN_CALL(sky_images, ovl_a_func_8032357C);
    }
}
