// Small processes and routines beside the play menus: the fourth-down cue,
// the short text beside the offence's cursor cell, and three routines the
// overlay's data reaches by pointer, which change nothing.
#include "../ovl_a_code.hpp"

#include <ovl_a/play_select_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t cue_control = 2;
constexpr uint32_t fourth_down_cue = 0x3D;
constexpr uint32_t fourth_down_volume = 0xB4;
constexpr uint32_t cue_pan = 0x7F;

constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_x = 0x20;
constexpr uint32_t frame_y = 0x24;
constexpr uint32_t frame_cell = 0x28;
constexpr uint32_t cell_text_id = 0xFA0;
constexpr uint32_t cell_text_owner = 0x200;
constexpr uint32_t text_font = 6;
constexpr float text_depth = 1.0f;
constexpr float text_dx = 43.0f;
constexpr float text_dy = -28.0f;
constexpr uint32_t text_mode = 2;
constexpr uint32_t text_colour = 0xFFFFFF00;
constexpr uint32_t all = 0xFFFFFFFF;

constexpr uint32_t record_flags = 0x1A4;
constexpr uint32_t wide_flag = 0x400;

uint32_t cell(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_cell); }

} // namespace

// The fourth-down cue: one sound, then the process ends.
extern "C" void ovl_a_func_8032F174(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032F174, 0x8032F174) {
        open_frame(ctx, outgoing_area);
        set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, fourth_down_cue, fourth_down_volume, cue_pan,
                          cue_control);
        QUARN_CALL(cue, func_8027BF6C);
        close_frame(ctx, outgoing_area);
    }
}

// a0: the argument block {cell x, cell y, cell}. One text per cell: a newer
// one for the same cell ends the older before it prints.
extern "C" void ovl_a_func_8032F1A8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032F1A8, 0x8032F1A8) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_cell) = word(rdram, low(ctx->r4) + 8);
        {
            const uint32_t block = low(ctx->r4);
            const int32_t x = truncate_to_word(static_cast<float>(signed_word(rdram, block)) + text_dx);
            const int32_t y = truncate_to_word(static_cast<float>(signed_word(rdram, block + 4)) + text_dy);
            frame_word(rdram, ctx, frame_x) = static_cast<uint32_t>(x);
            frame_word(rdram, ctx, frame_y) = static_cast<uint32_t>(y);
        }
        set_arguments(ctx, cell_text_id + cell(rdram, ctx), all);
        QUARN_CALL(older_text_off, func_80275058);
        call_with(rdram, ctx, func_80279748, cell_text_owner + cell(rdram, ctx));
        call_with(rdram, ctx, func_802796A4, text_font);
        main_segment::set_text_place(rdram, ctx, as_signed(frame_word(rdram, ctx, frame_x)),
                                     as_signed(frame_word(rdram, ctx, frame_y)), text_depth);
        set_arguments(ctx, cursor_cell_format, text_mode, text_colour);
        QUARN_CALL(text, func_8027A374);
        set_arguments(ctx, word(rdram, tick_rate));
        QUARN_CALL(shown, process_sleep);
        set_arguments(ctx, cell_text_owner + cell(rdram, ctx), all);
        QUARN_CALL(text_off, func_8027A010);
        close_frame(ctx, frame_size);
    }
}

// a0: a record whose flags choose one setting; every service called is
// empty, so console RAM stays as it is.
extern "C" void ovl_a_func_8032F0D8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t flags = word(rdram, low(ctx->r4) + record_flags);
    call_with(rdram, ctx, func_8000FB38, 2);
    call_with(rdram, ctx, func_8000FAF8, 0, 1);
    call_with(rdram, ctx, func_8000FB60, 0xFF000000);
    call_with(rdram, ctx, func_8000FAE8, 0, 0, 0);
    call_with(rdram, ctx, func_8000FB10, 2);
    call_with(rdram, ctx, func_8000FB20, 1);
    call_with(rdram, ctx, func_8000FB68, 0);
    call_with(rdram, ctx, func_8000FB58, (flags & wide_flag) != 0 ? 0x10 : 9);
    call_with(rdram, ctx, func_8000FB40, 1, 5, 1, 5);
    call_with(rdram, ctx, func_8000FB18, 7);
}

extern "C" void ovl_a_func_8032F0D0(uint8_t*, dideve_context*) {}
extern "C" void ovl_a_func_8032F26C(uint8_t*, dideve_context*) {}
