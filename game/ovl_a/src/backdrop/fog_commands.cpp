// The match's fog, as two display-list commands every fogged draw starts
// with: how near the fog begins, and its colour.
#include "../display_list.hpp"

#include <ovl_a/backdrop_names.hpp>

namespace ovl_a {

namespace {

// The fog factor: thick fog (level 2) from depth 895 of 1000 on, fog from
// 900.
constexpr uint32_t fog_factor = 0xDB080000;
constexpr uint32_t thick_fog_range = 0x06AAFABC;
constexpr uint32_t fog_range = 0x0500FC00;
constexpr int32_t thick_fog = 2;

constexpr uint32_t fog_colour = 0xF8000000;
constexpr uint32_t black = 0x000000FF;
constexpr uint32_t grey = 0x808080FF;
constexpr uint32_t weather_2_colour = 0xC0C0C8FF;
constexpr uint32_t weather_1_colour = 0x707080FF;
constexpr uint32_t plain_fog_colour = 0xA0A0A0FF;

// The codes win over the weather.
uint32_t colour_of(uint8_t* rdram) {
    if (word(rdram, fog_black_code) != 0)
        return black;
    if (word(rdram, fog_grey_code) != 0)
        return grey;
    switch (signed_word(rdram, weather_kind)) {
    case 2:
        return weather_2_colour;
    case 1:
        return weather_1_colour;
    default:
        return plain_fog_colour;
    }
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// a0 the display-list pointer word.
extern "C" void ovl_a_func_8032409C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t pointer_word = low(ctx->r4);
    const int32_t level = signed_word(rdram, fog_option);
    if (level == 0)
        return;
    append_command(rdram, pointer_word, {fog_factor, level == thick_fog ? thick_fog_range : fog_range});
    append_command(rdram, pointer_word, {fog_colour, colour_of(rdram)});
}
