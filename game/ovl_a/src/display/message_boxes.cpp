// The match's message boxes: a one-line box while the loose ball has not
// been picked up, and the possession box that names the side without the
// ball between plays until a button or its time. Their texts blink and
// their boxes flash; both take everything down before they end.
#include "../ovl_a_code.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/play_select_names.hpp>
#include <ovl_a/result_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// Two processes that put up boxes and texts, start helper processes to blink the texts and flash
// the boxes, wait, and then remove what they made. Each maker's result is taken from r2 straight
// away and stored in a global or a frame word, because the next call replaces it and the takedown
// needs it. Both make their texts under result_text_owner and both write result_text, so clearing
// the texts in one also clears those of the other. The one-line box first sweeps away leftovers of
// its kind; the possession box instead waits for the match start to pass.
constexpr uint32_t every_id = 0xFFFFFFFF;
// The same number as the 0x520A that the clock panel passes for its sprites. The class used for
// takedown is written later by set_class.
constexpr uint32_t made_class = 21002;
constexpr uint32_t narrow_style = 0x282;
constexpr uint32_t wide_style = 0x482;
constexpr uint32_t format_size = 10;
constexpr uint32_t red = 0xFFFF0000;
constexpr uint32_t green = 0xFF00FF00;

// Shared by the blinker and the flash of the one-line box, so a single call with this id ends
// both.
constexpr uint32_t notice_id = 0xF11;
constexpr uint32_t notice_width = 174;
constexpr uint32_t notice_height = 30;
constexpr float notice_depth = 1.4f;
constexpr uint32_t notice_font = 7;
constexpr float notice_text_below = 2.0f;
constexpr float notice_text_depth = 1.001f;
constexpr uint32_t notice_flashes = 3;
constexpr uint32_t notice_flash_ticks = 2;
// Multiplied by tick_rate to get ticks.
constexpr int32_t notice_seconds = 7;

constexpr uint32_t notice_frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_notice_ticks = outgoing_area;

// What set_box hands on when a panel is made. Only boxes with a fixed place have one; the one-line
// box and the small box take theirs from tables.
struct Box {
    uint32_t style;
    uint32_t width;
    uint32_t height;
    float x;
    float y;
    float depth;
};
constexpr Box big_box{wide_style, 220, 82, 254.0f, 252.0f, 1.4f};
constexpr Box banner_box{wide_style, 460, 42, 256.0f, 142.0f, 1.3f};
constexpr float small_box_depth = 1.4f;
// A text's font and place, all at one depth.
struct Line {
    uint32_t font;
    int32_t x;
    int32_t y;
};
constexpr Line banner_line{6, 256, 144};
constexpr Line banner_second_line{4, 256, 125};
constexpr Line side_line{6, 256, 261};
constexpr Line team_line{4, 256, 241};
// A font alone rather than a Line, because this text's place depends on the side and is read from
// possession_places.
constexpr uint32_t place_font = 6;
constexpr Line prompt_line{6, 256, 207};
constexpr uint32_t banner_cue = 0x8F;
constexpr uint32_t banner_volume = 180;
constexpr uint32_t banner_pan = 127;
constexpr uint32_t banner_control = 2;
// The character '1'. Adding side 0 or 1 gives '1' or '2'.
constexpr uint32_t first_side_digit = 0x31;
constexpr uint32_t small_box_width = 132;
constexpr uint32_t small_box_height = 30;
constexpr float small_box_in = 2.0f;
constexpr float small_text_below = 4.0f;
constexpr float text_depth = 1.1f;
constexpr uint32_t big_flashes = 5;
constexpr uint32_t big_flash_ticks = 3;
constexpr uint32_t small_flashes = 8;
constexpr uint32_t small_flash_ticks = 4;
// Passed on as it stands, whereas the upper limit next to it is multiplied by tick_rate.
constexpr uint32_t least_wait = 60;
constexpr uint32_t seconds_to_wait = 5;

constexpr uint32_t possession_frame_size = outgoing_area + 0x10;
constexpr uint32_t frame_big_box = outgoing_area;
// Zero means that no banner box was made, and the takedown tests for that.
constexpr uint32_t frame_banner_box = outgoing_area + 0x04;
constexpr uint32_t frame_small_box = outgoing_area + 0x08;
constexpr uint32_t frame_blinker = outgoing_area + 0x0C;

// Places are pairs of floats, 8 bytes each: index 1 has its x at +8 and its y at +12.
float place_x(uint8_t* rdram, uint32_t places, uint32_t index) { return read_float(rdram, places + 8 * index); }
float place_y(uint8_t* rdram, uint32_t places, uint32_t index) { return read_float(rdram, places + 8 * index + 4); }

// A box that could not be made gets no class word.
void set_class(uint8_t* rdram, uint32_t box, uint32_t tag) {
    if (box != 0)
        word(rdram, box + main_segment::sprite::tag) = tag;
}

// Loads the arguments only; the func_802740D4 call that follows starts the process. The box
// address travels as its first word, so the box has to be made and its address stored before this.
void set_flash(uint8_t* rdram, dideve_context* ctx, uint32_t id, uint32_t box, uint32_t flashes, uint32_t ticks) {
    set_process_arguments(rdram, ctx, result_name::box_flash, id, box_flash_entry, {box, flashes, ticks, 0});
}

// Turns any non-zero mode into 1, so the result can index the two layouts in notice_places.
uint32_t notice_layout(uint8_t* rdram) { return word(rdram, four_player_mode) != 0 ? 1 : 0; }

void set_notice_text(uint8_t* rdram, dideve_context* ctx) {
    // Looks up the same entry as the box did, so the text follows the box to either layout, 2
    // lower.
    const uint32_t layout = notice_layout(rdram);
    call_with(rdram, ctx, func_802796A4, notice_font);
    call_with(rdram, ctx, func_80279748, result_text_owner);
    main_segment::set_text_place(rdram, ctx, truncate_to_word(place_x(rdram, notice_places, layout)),
                                 truncate_to_word(place_y(rdram, notice_places, layout) - notice_text_below),
                                 notice_text_depth);
    call_with(rdram, ctx, func_802796EC, red);
    set_arguments(ctx, notice_format, format_size);
}

bool notice_over(uint8_t* rdram) {
    // A ball_carrier of -1 means nobody holds the ball. Either condition alone is enough to end
    // the box.
    return signed_word(rdram, ball_carrier) != -1 || word(rdram, play_state) == phase_over;
}

// The side without the ball.
uint32_t other_side(uint8_t* rdram) { return (word(rdram, offense_team) ^ 1) & 1; }

void set_box(uint8_t* rdram, dideve_context* ctx, const Box& box) {
    main_segment::set_panel_arguments(rdram, ctx, box.style, box.width, box.height, box.x, box.y, box.depth,
                                      made_class);
}

// Sets font, owner and place but no colour. Where a text needs one, the caller sets it after this
// and before the text is made.
void set_line(uint8_t* rdram, dideve_context* ctx, const Line& line) {
    main_segment::set_text(rdram, ctx, line.font, result_text_owner, line.x, line.y, text_depth);
}

} // namespace

// The one-line box: up to seven seconds, or until a player holds the ball
// or the play is over.
extern "C" void ovl_a_func_8030BFE8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030BFE8, 0x8030BFE8) {
        open_frame(ctx, notice_frame_size);
        // A box still up from an earlier run carries this class too, since the new box is given it
        // below. The sweep has to come before the new box is made, or it would take that one as
        // well.
        set_arguments(ctx, old_box_class, every_id);
        QUARN_CALL(old_boxes_off, func_80278088);
        set_arguments(ctx, notice_id, every_id);
        QUARN_CALL(old_notices_off, func_80275058);
        // The owner is shared with the possession box, so its texts go too if they are still up.
        set_arguments(ctx, result_text_owner, every_id);
        QUARN_CALL(old_texts_off, func_8027A010);
        {
            // The local stays in its own block and is finished with before the next QUARN_CALL.
            const uint32_t layout = notice_layout(rdram);
            main_segment::set_panel_arguments(rdram, ctx, narrow_style, notice_width, notice_height,
                                              place_x(rdram, notice_places, layout),
                                              place_y(rdram, notice_places, layout), notice_depth, made_class);
        }
        QUARN_CALL(box, func_80266560);
        // Kept in a global because the flash and the takedown need it after later calls have
        // replaced r2.
        word(rdram, notice_box) = low(ctx->r2);
        set_class(rdram, low(ctx->r2), old_box_class);
        set_notice_text(rdram, ctx);
        QUARN_CALL(text, func_8027A374);
        word(rdram, result_text) = low(ctx->r2);
        // The blinker takes up to four texts; this box has one, and the other words are 0.
        set_process_arguments(rdram, ctx, notice_blink_name, notice_id, text_blink_entry,
                              {word(rdram, result_text), 0, 0, 0});
        QUARN_CALL(blinker, func_802740D4);
        set_flash(rdram, ctx, notice_id, word(rdram, notice_box), notice_flashes, notice_flash_ticks);
        QUARN_CALL(flash, func_802740D4);
        // If the ball is already held or the play is over by now, the wait is skipped and the box
        // comes straight down.
        if (!notice_over(rdram)) {
            frame_word(rdram, ctx, frame_notice_ticks) = 1;
            // Counting starts at 1, so the loop sleeps at most one tick less than the full time:
            // 419 times at a tick_rate of 60, where the limit is 420.
            while (as_signed(frame_word(rdram, ctx, frame_notice_ticks)) <
                   notice_seconds * signed_word(rdram, tick_rate)) {
                set_arguments(ctx, 1);
                QUARN_CALL(wait, process_sleep);
                // Tested after each sleep, so the box goes on the first tick that finds the ball
                // held or the play over.
                if (notice_over(rdram))
                    break;
                frame_word(rdram, ctx, frame_notice_ticks) += 1;
            }
        }
        set_arguments(ctx, result_text_owner, every_id);
        QUARN_CALL(texts_off, func_8027A010);
        // Removed by its address first; the call after it then clears whatever else has the class.
        set_arguments(ctx, word(rdram, notice_box));
        QUARN_CALL(box_off, func_80277DE0);
        set_arguments(ctx, old_box_class, every_id);
        QUARN_CALL(boxes_off, func_80278088);
        // Ends the blinker and the flash together, as both were started with this id.
        set_arguments(ctx, notice_id, every_id);
        QUARN_CALL(notices_off, func_80275058);
        close_frame(ctx, notice_frame_size);
    }
}

// The possession box: after the match has started, until a button after a
// second or five seconds at most.
extern "C" void ovl_a_func_8030C214(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030C214, 0x8030C214) {
        open_frame(ctx, possession_frame_size);
        // Has to be set on both paths, because the banner is optional and the takedown reads this
        // word either way.
        frame_word(rdram, ctx, frame_banner_box) = 0;
        // Looks again after each one-tick sleep, so nothing is built while the match start phase
        // lasts.
        while (word(rdram, play_state) == phase_match_start) {
            set_arguments(ctx, 1);
            QUARN_CALL(match_start_wait, process_sleep);
        }
        set_box(rdram, ctx, big_box);
        QUARN_CALL(big_box, func_80266560);
        // Kept for the takedown only: unlike the banner and the small box, the big box gets no
        // flash.
        frame_word(rdram, ctx, frame_big_box) = low(ctx->r2);
        set_class(rdram, low(ctx->r2), result_box_class);
        // The banner, its sound and its two texts appear only when this word is not zero. The rest
        // of the box is the same in both cases.
        if (signed_word(rdram, paired_codes_word) != 0) {
            set_cue_arguments(rdram, ctx, effects_bank, banner_cue, banner_volume, banner_pan, banner_control);
            QUARN_CALL(banner_cue, func_8027BF6C);
            set_box(rdram, ctx, banner_box);
            QUARN_CALL(banner_box, func_80266560);
            frame_word(rdram, ctx, frame_banner_box) = low(ctx->r2);
            set_class(rdram, low(ctx->r2), result_box_class);
            // The flash's own address is not kept. It is ended at the bottom through
            // big_message_id.
            set_flash(rdram, ctx, big_message_id, frame_word(rdram, ctx, frame_banner_box), big_flashes,
                      big_flash_ticks);
            QUARN_CALL(banner_flash, func_802740D4);
            set_line(rdram, ctx, banner_line);
            call_with(rdram, ctx, func_802796EC, red);
            set_arguments(ctx, message_boxes_banner_format, format_size);
            QUARN_CALL(banner_text, func_8027A374);
            set_line(rdram, ctx, banner_second_line);
            set_arguments(ctx, banner_second_format, format_size);
            QUARN_CALL(banner_second_text, func_8027A374);
        }
        set_line(rdram, ctx, side_line);
        call_with(rdram, ctx, func_802796EC, green);
        // other_side flips the offense's lowest bit and masks the result to 0 or 1. With side 0 on
        // offense it gives 1, and the character passed is 0x32, '2'.
        set_arguments(ctx, side_format, format_size, first_side_digit + other_side(rdram));
        QUARN_CALL(side_text, func_8027A374);
        word(rdram, result_text) = low(ctx->r2);
        set_line(rdram, ctx, team_line);
        // The address of the first name in the side's entry; the clock panel adds 0x20 to reach
        // the second.
        set_arguments(ctx, team_format, format_size, team_names + team_names_size * other_side(rdram));
        QUARN_CALL(team_text, func_8027A374);
        word(rdram, result_text_b) = low(ctx->r2);
        // The table is indexed by the side without the ball, for the box here and for its text
        // below, so the two stay together.
        main_segment::set_panel_arguments(rdram, ctx, narrow_style, small_box_width, small_box_height,
                                          place_x(rdram, possession_places, other_side(rdram)) - small_box_in,
                                          place_y(rdram, possession_places, other_side(rdram)), small_box_depth,
                                          made_class);
        QUARN_CALL(small_box, func_80266560);
        frame_word(rdram, ctx, frame_small_box) = low(ctx->r2);
        set_class(rdram, low(ctx->r2), result_box_class);
        call_with(rdram, ctx, func_802796A4, place_font);
        call_with(rdram, ctx, func_80279748, result_text_owner);
        // Same table entry as the box, but without the 2 taken off x and with 4 taken off y.
        main_segment::set_text_place(
            rdram, ctx, truncate_to_word(place_x(rdram, possession_places, other_side(rdram))),
            truncate_to_word(place_y(rdram, possession_places, other_side(rdram)) - small_text_below), text_depth);
        call_with(rdram, ctx, func_802796EC, green);
        set_arguments(ctx, place_format, format_size);
        QUARN_CALL(place_text, func_8027A374);
        // This text goes into the _d word and the prompt after it into _c. The blinker is given
        // them in the order c, d.
        word(rdram, result_text_d) = low(ctx->r2);
        set_line(rdram, ctx, prompt_line);
        set_arguments(ctx, prompt_format, format_size);
        QUARN_CALL(prompt_text, func_8027A374);
        word(rdram, result_text_c) = low(ctx->r2);
        // One blinker serves all four texts, so it can start only after the last of them is made.
        // The banner's two texts are not handed over and do not blink with them.
        set_process_arguments(rdram, ctx, possession_blink_name, big_message_id, text_blink_entry,
                              {word(rdram, result_text), word(rdram, result_text_b), word(rdram, result_text_c),
                               word(rdram, result_text_d)});
        QUARN_CALL(blinker, func_802740D4);
        // Kept because this process is ended by its own address below.
        frame_word(rdram, ctx, frame_blinker) = low(ctx->r2);
        set_flash(rdram, ctx, big_message_id, frame_word(rdram, ctx, frame_small_box), small_flashes,
                  small_flash_ticks);
        QUARN_CALL(small_flash, func_802740D4);
        // The shortest and the longest wait in ticks. At a tick_rate of 60 that is 60 and 300, or
        // one second and five.
        set_arguments(ctx, least_wait, seconds_to_wait * word(rdram, tick_rate));
        QUARN_CALL(wait, func_8024D128);
        // Works by owner, so it takes the banner's texts along with the four that were stored.
        set_arguments(ctx, result_text_owner, every_id);
        QUARN_CALL(texts_off, func_8027A010);
        // The boxes go one at a time by address; result_box_class is not used for removal here.
        set_arguments(ctx, frame_word(rdram, ctx, frame_big_box));
        QUARN_CALL(big_box_off, func_80277DE0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_small_box));
        QUARN_CALL(small_box_off, func_80277DE0);
        // Skipped when there was no banner, or when its box could not be made.
        if (frame_word(rdram, ctx, frame_banner_box) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_banner_box));
            QUARN_CALL(banner_box_off, func_80277DE0);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_blinker), 0);
        QUARN_CALL(blinker_off, process_kill);
        // Matches by id under a mask, which reaches the flashes although their addresses were
        // never stored.
        set_arguments(ctx, big_message_id, big_message_mask);
        QUARN_CALL(flashes_off, func_80275058);
        close_frame(ctx, possession_frame_size);
    }
}
