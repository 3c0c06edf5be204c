// Pop-up texts at a point of the match screen: each ends the blinker of the
// pop-up before it, prints its own text and hands it to a new blinker. The
// first waits for the controller help panel to go.
#include "../ovl_a_code.hpp"

#include <ovl_a/play_select_names.hpp>
#include <ovl_a/result_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// Three entry points share one chain: keep the argument block, end the processes under blinker_id,
// print the text, start a blinker on it and store both results in globals. The helpers depend on
// that order, since set_blinker takes the printed text from r2 and keep_blinker the new process.
// keep_block opens the guest frame and keep_blinker closes it, so each path needs both.
constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_block = 0x20;

constexpr uint32_t blinker_id = 0xFB0;
constexpr uint32_t text_owner = 0x300;
constexpr uint32_t text_font = 6;
constexpr float text_depth = 1.001f;
constexpr uint32_t text_mode = 2;
constexpr uint32_t all = 0xFFFFFFFF;
constexpr uint32_t first_pause = 2;
constexpr int32_t panel_up = 2;

// The format and the blinker's name are guest addresses, passed on as plain words and not as host
// pointers.
struct PopUp {
    uint32_t colour;
    uint32_t format;
    uint32_t blinker_name;
};
constexpr PopUp red_pop_up{0xFFFF0000, 0x80337E00, 0x80337E0C};
constexpr PopUp green_pop_up{0xFF00FF00, 0x80337E14, 0x80337E20};
constexpr PopUp second_green_pop_up{0xFF00FF00, 0x80337E28, 0x80337E34};

void keep_block(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, frame_size);
    // The block's address is saved because later calls reuse r4 for their own arguments.
    frame_word(rdram, ctx, frame_block) = low(ctx->r4);
}

void set_text(uint8_t* rdram, dideve_context* ctx, const PopUp& pop_up) {
    // x and y are read only now, so for the first pop-up the block must stay valid through all of
    // its waits.
    const uint32_t block = frame_word(rdram, ctx, frame_block);
    call_with(rdram, ctx, func_80279748, text_owner);
    call_with(rdram, ctx, func_802796A4, text_font);
    main_segment::set_text_place(rdram, ctx, signed_word(rdram, block), signed_word(rdram, block + 4), text_depth);
    call_with(rdram, ctx, func_802796EC, pop_up.colour);
    set_arguments(ctx, pop_up.format, text_mode);
}

void set_blinker(uint8_t* rdram, dideve_context* ctx, const PopUp& pop_up) {
    // Must run straight after the print, while r2 still holds the text.
    word(rdram, result_text) = low(ctx->r2);
    set_process_arguments(rdram, ctx, pop_up.blinker_name, blinker_id, text_blink_entry,
                          {word(rdram, result_text), 0, 0, 0});
}

void keep_blinker(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, result_blink_process) = low(ctx->r2);
    // No frame word may be used after this close.
    close_frame(ctx, frame_size);
}

} // namespace

// a0: the argument block {x, y}.
extern "C" void ovl_a_func_8030C694(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030C694, 0x8030C694) {
        keep_block(rdram, ctx);
        set_arguments(ctx, first_pause);
        QUARN_CALL(pause, process_sleep);
        // The count is read again after each one-tick sleep: 2 or more keeps waiting, 1 or less
        // goes on. There is no time limit.
        while (signed_word(rdram, help_panel_count) >= panel_up) {
            set_arguments(ctx, 1);
            QUARN_CALL(panel_wait, process_sleep);
        }
        // Done after the wait, so an older pop-up's blinker runs on until the panel has gone.
        set_arguments(ctx, blinker_id, all);
        QUARN_CALL(older_off, func_80275058);
        set_text(rdram, ctx, red_pop_up);
        QUARN_CALL(text, func_8027A374);
        set_blinker(rdram, ctx, red_pop_up);
        QUARN_CALL(blinker, func_802740D4);
        keep_blinker(rdram, ctx);
    }
}

// Unlike the first pop-up, this one starts without a pause and does not look at the help panel.
extern "C" void ovl_a_func_8030C784(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030C784, 0x8030C784) {
        keep_block(rdram, ctx);
        set_arguments(ctx, blinker_id, all);
        QUARN_CALL(older_off, func_80275058);
        set_text(rdram, ctx, green_pop_up);
        QUARN_CALL(text, func_8027A374);
        set_blinker(rdram, ctx, green_pop_up);
        QUARN_CALL(blinker, func_802740D4);
        keep_blinker(rdram, ctx);
    }
}

// Takes the same steps as the pop-up above, with the same colour but its own format and blinker
// name.
extern "C" void ovl_a_func_8030C850(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030C850, 0x8030C850) {
        keep_block(rdram, ctx);
        set_arguments(ctx, blinker_id, all);
        QUARN_CALL(older_off, func_80275058);
        set_text(rdram, ctx, second_green_pop_up);
        QUARN_CALL(text, func_8027A374);
        set_blinker(rdram, ctx, second_green_pop_up);
        QUARN_CALL(blinker, func_802740D4);
        keep_blinker(rdram, ctx);
    }
}
