// The end of a period on the screen: once the play's big announcements are
// done, the period's end pictures flash (the winner's picture zooms in when
// the game is over), the third overtime's caption blinks, and after a button
// or a few waits everything goes again.
#include "announcement.hpp"

#include <ovl_a/play_select_names.hpp>
#include <ovl_a/display_names.hpp>

#include <resumable/resumable.hpp>

#include <array>
#include <span>

using namespace ovl_a;
using namespace ovl_a::announcement;

namespace {

// Plays the whole sequence in one resumable routine: it waits out the announcements, changes the
// sound, shows either the winner or the period's pictures, waits for a button and clears up.
// Helpers between the calls read game state or set arguments. A QUARN_CALL reads the arguments set
// just before it and leaves its result in r2, so nothing that uses those registers may come
// between. Values that must outlast a call, such as the wait count, the picture and the picture
// index, live in the guest frame and not in C++ locals.
constexpr uint32_t team_picture_size = 8;

constexpr uint32_t overtime_blinker_id = 0xFD1;
constexpr uint32_t overtime_owner = 0x7654;
constexpr uint32_t overtime_mode_word = 1;
constexpr uint32_t overtime_font = 7;
constexpr uint32_t overtime_colour = 0xFFC0C000;
constexpr int32_t overtime_x = 256;
constexpr int32_t overtime_y = 217;
constexpr float overtime_depth = 1.2f;
constexpr uint32_t overtime_mode = 10;

// Periods count from zero: 3 is the fourth quarter, 4 the first overtime and 6 the third.
constexpr int32_t last_quarter = 3;
constexpr int32_t third_overtime = 6;
// Both wait counts are multiplied by tick_rate where they are used; at a rate of 60 they give 360
// and 240.
constexpr uint32_t announcement_waits = 6;
constexpr uint32_t button_waits = 4;
constexpr uint32_t least_button_wait = 40;
constexpr uint32_t hush_code = 35;
constexpr uint32_t all = 0xFFFFFFFF;

struct Cue {
    uint32_t cue;
    uint32_t volume;
    uint32_t pan;
    uint32_t flags;
};
constexpr Cue period_end_song{17, 180, 127, 0x8000};

// The pictures of a period's end: the first three periods' (the caption's
// image word read from the period's entry), and the one of every later
// period.
struct EndPicture {
    uint32_t image; // 0: the period's caption
    float x;
    float y;
};
constexpr float end_depth = 1.001f;
// The zero image in the second entry is a marker that set_end_picture resolves, so it must not
// reach set_picture as it stands.
constexpr std::array<EndPicture, 3> early_pictures{
    {{0x0A00040C, 256.0f, 262.0f}, {0, 106.0f, 197.0f}, {0x0A000412, 316.0f, 192.0f}}};
constexpr std::array<EndPicture, 1> late_pictures{{{0x0A000411, 256.0f, 242.0f}}};

// The frame: the calls' stack arguments, the winner's picture, a count of
// waits and the picture being made.
constexpr uint32_t frame_size = outgoing_area + 0x10;
// These words start past outgoing_area, so that stack arguments written for a call do not
// overwrite them.
constexpr uint32_t frame_picture = outgoing_area;
constexpr uint32_t frame_waits = outgoing_area + 0x04;
constexpr uint32_t frame_end_picture = outgoing_area + 0x08;

int32_t period(uint8_t* rdram) { return as_signed(word(rdram, period_index)); }

int32_t score_of(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return as_signed(call_with(rdram, ctx, func_8024D508, side));
}

// The focus of the period's end is who holds the ball, or who held it last.
void focus_on_carrier(uint8_t* rdram) {
    // Read as signed, because a negative index means that nobody has the ball. Index 3 gives
    // player_records + 3 * player_size.
    int32_t player = signed_word(rdram, ball_carrier);
    if (player < 0)
        player = signed_word(rdram, last_ball_holder);
    word(rdram, camera_subject) = player_records + player_size * static_cast<uint32_t>(player);
}

// The big announcements' wait: while one is up, at most six waits of the
// tick rate. A count that starts at nothing ends at once.
bool announcements_done(uint8_t* rdram, dideve_context* ctx) {
    const bool none = call_with(rdram, ctx, func_80274DD4, big_message_id, all) == 0;
    // The count drops on every check, also the one that ends the wait. From 360, the 360th check
    // reaches 0, so the caller sleeps at most 359 times. The signed compare matters: a count of 0
    // becomes -1 and ends the wait, where unsigned it would be huge.
    frame_word(rdram, ctx, frame_waits) -= 1;
    return none || as_signed(frame_word(rdram, ctx, frame_waits)) <= 0;
}

bool game_over(uint8_t* rdram, dideve_context* ctx) {
    // The period is tested first, so the call is not made at all in periods 0 to 2.
    return period(rdram) >= last_quarter && call_with(rdram, ctx, ovl_a_func_8030360C) != 0;
}

void set_winner(uint8_t* rdram, dideve_context* ctx) {
    const int32_t first = score_of(rdram, ctx, 0);
    // Side 0 wins only with strictly more points: 98 to 95 gives 0, while a tie gives 1.
    const uint32_t winner = score_of(rdram, ctx, 1) < first ? 0 : 1;
    const uint32_t team = team_word(rdram, team_id, winner);
    // Entries are eight bytes apart and start with the image word, so team 5's picture is read at
    // team_pictures + 40.
    set_picture(rdram, ctx, word(rdram, team_pictures + team_picture_size * team), centre_x, zoom_y, front);
}

void touch(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_80276FE0, frame_word(rdram, ctx, frame_picture));
}

void set_overtime_caption(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_80279704, overtime_mode_word);
    call_with(rdram, ctx, func_802796A4, overtime_font);
    call_with(rdram, ctx, func_80279748, overtime_owner);
    call_with(rdram, ctx, func_802796EC, overtime_colour);
    main_segment::set_text_place(rdram, ctx, overtime_x, overtime_y, overtime_depth);
    // Set last, since the calls above pass their own arguments through the same context.
    set_arguments(ctx, overtime_format, overtime_mode);
}

// The span points at constant arrays, so it stays valid after the return. Periods 0 to 2 get three
// pictures, later ones a single picture.
std::span<const EndPicture> end_pictures(uint8_t* rdram) {
    if (period(rdram) < last_quarter)
        return early_pictures;
    return late_pictures;
}

void set_end_picture(uint8_t* rdram, dideve_context* ctx) {
    // The index is not checked here; the loop in the caller keeps it below the size of the same
    // span.
    const EndPicture& picture = end_pictures(rdram)[frame_word(rdram, ctx, frame_end_picture)];
    // In period 1, the second early picture has image 0 and so takes the word at period_captions +
    // 4.
    const uint32_t image =
        picture.image != 0 ? picture.image : word(rdram, period_captions + 4 * word(rdram, period_index));
    set_picture(rdram, ctx, image, picture.x, picture.y, end_depth);
}

} // namespace

extern "C" void ovl_a_func_8030C91C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030C91C, 0x8030C91C) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, period_end_presentations);
        QUARN_CALL(pick, func_8027F554);
        focus_on_carrier(rdram);
        // The count is set once, and the condition itself lowers it. With no announcement up, the
        // loop ends without a sleep.
        for (frame_word(rdram, ctx, frame_waits) = announcement_waits * word(rdram, tick_rate);
             !announcements_done(rdram, ctx);) {
            set_arguments(ctx, 1);
            QUARN_CALL(announcements, process_sleep);
        }
        set_arguments(ctx, 1);
        QUARN_CALL(sound_stop, func_8027C4B4);
        call_with(rdram, ctx, func_8027C4AC, hush_code);
        set_cue_arguments(rdram, ctx, second_bank, period_end_song.cue, period_end_song.volume, period_end_song.pan,
                          period_end_song.flags);
        QUARN_CALL(song, func_8027BF6C);

        if (game_over(rdram, ctx)) {
            set_winner(rdram, ctx);
            QUARN_CALL(winner, func_8027785C);
            // The new picture's address is stored before anything else can change r2; each zoom
            // step below reads it back from the frame.
            frame_word(rdram, ctx, frame_picture) = low(ctx->r2);
            classify(rdram, frame_word(rdram, ctx, frame_picture));
            set_scale(rdram, frame_word(rdram, ctx, frame_picture), small_scale);
            set_process_arguments(rdram, ctx, pop_in_name, big_message_id, pop_in_entry, {0, 0, 0, 0});
            QUARN_CALL(pop_in, func_802740D4);
            // One scale step a tick: up from small_scale until growing says stop, then back down
            // while settling holds.
            while (growing(rdram, frame_word(rdram, ctx, frame_picture))) {
                scale_by(rdram, frame_word(rdram, ctx, frame_picture), zoom_step);
                touch(rdram, ctx);
                set_arguments(ctx, 1);
                QUARN_CALL(grow, process_sleep);
            }
            while (settling(rdram, frame_word(rdram, ctx, frame_picture))) {
                scale_by(rdram, frame_word(rdram, ctx, frame_picture), -zoom_step);
                touch(rdram, ctx);
                set_arguments(ctx, 1);
                QUARN_CALL(settle, process_sleep);
            }
            // Sets the exact final size, whatever the last float step left.
            set_scale(rdram, frame_word(rdram, ctx, frame_picture), 1.0f);
            if (frame_word(rdram, ctx, frame_picture) != 0) {
                // The burst returns only when its last puff has played, or at once if it cannot
                // start, so the button wait below comes after it.
                set_burst(rdram, ctx, frame_word(rdram, ctx, frame_picture), 0);
                QUARN_CALL(burst, ovl_a_func_8030B640);
            }
        } else {
            if (period(rdram) == third_overtime) {
                set_overtime_caption(rdram, ctx);
                QUARN_CALL(caption, func_8027A374);
                // The caption just printed is still in r2 and becomes the blinker's first
                // argument.
                set_process_arguments(rdram, ctx, overtime_blinker_name, overtime_blinker_id, text_blink_entry,
                                      {low(ctx->r2), 0, 0, 0});
                QUARN_CALL(caption_blink, func_802740D4);
                word(rdram, overtime_blinker) = low(ctx->r2);
            }
            // The index is a frame word because the body makes two resumable calls in each pass.
            for (frame_word(rdram, ctx, frame_end_picture) = 0;
                 frame_word(rdram, ctx, frame_end_picture) < end_pictures(rdram).size();
                 ++frame_word(rdram, ctx, frame_end_picture)) {
                set_end_picture(rdram, ctx);
                QUARN_CALL(end_picture, func_8027785C);
                frame_word(rdram, ctx, frame_picture) = low(ctx->r2);
                classify(rdram, frame_word(rdram, ctx, frame_picture));
                set_flash(rdram, ctx, frame_word(rdram, ctx, frame_picture));
                QUARN_CALL(end_flash, func_802740D4);
            }
        }

        // The first argument is the fixed least wait, the second the limit that grows with the
        // tick rate.
        set_arguments(ctx, least_button_wait, button_waits * word(rdram, tick_rate));
        QUARN_CALL(button, func_8024D128);
        // Both branches end here. Pictures go by class, the caption by the owner set before it was
        // printed, and processes by their id, so no list of what was made is needed.
        set_arguments(ctx, result_box_class, all);
        QUARN_CALL(pictures_gone, func_80278088);
        set_arguments(ctx, overtime_owner, all);
        QUARN_CALL(caption_gone, func_8027A010);
        set_arguments(ctx, overtime_blinker_id, all);
        QUARN_CALL(blinker_gone, func_80275058);
        set_arguments(ctx, big_message_id, big_message_mask);
        QUARN_CALL(flashes_gone, func_80275058);
        close_frame(ctx, frame_size);
    }
}
