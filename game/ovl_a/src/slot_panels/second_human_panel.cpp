// When the side with the ball has two humans, a small panel over the slot
// that steers its key player tells them apart until the snap or four
// seconds; it waits for a screen that holds the match to finish first.
#include "slot_panels.hpp"

#include <resumable/resumable.hpp>

#include <ovl_a/play_select_names.hpp>
#include <ovl_a/result_names.hpp>
#include <ovl_a/slot_panel_names.hpp>

using namespace ovl_a;

namespace {

// Shows one short-lived box with two blinking texts for the slot that steers the offence's key
// player, and does nothing unless that slot and its pair are both human. The slot is read once,
// then the routine waits while screen_handshake is -1, the value the pause routine writes before
// it starts the slot panels. Handles of the box, texts and blinkers go to shared words as they are
// made, because the closing steps and the blinkers' arguments read them back from there. Slot and
// tick count live in the frame and are read again after the sleeps.
constexpr uint32_t frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_slot = outgoing_area;
constexpr uint32_t frame_ticks = outgoing_area + 0x04;

constexpr uint32_t key_player = 3;
// The second blinker's handle sits in the word right after the first one's.
constexpr uint32_t blinker_process_b = result_blink_process + 4;

constexpr uint32_t box_style = 0x282;
constexpr uint32_t box_width = 94;
constexpr uint32_t box_height = 30;
constexpr float box_y = 286.0f;
constexpr float box_depth = 1.2f;
constexpr uint32_t box_made_class = 21002;
constexpr uint32_t text_owner = 0xEEF;
constexpr uint32_t text_font = 4;
constexpr float text_depth = 1.001f;
constexpr int32_t number_y = 288;
constexpr int32_t words_y = 274;
constexpr uint32_t format_size = 10;
constexpr uint32_t blinker_id = 11;
constexpr uint32_t seconds_shown = 4;
// Compared as a signed word; any other value, such as the 1 written when the pause ends, lets the
// panel go on.
constexpr int32_t screen_holding = -1;

uint32_t slot(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_slot); }

// The key player's slot must be human and so must its team-mate slot; a
// computer's player (-1) tests bit 31, which no slot has.
bool two_humans(uint8_t* rdram, uint32_t s) {
    const uint32_t humans = word(rdram, human_slots);
    if ((humans & (1u << (s & 31))) == 0)
        return false;
    // Slots above 3 have no pair to test, and s ^ 1 could be a shift count beyond 31.
    if (s > 3)
        return true;
    return (humans & (1u << (s ^ 1))) != 0;
}

float panel_x(uint8_t* rdram, uint32_t s) { return read_float(rdram, panel_xs + 4 * s); }

void place_text(uint8_t* rdram, dideve_context* ctx, int32_t y) {
    main_segment::set_text_place(rdram, ctx, truncate_to_word(panel_x(rdram, slot(rdram, ctx))), y, text_depth);
}

} // namespace

extern "C" void ovl_a_func_8030E0C4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030E0C4, 0x8030E0C4) {
        open_frame(ctx, frame_size);
        // Team 0 gives player 3, team 1 gives 3 + players_per_team. The slot is not read again, so
        // a later change of controller does not move the panel.
        frame_word(rdram, ctx, frame_slot) =
            word(rdram, player_at(key_player + players_per_team * word(rdram, offense_team)) + player::controller);
        if (two_humans(rdram, slot(rdram, ctx))) {
            // The handshake is first read after this sleep, so a hold that begins during it is
            // still waited for.
            set_arguments(ctx, 2);
            QUARN_CALL(settle, process_sleep);
            while (signed_word(rdram, screen_handshake) == screen_holding) {
                set_arguments(ctx, 1);
                QUARN_CALL(wait_screen, process_sleep);
            }
            ctx->f12.fl = 0.0f;
            func_80279730(rdram, ctx);
            main_segment::set_panel_arguments(rdram, ctx, box_style, box_width, box_height,
                                              panel_x(rdram, slot(rdram, ctx)), box_y, box_depth, box_made_class);
            QUARN_CALL(box, func_80266560);
            word(rdram, second_panel_box) = low(ctx->r2);
            // Colour, font and owner are set once and serve both texts; place_text changes only
            // the position.
            call_with(rdram, ctx, func_802796EC, word(rdram, slot_colours + 4 * slot(rdram, ctx)));
            call_with(rdram, ctx, func_802796A4, text_font);
            call_with(rdram, ctx, func_80279748, text_owner);
            place_text(rdram, ctx, number_y);
            set_arguments(ctx, slot_heading, format_size, slot(rdram, ctx) + 1);
            QUARN_CALL(number, func_8027A374);
            word(rdram, result_text) = low(ctx->r2);
            place_text(rdram, ctx, words_y);
            set_arguments(ctx, words_format, format_size);
            QUARN_CALL(words, func_8027A374);
            word(rdram, result_text_b) = low(ctx->r2);
            set_process_arguments(rdram, ctx, blinker_a_name, blinker_id, text_blink_entry,
                                  {word(rdram, result_text), 0, 0, 0});
            QUARN_CALL(blinker_a, func_802740D4);
            word(rdram, result_blink_process) = low(ctx->r2);
            set_process_arguments(rdram, ctx, blinker_b_name, blinker_id, text_blink_entry,
                                  {word(rdram, result_text_b), 0, 0, 0});
            QUARN_CALL(blinker_b, func_802740D4);
            word(rdram, blinker_process_b) = low(ctx->r2);
            // The test comes before the sleep, so play that is already live goes straight to the
            // closing steps. With a tick_rate of 60 the limit is 4 * 60 = 240 passes.
            for (frame_word(rdram, ctx, frame_ticks) = 0;
                 frame_word(rdram, ctx, frame_ticks) < seconds_shown * word(rdram, tick_rate) &&
                 word(rdram, play_state) != phase_live;
                 ++frame_word(rdram, ctx, frame_ticks)) {
                set_arguments(ctx, 1);
                QUARN_CALL(shown, process_sleep);
            }
            // The blinkers go first, because they were started with the handles of the texts
            // removed next.
            set_arguments(ctx, word(rdram, result_blink_process), 0);
            QUARN_CALL(blinker_a_off, process_kill);
            set_arguments(ctx, word(rdram, blinker_process_b), 0);
            QUARN_CALL(blinker_b_off, process_kill);
            set_arguments(ctx, text_owner, every_id);
            QUARN_CALL(texts_off, func_8027A010);
            set_arguments(ctx, word(rdram, second_panel_box));
            QUARN_CALL(box_off, func_80277DE0);
        }
        close_frame(ctx, frame_size);
    }
}
