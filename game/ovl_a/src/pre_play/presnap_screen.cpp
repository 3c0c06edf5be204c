// The pre-snap screen's pieces: the backgrounds and the logos, the markers
// of the sides that pick from their own plays, the ball's spot with the
// down and the distance (or the try's banner) and the situation's hint,
// the period and the clock, the image that frames the play menus and the
// play clock.
#include "pre_play.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/match_hooks.hpp>
#include <ovl_a/pre_play_names.hpp>

#include <main_segment/names.hpp>

#include <boot/functions.hpp>

namespace ovl_a::pre_play {

namespace {

constexpr uint32_t background = 0x0A0004F5;
constexpr float background_y = 384.0f;
constexpr float background_depth = 1.5f;
constexpr uint32_t strip = 0x0A0004EF;
constexpr float strip_y = 374.0f;
constexpr float strip_depth = 1.2f;

constexpr uint32_t logo_layout = 5;
constexpr uint32_t logo_row = 32;
constexpr uint32_t logo_side = 16;
constexpr uint32_t logo_four_players = 8;
constexpr float logo_raise = 2.0f;
constexpr float logo_depth = 1.5f;
constexpr uint32_t logo_made_class = 0x4E3A;

constexpr uint32_t marker = 0x0A0004E7;
constexpr float marker_depth = 1.9f;
constexpr uint32_t marker_made_class = 0x520A;
// Compared with the signed result of the lead lookup in marker_shown, where it stands for a side
// without a lead.
constexpr int32_t no_lead = -1;

constexpr uint32_t spot_owner = 0x100;
constexpr uint32_t spot_font = 4;
constexpr uint32_t spot_mode = 2;
constexpr uint32_t highlight = 0xFFFFFFFF;
constexpr int32_t midfield = 50;
constexpr int32_t goal_line = 100;
constexpr float spot_drop = 1.0f;
constexpr float period_drop = 2.0f;
constexpr float clock_drop = 1.0f;
// The clock word holds minutes in bits 16 to 23 and seconds in bits 8 to 15, so 0x1F00 is 0:31.
// The test against it is inclusive.
constexpr uint32_t last_half_minute = 0x1F00;
// Compared with the whole clock word, low byte included: 0x0FFF still reads 0:15 and passes, while
// 0x1000 reads 0:16 and does not.
constexpr uint32_t late_clock = 0xFFF;
// Drops the byte below the seconds, so 0x1FFF still counts as 0:31 when it is compared with
// last_half_minute.
constexpr uint32_t minutes_and_seconds = 0xFFFF00;
// Periods are counted from zero, so index 1 is the second quarter and index 3 the fourth.
constexpr uint32_t second_quarter = 1;
constexpr uint32_t fourth_quarter = 3;
constexpr uint32_t one_digit = 9;

constexpr uint32_t hint_id = 0xFB0;
constexpr uint32_t hint_x[2] = {46, 303};
constexpr uint32_t try_hint_y = 237;
constexpr uint32_t kick_hint_y = 70;

// The frame image of the play menus and the pictures pasted into it.
constexpr uint32_t image_width = 512;
constexpr uint32_t image_height = 198;
constexpr uint32_t image_format = 8;
constexpr float image_x = 296.0f;
constexpr float image_y = 12.0f;
constexpr uint32_t cell_picture = 0x0A000085;
constexpr uint32_t border_picture = 0x0A0002D1;
constexpr uint32_t divider_picture = 0x0A00072B;
constexpr float picture_depth = 11.0f;
constexpr int32_t image_top = 384;
constexpr uint32_t border_pieces = 14;
constexpr uint32_t divider_pieces = 5;
constexpr int32_t divider_x = 255;
constexpr int32_t divider_top = 5;
// The picture's header, where its width and height are.
constexpr uint32_t header_width = 0x10;
constexpr uint32_t header_height = 0x12;

constexpr uint32_t play_clock_rule = 3;
constexpr uint32_t play_clock_id = 0x259;
constexpr int first_period_seconds = 9;
constexpr int later_seconds = 5;

uint32_t the_down(uint8_t* rdram) { return word(rdram, down); }
int32_t spot(uint8_t* rdram) { return signed_word(rdram, scrimmage_yard); }
// A clock word of 0x020F00 gives 2 minutes here and 15 seconds from the function below.
uint32_t clock_minutes(uint8_t* rdram) { return (word(rdram, game_clock) >> 16) & 0xFF; }
uint32_t clock_seconds(uint8_t* rdram) { return (word(rdram, game_clock) >> 8) & 0xFF; }

// True on fourth down, or on any down at 0:15 or less in the second quarter or from the fourth on;
// the signed comparison lets in indexes above 3 as well. The ball must also have reached yard 50,
// unless fg_any_yard lifts that limit. At yard 60 on second down, with period 1 and a clock of
// 0x0F80, the result is true.
bool field_goal_situation(uint8_t* rdram) {
    const uint32_t period = word(rdram, period_index);
    const bool late = word(rdram, game_clock) <= late_clock &&
                      (period == second_quarter || as_signed(period) >= as_signed(fourth_quarter));
    return (spot(rdram) >= midfield || word(rdram, fg_any_yard) != 0) && (the_down(rdram) == 4 || late);
}

// With fg_any_yard set, a fourth down short of midfield can satisfy both this and
// field_goal_situation. The callers below test the field goal first, so it wins.
bool punt_situation(uint8_t* rdram) {
    return spot(rdram) < midfield && word(rdram, no_punt_page) == 0 && the_down(rdram) == 4;
}

// Only the arguments are filled in here; starting the process is left to the caller. The x depends
// on which side has the ball.
void set_hint(uint8_t* rdram, dideve_context* ctx, uint32_t entry, uint32_t y) {
    set_process_arguments(rdram, ctx, hint_name, hint_id, entry, {hint_x[offence(rdram) == 0 ? 0 : 1], y, 0, 0});
}

// Unlike the late test in field_goal_situation, this one matches the two quarters exactly, so a
// period index of 4 is never closing.
bool clock_closing(uint8_t* rdram) {
    const uint32_t period = word(rdram, period_index);
    return (word(rdram, game_clock) & minutes_and_seconds) <= last_half_minute &&
           (period == second_quarter || period == fourth_quarter);
}

// The y of a cell's place in the image: the screen's rows counted from the
// image's top, scaled and moved in double precision.
int32_t image_row(uint8_t* rdram, int32_t y) {
    // A larger screen y gives a smaller row, because y is subtracted from 384 before the scale is
    // applied. The offset comes off after scaling, and only the final result is cut to a whole
    // number.
    return truncate_to_word(read_double(rdram, image_scale) * static_cast<double>(image_top - y) -
                            read_double(rdram, image_offset));
}

// Each place takes four bytes, a signed half for x followed by one for y, so cell 3 has its x at
// offset 12 and its y at offset 14.
int32_t cell_x(uint8_t* rdram, uint32_t places, uint32_t n) { return signed_half(rdram, places + 4 * n); }
int32_t cell_y(uint8_t* rdram, uint32_t places, uint32_t n) { return signed_half(rdram, places + 4 * n + 2); }

// The size is not in the sprite itself but behind its extension pointer, so the sprite must be
// non-zero; paste_frame_picture checks that before it calls this.
int32_t header_half(uint8_t* rdram, uint32_t sprite, uint32_t field) {
    return signed_half(rdram, word(rdram, sprite + main_segment::sprite::extension_address) + field);
}

void paste(uint8_t* rdram, dideve_context* ctx, uint32_t image, int32_t x, int32_t y, uint32_t sprite) {
    call_with(rdram, ctx, func_800126D0, image, static_cast<uint32_t>(x), static_cast<uint32_t>(y), sprite);
}

} // namespace

// The place is the address of two floats, x and then y. The drop is subtracted before the cut to a
// whole number, so a y of 100.5 with a drop of 1 becomes 99.
void set_place(uint8_t* rdram, dideve_context* ctx, uint32_t place, float drop, float depth) {
    main_segment::set_text_place(rdram, ctx, truncate_to_word(read_float(rdram, place)),
                                 truncate_to_word(read_float(rdram, place + 4) - drop), depth);
}

void set_score(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    set_place(rdram, ctx, presnap_score_places + presnap_score_place_size * side);
    set_arguments(ctx, pre_play_score_format, text_mode, yellow, score_of(rdram, ctx, side));
}

// The first four arguments travel in registers, the floats as their raw bits, and the fifth, the
// class, goes on the stack.
void set_background(uint8_t* rdram, dideve_context* ctx, float x) {
    set_arguments(ctx, background, float_bits(x), float_bits(background_y), float_bits(background_depth));
    set_stack_arguments(rdram, ctx, {screen_class});
}

void set_strip(uint8_t* rdram, dideve_context* ctx, float x) {
    main_segment::set_sprite_arguments(rdram, ctx, strip, x, strip_y, strip_depth, screen_class);
}

void set_logo(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    const uint32_t team = team_word(rdram, team_id, side);
    // The place is a pair of floats in row 5 of the table. For side 1 with four players the offset
    // is 5 * 32 + 16 + 8 = 184.
    const uint32_t place = main_segment::team_panel_positions + logo_row * logo_layout + logo_side * side +
                           logo_four_players * (word(rdram, four_player_mode) != 0 ? 1 : 0);
    main_segment::set_sprite_arguments(rdram, ctx, word(rdram, team_logos + 4 * team), read_float(rdram, place),
                                       read_float(rdram, place + 4) + logo_raise, logo_depth, logo_made_class);
}

// The offence's marker always; the other side's when its lead plays from
// its own plays.
bool marker_shown(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    if (side == offence(rdram))
        return true;
    const int32_t lead = as_signed(call_with(rdram, ctx, ovl_a_func_8032D9B4, side));
    // The lead is checked before it is used as an index; -1 would read the word in front of the
    // table.
    return lead != no_lead && word(rdram, slot_own_plays + 4 * static_cast<uint32_t>(lead)) != 0;
}

void set_marker(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    main_segment::set_sprite_arguments(rdram, ctx, marker, read_float(rdram, marker_places + 8 * side),
                                       read_float(rdram, marker_places + 8 * side + 4), marker_depth,
                                       marker_made_class);
}

namespace {

// The ball spot's owner, font and place; the period and the clock print
// after it in the same owner.
void set_spot_text(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_80279748, spot_owner);
    call_with(rdram, ctx, func_802796A4, spot_font);
    set_place(rdram, ctx, spot_place, spot_drop);
}

} // namespace

void set_try_banner(uint8_t* rdram, dideve_context* ctx) {
    // This comes before the print arguments because its calls load the same argument registers and
    // would overwrite them.
    set_spot_text(rdram, ctx);
    set_arguments(ctx, try_format, spot_mode, yellow);
}

// Down and distance, or down and goal, with the spot on the side of the
// field it lies.
void set_ball_spot(uint8_t* rdram, dideve_context* ctx) {
    set_spot_text(rdram, ctx);
    // Yard 35 shows as 35 and yard 70 as 30; midfield itself stays 50.
    const int32_t shown = spot(rdram) <= midfield ? spot(rdram) : goal_line - spot(rdram);
    // The down indexes the table directly, without subtracting one, so first down reads the second
    // entry.
    const uint32_t name = word(rdram, spot_down_names + 4 * the_down(rdram));
    // This is the yard line to reach, not a distance. From yard 35 with the line at 45 the text
    // gets 45 - 35 = 10; a line at 100 means goal to go and no distance is passed.
    const int32_t to_gain = signed_word(rdram, first_down_yard);
    if (to_gain == goal_line) {
        set_arguments(ctx, goal_format, spot_mode, yellow, name);
        // These values must match the format in number and order: the goal text takes five here,
        // while the distance text takes six, with the yards to gain after the first colour pair.
        set_stack_arguments(rdram, ctx, {highlight, yellow, highlight, yellow, static_cast<uint32_t>(shown)});
        return;
    }
    set_arguments(ctx, distance_format, spot_mode, yellow, name);
    set_stack_arguments(rdram, ctx,
                        {highlight, yellow, static_cast<uint32_t>(to_gain - spot(rdram)), highlight, yellow,
                         static_cast<uint32_t>(shown)});
}

// True means that a hint's arguments are ready; on false nothing has been set, so there is no
// process to start. The order of the tests matches set_kick_menu_mode, which keeps the hint and
// the menu on the same situation.
bool set_situation_hint(uint8_t* rdram, dideve_context* ctx) {
    if (word(rdram, play_kind) == kind_try) {
        set_hint(rdram, ctx, try_hint, try_hint_y);
        return true;
    }
    if (field_goal_situation(rdram)) {
        set_hint(rdram, ctx, field_goal_hint, kick_hint_y);
        return true;
    }
    if (punt_situation(rdram)) {
        set_hint(rdram, ctx, punt_hint, kick_hint_y);
        return true;
    }
    return false;
}

void set_period(uint8_t* rdram, dideve_context* ctx) {
    set_place(rdram, ctx, period_place, period_drop);
    set_arguments(ctx, cell_format, text_mode, yellow, word(rdram, spot_period_names + 4 * word(rdram, period_index)));
}

// Returns true for the closing clock and false for the ordinary one. Either way the print
// arguments are set last, after the font, the place and any colour call.
bool set_clock(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_802796A4, spot_font);
    set_place(rdram, ctx, clock_place, clock_drop);
    const uint32_t seconds = clock_seconds(rdram);
    if (clock_closing(rdram)) {
        // The closing formats take no colour argument, so red is set by a call and the seconds fit
        // in the fourth register. The ordinary formats take yellow as an argument, which pushes
        // the seconds onto the stack.
        call_with(rdram, ctx, func_802796EC, red);
        set_arguments(ctx, seconds <= one_digit ? closing_short_format : closing_format, text_mode,
                      clock_minutes(rdram), seconds);
        return true;
    }
    set_arguments(ctx, seconds <= one_digit ? clock_short_format : clock_format, text_mode, yellow,
                  clock_minutes(rdram));
    set_stack_arguments(rdram, ctx, {seconds});
    return false;
}

void set_menu_image(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, 0, image_width, image_height, image_format);
    set_stack_arguments(rdram, ctx, {0, float_bits(image_x), float_bits(image_y), screen_class});
}

// The picture number must be 0 to 2 and means the same as in paste_frame_picture. All three
// sprites are placed at the first cell of the first menu.
void set_frame_picture(uint8_t* rdram, dideve_context* ctx, uint32_t picture) {
    constexpr uint32_t pictures[frame_pictures] = {cell_picture, border_picture, divider_picture};
    main_segment::set_sprite_arguments(
        rdram, ctx, pictures[picture], static_cast<float>(cell_x(rdram, menu_cell_places, 0)),
        static_cast<float>(cell_y(rdram, menu_cell_places, 0)), picture_depth, screen_class);
}

// The cells of both menus, the border along the top and the divider down
// the middle.
void paste_frame_picture(uint8_t* rdram, dideve_context* ctx, uint32_t picture, uint32_t image, uint32_t sprite) {
    // Without this check a missing sprite would have its header read through a null address.
    if (sprite == 0 || image == 0)
        return;
    const uint32_t second_side = menu_cell_places + menu_data::cells_side_stride;
    if (picture == 0) {
        // The x of a cell is used as stored, while its y goes through image_row; each pass pastes
        // one cell for each side.
        for (uint32_t n = 0; n < menu_cells; ++n) {
            paste(rdram, ctx, image, cell_x(rdram, menu_cell_places, n),
                  image_row(rdram, cell_y(rdram, menu_cell_places, n)), sprite);
            paste(rdram, ctx, image, cell_x(rdram, second_side, n), image_row(rdram, cell_y(rdram, second_side, n)),
                  sprite);
        }
        return;
    }
    if (picture == 1) {
        // The pieces are laid edge to edge along row 0, at x 0, one width, two widths and so on up
        // to 13 widths.
        const int32_t width = header_half(rdram, sprite, header_width);
        for (uint32_t n = 0; n < border_pieces; ++n)
            paste(rdram, ctx, image, static_cast<int32_t>(n) * width, 0, sprite);
        return;
    }
    // The pieces are stacked from row 5 down at x 255; with a height of 40 they would start at 5,
    // 45, 85, 125 and 165.
    const int32_t height = header_half(rdram, sprite, header_height);
    for (uint32_t n = 0; n < divider_pieces; ++n)
        paste(rdram, ctx, image, divider_x, static_cast<int32_t>(n) * height + divider_top, sprite);
}

void set_kick_menu_mode(uint8_t* rdram) {
    // Zero stands for no kick situation, and it is written too, so a mode left from an earlier
    // down does not linger.
    uint32_t mode = 0;
    if (word(rdram, play_kind) == kind_try)
        mode = menu_try;
    else if (field_goal_situation(rdram))
        mode = menu_field_goal;
    else if (punt_situation(rdram))
        mode = menu_punt;
    word(rdram, kick_menu_mode) = mode;
}

// True means that the process arguments are set and the caller can start the play clock; on false
// they are left alone.
bool set_play_clock(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t mode = call_with(rdram, ctx, func_8025A26C);
    if (call_with(rdram, ctx, func_8025F098, mode, play_clock_rule) != 1)
        return false;
    // The base is 9 for period index 0 and 5 for the others; the process is given what
    // quarn_play_clock_seconds returns for it.
    const int seconds =
        quarn_play_clock_seconds(rdram, word(rdram, period_index) == 0 ? first_period_seconds : later_seconds);
    set_process_arguments(rdram, ctx, play_clock_name, play_clock_id, play_clock_entry,
                          {static_cast<uint32_t>(seconds),
                           static_cast<uint32_t>(truncate_to_word(read_float(rdram, play_clock_place))),
                           static_cast<uint32_t>(truncate_to_word(read_float(rdram, play_clock_place + 4))), 0});
    return true;
}

} // namespace ovl_a::pre_play
