// The pages the game shows once when it first reaches the front end: the
// title picture, then two pages of text lines; the attract sequence then
// goes on with its second row.
#include "attract_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t row_after_startup = 1;
constexpr uint32_t title_window_seconds = 3;
constexpr uint32_t text_wait_seconds = 2;
constexpr uint32_t text_length_seconds = 4;

// Frame: the calls' argument slots.
constexpr uint32_t frame_size = outgoing_area;

} // namespace

// No arguments read.
extern "C" void ovl_b_func_802F4E30(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F4E30, 0x802F4E30) {
        open_frame(ctx, frame_size);
        word(rdram, attract_row) = row_after_startup;
        set_arguments(ctx, ticks_per_second(rdram), title_window_seconds * ticks_per_second(rdram));
        QUARN_CALL(title, ovl_b_func_802F01A8);
        set_arguments(ctx, text_wait_seconds * ticks_per_second(rdram), text_length_seconds * ticks_per_second(rdram));
        QUARN_CALL(texts, ovl_b_func_802F4E78);
        close_frame(ctx, frame_size);
    }
}
