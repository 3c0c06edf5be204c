// The play editor's menu cursor: a step up or down that skips disabled
// items, and the button picture of the cursor's item.
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t button_flags = 0x6000;
constexpr uint32_t step_cue = 0x56;
constexpr uint32_t step_volume = 0xFF;
constexpr uint32_t pan_centre = 0x7F;
constexpr uint32_t step_priority = 15;

// The step's own frame: the cue's argument slots.
constexpr uint32_t frame_size = outgoing_area;

uint32_t record(uint8_t* rdram) { return current_menu_record(word(rdram, current_menu)); }
uint32_t cursor(uint8_t* rdram) { return word(rdram, record(rdram) + menu_record::cursor); }
bool disabled(uint8_t* rdram, uint32_t item) {
    return word(rdram, record(rdram) + menu_record::disabled + 4 * item) != 0;
}

// A menu whose items are all disabled has nowhere to step to; the step
// stays on the item it reached instead of going round for ever.
bool any_enabled(uint8_t* rdram, uint32_t count) {
    for (uint32_t item = 0; item < count; ++item)
        if (!disabled(rdram, item))
            return true;
    return false;
}

void set_button_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t picture) {
    set_arguments(ctx, word(rdram, menu_button_sprites + 4 * cursor(rdram)), picture, button_flags);
}

void set_step_cue(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, step_cue, step_volume, pan_centre,
                                    step_priority);
}

// Moves the cursor one item; true when the item it lands on is disabled and
// another step must follow.
bool move_cursor(uint8_t* rdram, bool up) {
    const uint32_t count = word(rdram, record(rdram) + menu_record::count);
    if (count == 0)
        return false;
    const uint32_t from = cursor(rdram);
    const uint32_t to = up ? (from == 0 ? count - 1 : from - 1) : (from >= count - 1 ? 0 : from + 1);
    word(rdram, record(rdram) + menu_record::cursor) = to;
    return disabled(rdram, to) && any_enabled(rdram, count);
}

} // namespace

// The cursor's button shows its normal picture.
extern "C" void ovl_b_func_80306888(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80306888, 0x80306888) {
        set_button_arguments(rdram, ctx, menu_button);
        QUARN_CALL(picture, func_8024D6B0);
    }
}

// The cursor's button shows its highlighted picture.
extern "C" void ovl_b_func_80306834(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80306834, 0x80306834) {
        set_button_arguments(rdram, ctx, highlighted_menu_button);
        QUARN_CALL(picture, func_8024D6B0);
    }
}

// One item up, wrapping to the last, on past disabled items; every level of
// the skip highlights the cursor's button and plays the step's cue.
extern "C" void ovl_b_func_8030408C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030408C, 0x8030408C) {
        open_frame(ctx, frame_size);
        set_button_arguments(rdram, ctx, menu_button);
        QUARN_CALL(unlit, func_8024D6B0);
        if (move_cursor(rdram, true)) {
            QUARN_CALL(skip, ovl_b_func_8030408C);
        }
        set_button_arguments(rdram, ctx, highlighted_menu_button);
        QUARN_CALL(lit, func_8024D6B0);
        set_step_cue(rdram, ctx);
        QUARN_CALL(cue, func_8027BF6C);
        close_frame(ctx, frame_size);
    }
}

// One item down, wrapping to the first, as the step up. The two steps are
// two functions of the game, each calling itself for a skip.
extern "C" void ovl_b_func_80304160(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80304160, 0x80304160) {
        open_frame(ctx, frame_size);
        set_button_arguments(rdram, ctx, menu_button);
        QUARN_CALL(unlit, func_8024D6B0);
        if (move_cursor(rdram, false)) {
            QUARN_CALL(skip, ovl_b_func_80304160);
        }
        set_button_arguments(rdram, ctx, highlighted_menu_button);
        QUARN_CALL(lit, func_8024D6B0);
        set_step_cue(rdram, ctx);
        QUARN_CALL(cue, func_8027BF6C);
        close_frame(ctx, frame_size);
    }
}
