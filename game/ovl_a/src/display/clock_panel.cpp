// The clock panel between plays: a large panel of seven rows (six in
// overtime) with the period, the game clock in big digit pictures, both team
// names and both scores. Its process builds the panel, hides the controller
// slots' display and ends; whoever takes class 0x701 and owner 9 down later
// takes the panel with them.
#include "../ovl_a_code.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/result_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// Builds the panel as a chain of makers: a small helper loads the call's arguments, a QUARN_CALL
// makes the sprite or text, and the result is picked up from r2 before another call replaces it.
// What has to outlast a call (the saved layout flag, the row, the depth) is kept in frame words,
// not in C++ locals. The rows and the period picture come first, with the layout flag cleared,
// then the digits, the decoration and strip, and the texts. Sprites are tagged clock_panel_class
// and texts made under clock_panel_owner, and those two keys are how the panel is later removed.
constexpr uint32_t rows = 7;
// Index of the seventh row. Rows count from 0, so leaving this one out gives the six rows of
// overtime.
constexpr uint32_t overtime_row = 6;
// Compared with period_index, which counts from 0: 0 to 3 are the regular periods and 4 is the
// first overtime.
constexpr int32_t first_overtime = 4;
// The screens that keep the panel away: a side alone on the field and the
// phase after it.
constexpr uint32_t no_panel_phases[] = {mode_offence_only, 9};

// Passed when a sprite is made. The tag used for taking the panel down is written afterwards, by
// join_panel or stretch_strip.
constexpr uint32_t made_class = 0x520A;
constexpr uint32_t extra_row_flags = 16;
constexpr float first_depth = 1.5f;
// Taken off after each row, so row 0 lies at 1.5, row 1 at 1.49 and row 6 at 1.44. The period
// picture then gets about 1.43.
constexpr float depth_step = 0.01f;
constexpr float extra_row_raise = 2.0f;
constexpr float digit_raise = 4.0f;
constexpr float minutes_shift = 5.0f;
constexpr float tens_shift = 20.0f;
constexpr float digit_depth = 1.2f;
constexpr uint32_t upper_decoration = 0x0A00061E;
constexpr float upper_decoration_depth = 1.3f;
constexpr uint32_t strip = 0x0A000622;
constexpr float strip_depth = 1.7f;
constexpr float strip_scale_x = 29.0f;
constexpr float strip_scale_y = 1.3125f;

constexpr uint32_t text_font = 7;
constexpr float text_depth = 1.2f;
constexpr uint32_t name_mode = 8;
constexpr uint32_t score_mode = 9;
constexpr uint32_t yellow = 0xFFFFFF00;
// Argument for ovl_a_func_8030925C. The down banner passes the same 0 when it goes up and 1 when
// it ends.
constexpr uint32_t panel_hidden = 0;

// The frame: the calls' stack arguments, the layout flag as the panel found
// it, the row and the depth of the next row (f32).
constexpr uint32_t frame_size = outgoing_area + 0x10;
constexpr uint32_t frame_layout = outgoing_area;
constexpr uint32_t frame_row = outgoing_area + 0x04;
constexpr uint32_t frame_depth = outgoing_area + 0x08;

// A place is two floats, x at +0 and y at +4, which is why tables of places are stepped by 8
// bytes.
float place_x(uint8_t* rdram, uint32_t place) { return read_float(rdram, place); }
float place_y(uint8_t* rdram, uint32_t place) { return read_float(rdram, place + 4); }

uint32_t minutes(uint8_t* rdram) { return byte(rdram, game_clock + 1); }
uint32_t seconds(uint8_t* rdram) { return byte(rdram, game_clock + 2); }
// One word per digit picture, indexed directly by value. Seconds are split into tens and ones
// first; minutes go in whole, so they have to be a single digit.
uint32_t digit_image(uint8_t* rdram, uint32_t value) { return word(rdram, digit_images + 4 * value); }

// Only loads the arguments. The sprite exists after the func_8027785C call that follows, with its
// address in r2, or 0 if none was made.
void set_sprite(uint8_t* rdram, dideve_context* ctx, uint32_t image, float x, float y, float depth) {
    main_segment::set_sprite_arguments(rdram, ctx, image, x, y, depth, made_class);
}

// The sprite just made joins the panel's class. A sprite the heap had no
// room for is not there to be classed.
void join_panel(uint8_t* rdram, dideve_context* ctx) {
    // Reads r2, so it has to run before any other call. It leaves r2 as it was, which set_ones
    // depends on.
    if (low(ctx->r2) != 0)
        word(rdram, low(ctx->r2) + main_segment::sprite::tag) = clock_panel_class;
}

bool row_shown(uint8_t* rdram, dideve_context* ctx) {
    // Rows 0 to 5 pass on the first test alone. Row 6 passes while period_index is below 4: shown
    // at 3, left out at 4.
    return frame_word(rdram, ctx, frame_row) != overtime_row || as_signed(word(rdram, period_index)) < first_overtime;
}

void set_row(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t row = frame_word(rdram, ctx, frame_row);
    set_sprite(rdram, ctx, word(rdram, row_images + 4 * row), place_x(rdram, row_places + 8 * row),
               place_y(rdram, row_places + 8 * row), bits_float(frame_word(rdram, ctx, frame_depth)));
}

// The first row's second sprite: the same picture, a little higher and
// mirrored.
void set_extra_row(uint8_t* rdram, dideve_context* ctx) {
    // Uses entry 0 of row_images, as set_row does for row 0, but takes its position from a place
    // of its own. The mirroring is not set here: the caller writes the flags once the sprite
    // exists.
    set_sprite(rdram, ctx, word(rdram, row_images), place_x(rdram, extra_row_place),
               place_y(rdram, extra_row_place) + extra_row_raise, bits_float(frame_word(rdram, ctx, frame_depth)));
}

// The three digits share this height, taken from the minutes' place, so they stay on one line.
float digit_y(uint8_t* rdram) { return place_y(rdram, minutes_place) + digit_raise; }

float tens_x(uint8_t* rdram) { return read_float(rdram, seconds_x) - tens_shift; }

// The ones digit sits right of the tens digit by the tens picture's width.
void set_ones(uint8_t* rdram, dideve_context* ctx) {
    // r2 still holds the tens sprite here, because only join_panel has run since that call. A call
    // put in between would make this read the width from something else.
    const uint32_t tens = low(ctx->r2);
    // Without a tens sprite the width counts as 0 and the ones digit lands at the tens digit's x.
    // With seconds_x at 100 and a tens picture 18 wide, the tens stand at 80 and the ones at 98.
    const int32_t width = tens != 0 ? signed_half(rdram, tens + main_segment::sprite::image_width) : 0;
    set_sprite(rdram, ctx, digit_image(rdram, seconds(rdram) % 10), tens_x(rdram) + static_cast<float>(width),
               digit_y(rdram), digit_depth);
}

void stretch_strip(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t sprite = low(ctx->r2);
    if (sprite == 0)
        return;
    // The strip gets its tag here instead of through join_panel, since the same null test also has
    // to cover the scale writes below.
    word(rdram, sprite + main_segment::sprite::tag) = clock_panel_class;
    write_float(rdram, sprite + main_segment::sprite::scale_x, strip_scale_x);
    write_float(rdram, sprite + main_segment::sprite::scale_y, strip_scale_y);
    // Called last, once both scales are in the sprite.
    call_with(rdram, ctx, func_80276FE0, sprite);
}

void set_print(uint8_t* rdram, dideve_context* ctx, uint32_t place, uint32_t format, uint32_t mode, uint32_t value) {
    // Places are stored as floats but texts take whole coordinates; the fraction is dropped, so
    // 100.75 becomes 100.
    main_segment::set_text_place(rdram, ctx, truncate_to_word(place_x(rdram, place)),
                                 truncate_to_word(place_y(rdram, place)), text_depth);
    // value is the one argument for the format: the address of a name for the name prints, the
    // number itself for the scores.
    set_arguments(ctx, format, mode, yellow, value);
}

// The second of a team's three names.
constexpr uint32_t panel_team_name = 0x20;
// Gives an address, not the text. Side 1's name is at team_names + team_names_size + 0x20.
uint32_t team_name(uint32_t side) { return team_names + team_names_size * side + panel_team_name; }

uint32_t score_of(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return call_with(rdram, ctx, func_8024D508, side);
}

} // namespace

extern "C" void ovl_a_func_8030A728(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030A728, 0x8030A728) {
        open_frame(ctx, frame_size);
        // Saved before anything changes it, so that the flag can be put back as it was found.
        frame_word(rdram, ctx, frame_layout) = word(rdram, alt_layout_flag);
        for (const uint32_t phase : no_panel_phases) {
            // Leaving here needs only the frame closed: the flag has not been touched and no
            // sprite made yet.
            if (word(rdram, game_phase) == phase) {
                close_frame(ctx, frame_size);
                return;
            }
        }
        // Cleared for the rows and the period picture only. The path from here to the restore has
        // no early exit, so the flag cannot stay cleared.
        word(rdram, alt_layout_flag) = 0;
        frame_word(rdram, ctx, frame_depth) = float_bits(first_depth);
        for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < rows;
             ++frame_word(rdram, ctx, frame_row)) {
            if (row_shown(rdram, ctx)) {
                set_row(rdram, ctx);
                QUARN_CALL(row, func_8027785C);
                join_panel(rdram, ctx);
                if (frame_word(rdram, ctx, frame_row) == 0) {
                    set_extra_row(rdram, ctx);
                    QUARN_CALL(extra_row, func_8027785C);
                    // Written after the sprite is made, as the flags are not among set_sprite's
                    // arguments. It comes before join_panel, though either order works because r2
                    // is kept.
                    if (low(ctx->r2) != 0)
                        word(rdram, low(ctx->r2) + main_segment::sprite::flags) = extra_row_flags;
                    join_panel(rdram, ctx);
                }
            }
            // Outside the row_shown test, so a skipped row still uses up its step and the period
            // picture has the same depth in overtime as before it. The frame holds the float as
            // its bit pattern, hence the two conversions.
            frame_word(rdram, ctx, frame_depth) =
                float_bits(bits_float(frame_word(rdram, ctx, frame_depth)) - depth_step);
        }
        set_sprite(rdram, ctx, word(rdram, period_images + 4 * word(rdram, period_index)),
                   place_x(rdram, period_image_place), place_y(rdram, period_image_place),
                   bits_float(frame_word(rdram, ctx, frame_depth)));
        QUARN_CALL(period, func_8027785C);
        join_panel(rdram, ctx);
        // Put back before the digits, so the remaining sprites and the texts are made with the
        // flag as it was found.
        word(rdram, alt_layout_flag) = frame_word(rdram, ctx, frame_layout);

        set_sprite(rdram, ctx, digit_image(rdram, minutes(rdram)), place_x(rdram, minutes_place) - minutes_shift,
                   digit_y(rdram), digit_depth);
        QUARN_CALL(minutes, func_8027785C);
        join_panel(rdram, ctx);
        // The tens digit is drawn even when it is 0: at 7:05 the three pictures are 7, 0 and 5.
        set_sprite(rdram, ctx, digit_image(rdram, seconds(rdram) / 10), tens_x(rdram), digit_y(rdram), digit_depth);
        QUARN_CALL(tens, func_8027785C);
        join_panel(rdram, ctx);
        set_ones(rdram, ctx);
        QUARN_CALL(ones, func_8027785C);
        join_panel(rdram, ctx);

        set_sprite(rdram, ctx, upper_decoration, place_x(rdram, upper_decoration_place),
                   place_y(rdram, upper_decoration_place), upper_decoration_depth);
        QUARN_CALL(decoration, func_8027785C);
        join_panel(rdram, ctx);
        set_sprite(rdram, ctx, strip, place_x(rdram, strip_place), place_y(rdram, strip_place), strip_depth);
        QUARN_CALL(strip, func_8027785C);
        stretch_strip(rdram, ctx);

        // Font and owner are set once for the four prints below; set_print changes only the place
        // and the arguments.
        call_with(rdram, ctx, func_802796A4, text_font);
        call_with(rdram, ctx, func_80279748, clock_panel_owner);
        set_print(rdram, ctx, side_0_name_at, name_format, name_mode, team_name(0));
        QUARN_CALL(side_0_name, func_8027A374);
        set_print(rdram, ctx, side_1_name_at, name_format, name_mode, team_name(1));
        QUARN_CALL(side_1_name, func_8027A374);
        // score_of makes a call of its own, but C++ evaluates it before set_print starts, so it
        // cannot disturb the arguments loaded there.
        set_print(rdram, ctx, side_0_score_at, score_format, score_mode, score_of(rdram, ctx, 0));
        QUARN_CALL(side_0_score, func_8027A374);
        set_print(rdram, ctx, side_1_score_at, score_format, score_mode, score_of(rdram, ctx, 1));
        QUARN_CALL(side_1_score, func_8027A374);

        call_with(rdram, ctx, ovl_a_func_8030925C, panel_hidden);
        // Nothing is taken down on the way out: the sprites and texts outlive the process.
        close_frame(ctx, frame_size);
    }
}
