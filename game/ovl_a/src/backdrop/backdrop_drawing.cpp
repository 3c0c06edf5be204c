// The backdrop of every match frame, drawn first: the sky dome and the
// stadium by one draw record, the field and its two end models by a second
// one drawn after them.
#include "../display_list.hpp"

#include <ovl_a/backdrop_names.hpp>
#include <ovl_a/camera_names.hpp>

#include <resumable/resumable.hpp>

#include <span>

namespace ovl_a {

namespace {

// The sky's display lists by sky set, weather and fog.
using Lists = std::span<const uint32_t>;
constexpr uint32_t storm_sky[] = {0x802A0640, 0x802A0BD8, 0x802A0F28};
constexpr uint32_t foggy_sky[] = {0x802A05F0, 0x802A0BB8, 0x802A0F08};
constexpr uint32_t weather_1_sky[] = {0x802A0618, 0x802A0BF8, 0x802A0F50};
constexpr uint32_t plain_sky[] = {0x802A05C0, 0x802A0B90, 0x802A0EE0};
constexpr uint32_t sky_1[] = {0x802A0668, 0x802A0B90, 0x802A0EE0};
constexpr uint32_t sky_4[] = {0x802A06C8, 0x802A0B90, 0x802A0EE0};
constexpr uint32_t sky_5[] = {0x802A0698, 0x802A0B90, 0x802A0EE0};
// Sky set 2 and, in weather 1, set 4 add a fourth list.
constexpr uint32_t sky_2_weather_1[] = {0x802A0618, 0x802A0BF8, 0x802A0F50, 0x802A20F0};
constexpr uint32_t sky_2_foggy[] = {0x802A05F0, 0x802A0BB8, 0x802A0F08, 0x802A20F0};
constexpr uint32_t sky_2[] = {0x802A05C0, 0x802A0B90, 0x802A0EE0, 0x802A20D0};

Lists sky_lists(int32_t sky, int32_t weather, bool fog) {
    switch (sky) {
    case 3:
        return storm_sky;
    case 1:
        return fog ? Lists(foggy_sky) : Lists(sky_1);
    case 2:
        if (weather == 1)
            return sky_2_weather_1;
        return fog ? Lists(sky_2_foggy) : Lists(sky_2);
    case 4:
        if (weather == 1)
            return sky_2_weather_1;
        return fog ? Lists(foggy_sky) : Lists(sky_4);
    case 5:
        return fog ? Lists(foggy_sky) : Lists(sky_5);
    default:
        if (weather == 1)
            return weather_1_sky;
        return fog ? Lists(foggy_sky) : Lists(plain_sky);
    }
}

// The stadium's own display lists, in its overlay's data, without fog and
// with it.
constexpr uint32_t stadium_2_lists[2][2] = {{0x80377F70, 0x80379540}, {0x80377FA8, 0x80379570}};
constexpr uint32_t stadium_1_lists[2][2] = {{0x80378040, 0x80379040}, {0x80378078, 0x80379070}};
constexpr uint32_t stadium_3_lists[2][1] = {{0x80378130}, {0x80378168}};
constexpr uint32_t stadium_4_lists[2][1] = {{0x80377FF0}, {0x80378028}};
constexpr uint32_t stadium_5_lists[2][2] = {{0x80377FC0, 0x80379630}, {0x80377FF8, 0x80379660}};

Lists stadium_lists(int32_t stadium, bool fog) {
    switch (stadium) {
    case 4:
    case 5:
    case 6:
        return stadium_1_lists[fog];
    case 7:
        return stadium_3_lists[fog];
    case 8:
        return stadium_4_lists[fog];
    case 9:
        return stadium_5_lists[fog];
    default:
        return stadium_2_lists[fog];
    }
}

constexpr uint32_t segment_stadium_scale = 11;
constexpr uint32_t segment_stadium_images = 12;

// The field and its end models.
constexpr uint32_t field_lists[] = {0x802A1508, 0x802A1DF8};
constexpr uint32_t fogged_field_lists[] = {0x802A1540, 0x802A1E20};
constexpr uint32_t end_model_microcode = 1;
constexpr Command pipe_sync{0xE7000000, 0};
constexpr uint32_t end_colour = 0xFA000000;
constexpr Command end_combine{0xFCFFFFFF, 0xFFFE773B};
constexpr Command fogged_end_combine{0xFCFFFFFF, 0xFFFE7638};
constexpr uint32_t opaque = 255;
constexpr uint32_t see_through = 150;
constexpr uint32_t unseen = 0;

// Each end stands 60 yards from midfield; with the camera's eye past 461
// units on its side it stands between the camera and the field.
struct EndModel {
    float x;
    float eye_beyond; // signed: the eye is past it when eye * sign > |eye_beyond|
    uint32_t matrices;
    bool sync_first;
    uint32_t list;
    uint32_t fogged_list;
};
constexpr EndModel left_end{-468.0f, -461.0f, end_mtx_left, true, 0x802A2840, 0x802A2870};
constexpr EndModel right_end{468.0f, 461.0f, end_mtx_right, false, 0x802A29C8, 0x802A29D0};

uint32_t pair_slot(uint8_t* rdram, dideve_context* ctx, uint32_t pair) {
    return pair + fixed_mtx_size * call_with(rdram, ctx, func_80273CC0);
}

// The shared transform as the model-view matrix, through this frame half's
// slot of the pair.
void load_transform(uint8_t* rdram, dideve_context* ctx, uint32_t pair) {
    const uint32_t slot = pair_slot(rdram, ctx, pair);
    call_with(rdram, ctx, func_800100C0, slot, model_xform);
    call_with(rdram, ctx, func_80010278, slot);
}

void append_lists(uint8_t* rdram, dideve_context* ctx, Lists lists) {
    for (uint32_t list : lists)
        call_with(rdram, ctx, func_8000F760, list);
}

bool foggy(uint8_t* rdram) { return word(rdram, fog_option) != 0; }

uint32_t end_alpha(uint8_t* rdram, const EndModel& end) {
    const float eye_x = read_float(rdram, camera + camera_field::eye);
    const bool beyond = end.eye_beyond < 0.0f ? eye_x < end.eye_beyond : eye_x > end.eye_beyond;
    if (!beyond)
        return opaque;
    const bool regular_kickoff = (word(rdram, play_flags) & flag_regular_kickoff) != 0;
    return word(rdram, camera + camera_field::kickoff_view) != 0 && !regular_kickoff ? unseen : see_through;
}

void draw_end(uint8_t* rdram, dideve_context* ctx, uint32_t pointer_word, const EndModel& end) {
    const uint32_t alpha = end_alpha(rdram, end);
    write_float(rdram, model_xform_x, end.x);
    if (end.sync_first)
        append_command(rdram, pointer_word, pipe_sync);
    load_transform(rdram, ctx, end.matrices);
    append_command(rdram, pointer_word, {end_colour, alpha});
    if (foggy(rdram)) {
        call_with(rdram, ctx, ovl_a_func_8032409C, pointer_word);
        append_command(rdram, pointer_word, fogged_end_combine);
        call_with(rdram, ctx, func_8000F760, end.fogged_list);
    } else {
        append_command(rdram, pointer_word, end_combine);
        call_with(rdram, ctx, func_8000F760, end.list);
    }
}

void draw_field(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t pointer_word = call_with(rdram, ctx, func_8000F120);
    load_transform(rdram, ctx, field_mtx);
    if (foggy(rdram)) {
        call_with(rdram, ctx, ovl_a_func_8032409C, pointer_word);
        append_lists(rdram, ctx, fogged_field_lists);
    } else {
        append_lists(rdram, ctx, field_lists);
    }
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// Draw record 1: the sky, then the stadium.
extern "C" void ovl_a_func_80323ABC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t pointer_word = call_with(rdram, ctx, func_8000F120);
    load_transform(rdram, ctx, sky_mtx);
    call_with(rdram, ctx, ovl_a_func_8032409C, pointer_word);
    append_lists(rdram, ctx, sky_lists(signed_word(rdram, sky_set), signed_word(rdram, weather_kind), foggy(rdram)));
    ovl_a_func_803242A0(rdram, ctx);
}

extern "C" void ovl_a_func_803242A0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t pointer_word = call_with(rdram, ctx, func_8000F120);
    call_with(rdram, ctx, func_8000F79C, segment_stadium_scale, pair_slot(rdram, ctx, stadium_scale_mtx));
    if (foggy(rdram))
        call_with(rdram, ctx, ovl_a_func_8032409C, pointer_word);
    const int32_t stadium = signed_word(rdram, stadium_id);
    if (stadium == bare_stadium)
        return;
    call_with(rdram, ctx, func_8000F79C, segment_stadium_images, stadium_textures);
    append_lists(rdram, ctx, stadium_lists(stadium, foggy(rdram)));
}

// Draw record 2: the field, then the end models, which leave the shared
// transform centred again.
extern "C" void ovl_a_func_80323DC0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80323DC0, 0x80323DC0) {
        draw_field(rdram, ctx);
        set_arguments(ctx, end_model_microcode);
        QUARN_CALL(end_microcode, func_8000F83C);
        {
            const uint32_t pointer_word = call_with(rdram, ctx, func_8000F120);
            draw_end(rdram, ctx, pointer_word, left_end);
            draw_end(rdram, ctx, pointer_word, right_end);
        }
        write_float(rdram, model_xform_x, 0.0f);
    }
}
