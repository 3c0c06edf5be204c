// The title over the offence's menu and its two boxes, which the help
// panel and the extra point's result both show, and the extra-point kick:
// whether it misses, its result's lines, the point and the wait.
#include "pre_play.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/match_hooks.hpp>
#include <ovl_a/pre_play_names.hpp>

#include <main_segment/names.hpp>

namespace ovl_a::pre_play {

namespace {

constexpr uint32_t slots = 4;
constexpr int32_t new_player_games = 2;

constexpr uint32_t title_font = 4;
constexpr float title_depth = 1.8f;
constexpr uint32_t box_style = 0x282;
constexpr uint32_t box_width = 0x84;
constexpr uint32_t box_height = 0x1E;
constexpr float box_depth = 1.4f;
constexpr uint32_t box_made_class = 0x520A;
constexpr uint32_t line_font = 6;
constexpr uint32_t alt_line_font = 10;
constexpr float line_drop = 4.0f;

constexpr uint32_t kick_box_style = 0x482;
constexpr uint32_t kick_box_width = 0x14E;
constexpr uint32_t kick_box_height = 0x62;
constexpr float kick_box_x = 256.0f;
constexpr float kick_box_y = 212.0f;
constexpr uint32_t kick_font = 6;
constexpr int32_t kick_x = 256;
constexpr int32_t kick_result_y = 224;
constexpr int32_t kick_side_y = 187;
constexpr int32_t kick_last_y = 157;
constexpr uint32_t side_formats[2] = {0x8033A040, 0x8033A030};

// The game's own misses: a human kicker far ahead late in the game, a
// computer kicker well ahead from the third quarter on.
struct MissRule {
    int32_t lead;
    int32_t period;
    uint32_t chance; // in a hundred
};
constexpr MissRule human_miss{15, 3, 2};
constexpr MissRule computer_miss{9, 2, 3};
constexpr uint32_t percent = 100;

uint32_t box_place(uint8_t* rdram, uint32_t box) {
    // The offence's first box takes the place of its own side.
    const bool first_at_a = offence(rdram) != 0;
    return (box == 0) == first_at_a ? help_box_a : help_box_b;
}

uint32_t player_games(uint8_t* rdram, uint32_t slot) {
    return static_cast<uint32_t>(
        signed_half(rdram, word(rdram, slot_status + 4 * slot) + main_segment::player_record::played));
}

} // namespace

bool help_due(uint8_t* rdram) {
    if (word(rdram, help_panel_count) == 0)
        return false;
    for (uint32_t slot = 0; slot < slots; ++slot)
        if ((word(rdram, human_slots) & (1u << slot)) != 0 && as_signed(player_games(rdram, slot)) <= new_player_games)
            return true;
    return false;
}

void set_title(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t side = offence(rdram);
    call_with(rdram, ctx, func_802796A4, title_font);
    set_place(rdram, ctx, menu_title_place + 8 * side, 0.0f, title_depth);
    set_arguments(ctx, pre_play_title_format, text_mode, yellow);
}

void set_box(uint8_t* rdram, dideve_context* ctx, uint32_t box) {
    const uint32_t place = box_place(rdram, box);
    main_segment::set_panel_arguments(rdram, ctx, box_style, box_width, box_height, read_float(rdram, place),
                                      read_float(rdram, place + 4), box_depth, box_made_class);
}

// The first box's line red and the second's green for the help panel, the
// other way round for the kick; only the help panel's first line takes the
// other layout's font, for the side on the right.
void set_box_line(uint8_t* rdram, dideve_context* ctx, uint32_t box, Boxes colours) {
    uint32_t font = line_font;
    if (colours == Boxes::help && box == 0 && offence(rdram) != 0 && word(rdram, alt_layout_flag) != 0)
        font = alt_line_font;
    call_with(rdram, ctx, func_802796A4, font);
    call_with(rdram, ctx, func_80279748, result_text_owner);
    set_place(rdram, ctx, box_place(rdram, box), line_drop);
    const bool red_first = colours == Boxes::help;
    call_with(rdram, ctx, func_802796EC, (box == 0) == red_first ? red : green);
    set_arguments(ctx, box == 0 ? first_box_format : second_box_format, text_mode);
}

void set_blinker(uint8_t* rdram, dideve_context* ctx) {
    set_process_arguments(rdram, ctx, blinker_name, 0, text_blink_entry,
                          {word(rdram, screen_blink_texts), word(rdram, screen_blink_texts + 4), 0, 0});
}

void set_kick_box(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_panel_arguments(rdram, ctx, kick_box_style, kick_box_width, kick_box_height, kick_box_x,
                                      kick_box_y, box_depth, box_made_class);
}

// The game's rule first, drawing only when the lead and the period allow a
// miss; the house rule only for a kick the game let stand.
bool kick_misses(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t side = offence(rdram);
    const int32_t lead = as_signed(score_of(rdram, ctx, side)) - as_signed(score_of(rdram, ctx, other_team(side)));
    const MissRule& rule = side_has_human(rdram, side) ? human_miss : computer_miss;
    if (lead >= rule.lead && as_signed(word(rdram, period_index)) >= rule.period) {
        const uint32_t roll = draw(rdram, ctx, percent);
        if (roll < rule.chance)
            return true;
    }
    return quarn_pat_missed() != 0;
}

void set_kick_result(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_80279748, result_text_owner);
    call_with(rdram, ctx, func_802796A4, kick_font);
    main_segment::set_text_place(rdram, ctx, kick_x, kick_result_y, 1.0f);
    const bool missed = word(rdram, pat_missed) != 0;
    set_arguments(ctx, missed ? miss_format : good_format, text_mode, missed ? red : green);
}

void set_kick_side_line(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_802796A4, kick_font);
    main_segment::set_text_place(rdram, ctx, kick_x, kick_side_y, 1.0f);
    set_arguments(ctx, side_formats[offence(rdram) == 0 ? 0 : 1], text_mode, white);
}

void set_kick_last_line(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_text_place(rdram, ctx, kick_x, kick_last_y, 1.0f);
    set_arguments(ctx, last_line_format, text_mode, white);
}

void score_kick(uint8_t* rdram) {
    word(rdram, period_points + score_team_stride * offence(rdram) + 4 * word(rdram, period_index)) += 1;
}

bool set_kick_wait(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t rate = word(rdram, tick_rate);
    if (word(rdram, human_slots) == 0) {
        set_arguments(ctx, 2 * rate);
        return false;
    }
    const int32_t least = truncate_to_word(static_cast<double>(as_signed(rate)) * read_double(rdram, wait_factor));
    set_arguments(ctx, static_cast<uint32_t>(least), 5 * rate);
    return true;
}

} // namespace ovl_a::pre_play
