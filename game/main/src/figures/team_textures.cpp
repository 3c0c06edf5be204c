// A side's uniform textures: the team's uniform images into the side's
// texture area, and every roster slot's jersey number painted into that
// slot's body texture.
#include "../main_code.hpp"

#include <main_segment/image_loads.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame: the paste's stack arguments, s0-s3 and the side and team, which
// are read again after the loads.
constexpr uint32_t frame_size = 0x50;
constexpr uint32_t paste_x = 0x10;
constexpr uint32_t paste_y = 0x14;
constexpr uint32_t paste_source = 0x18;
constexpr uint32_t paste_source_palette = 0x1C;
constexpr uint32_t paste_source_width = 0x20;
constexpr uint32_t paste_source_height = 0x24;
constexpr uint32_t paste_left = 0x28;
constexpr uint32_t paste_top = 0x2C;
constexpr uint32_t paste_right = 0x30;
constexpr uint32_t paste_bottom = 0x34;
constexpr uint32_t frame_saved_s0 = 0x38;
constexpr uint32_t frame_saved_s1 = 0x3C;
constexpr uint32_t frame_saved_s2 = 0x40;
constexpr uint32_t frame_saved_s3 = 0x44;
constexpr uint32_t frame_side = 0x48;
constexpr uint32_t frame_team = 0x4C;

// The uniform images by their position in the team's entry, in load order;
// position 5 is the body texture, loaded once per slot.
constexpr ImageLoad uniform_loads[] = {
    {0, team_area::helmet, raw_image},
    {1, team_area::helmet_small_a, raw_image},
    {2, team_area::helmet_small_b, raw_image},
    {3, team_area::decal, team_area::decal_palette},
    {4, team_area::uniform_wide, team_area::palettes + 2 * team_area::palette_size},
    {6, team_area::uniform_large, team_area::palettes + 1 * team_area::palette_size},
    {7, team_area::uniform_small_a, team_area::palettes + 3 * team_area::palette_size},
    {8, team_area::uniform_small_b, team_area::palettes + 4 * team_area::palette_size},
    {9, team_area::digit_strip, team_area::digit_palette},
};
constexpr uint32_t uniform_load_count = sizeof(uniform_loads) / sizeof(uniform_loads[0]);
constexpr uint32_t body_position = 5;

// The digit strip holds the digits 1-9 and then 0, each 12 pixels wide and
// 16 high; numbers are painted at row 8 of the 40-pixel body texture.
constexpr uint32_t strip_width = 128;
constexpr uint32_t strip_height = 16;
constexpr uint32_t digit_width = 12;
constexpr uint32_t zero_column = 108;
constexpr uint32_t digit_row = 8;
constexpr uint32_t single_digit_x = 13;
constexpr uint32_t tens_x = 8;
constexpr uint32_t ones_x = 18;

uint32_t slot_pixels(uint32_t area, uint32_t slot) {
    return area + team_area::body_textures + team_area::body_texture_size * slot;
}

// Pastes one digit of the strip into a slot's body texture; the paste puts
// the strip's colours 1-3 into the shared body palette's colours 13-15.
void paint_digit(uint8_t* rdram, dideve_context* ctx, uint32_t area, uint32_t slot, uint32_t digit, uint32_t x) {
    const uint32_t column = digit == 0 ? zero_column : (digit - 1) * digit_width;
    set_arguments(ctx, slot_pixels(area, slot), area + team_area::palettes, team_area::body_width,
                  team_area::body_width);
    frame_word(rdram, ctx, paste_x) = x;
    frame_word(rdram, ctx, paste_y) = digit_row;
    frame_word(rdram, ctx, paste_source) = area + team_area::digit_strip;
    frame_word(rdram, ctx, paste_source_palette) = area + team_area::digit_palette;
    frame_word(rdram, ctx, paste_source_width) = strip_width;
    frame_word(rdram, ctx, paste_source_height) = strip_height;
    frame_word(rdram, ctx, paste_left) = column;
    frame_word(rdram, ctx, paste_top) = 0;
    frame_word(rdram, ctx, paste_right) = column + digit_width;
    frame_word(rdram, ctx, paste_bottom) = strip_height;
    func_80012794(rdram, ctx);
}

// Numbers are binary-coded decimal: below 0x10 one digit, centred;
// otherwise the tens and the ones side by side.
void paint_number(uint8_t* rdram, dideve_context* ctx, uint32_t area, uint32_t slot, uint32_t number) {
    if (as_signed(number) < 0x10) {
        paint_digit(rdram, ctx, area, slot, number, single_digit_x);
        return;
    }
    paint_digit(rdram, ctx, area, slot, static_cast<uint32_t>(as_signed(number) >> 4), tens_x);
    paint_digit(rdram, ctx, area, slot, number & 0xF, ones_x);
}

// In the phases that show a team outside a match the numbers come from the
// team table, otherwise from the side's team record of the match.
uint32_t roster_of(uint8_t* rdram, uint32_t side, uint32_t team) {
    const uint32_t phase = word(rdram, game_phase);
    if (phase == phase_team_numbers_a || phase == phase_team_numbers_b)
        return word(rdram, team_table + team_record_size * team + team_roster);
    return word(rdram, match_teams + team_record_size * side + team_roster);
}

} // namespace

// a0 side 0 or 1, a1 team id, a2 uniform set (0 the home table, any other
// value the second table).
extern "C" void func_80256580(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80256580, 0x80256580) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_saved_s0) = low((ctx->r16));
        frame_word(rdram, ctx, frame_saved_s1) = low((ctx->r17));
        frame_word(rdram, ctx, frame_saved_s2) = low((ctx->r18));
        frame_word(rdram, ctx, frame_saved_s3) = low((ctx->r19));
        frame_word(rdram, ctx, frame_side) = low(ctx->r4);
        frame_word(rdram, ctx, frame_team) = low(ctx->r5);
        // s0 the team's uniform entry, s1 the side's texture area.
        ctx->r16 =
            sign_extend((low(ctx->r6) != 0 ? second_uniforms : home_uniforms) + uniform_entry_size * low(ctx->r5));
        ctx->r17 = sign_extend(team_areas + team_area_size * low(ctx->r4));

        for (ctx->r19 = 0; s3(ctx) < uniform_load_count; ctx->r19 += 1) {
            if (set_up_image_load(ctx, uniform_loads[s3(ctx)], word(rdram, s0(ctx) + 4 * uniform_loads[s3(ctx)].image),
                                  s1(ctx))) {
                QUARN_CALL(uniform_raw, func_80014AB4);
            } else {
                QUARN_CALL(uniform_split, func_80014B54);
            }
        }

        // s2 the roster; s3 the slot.
        ctx->r18 =
            sign_extend(roster_of(rdram, frame_word(rdram, ctx, frame_side), frame_word(rdram, ctx, frame_team)));
        for (ctx->r19 = 0; s3(ctx) < team_area::body_slots; ctx->r19 += 1) {
            set_arguments(ctx, word(rdram, s0(ctx) + 4 * body_position), slot_pixels(s1(ctx), s3(ctx)),
                          s1(ctx) + team_area::palettes);
            QUARN_CALL(body, func_80014B54);
            paint_number(rdram, ctx, s1(ctx), s3(ctx),
                         word(rdram, s2(ctx) + roster_entry::size * s3(ctx) + roster_entry::jersey_number));
        }

        ctx->r16 = sign_extend(frame_word(rdram, ctx, frame_saved_s0));
        ctx->r17 = sign_extend(frame_word(rdram, ctx, frame_saved_s1));
        ctx->r18 = sign_extend(frame_word(rdram, ctx, frame_saved_s2));
        ctx->r19 = sign_extend(frame_word(rdram, ctx, frame_saved_s3));
        close_frame(ctx, frame_size);
    }
}
