// The odds of a place kick, shown to the human kicker in a small framed box
// while the ball is in the air, and taken away once the play is dead.
#include "../ovl_a_code.hpp"

#include <ovl_a/screen_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>

namespace {

using namespace ovl_a;

constexpr uint32_t frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_block = outgoing_area;

constexpr uint32_t box_style = 0x282;
constexpr uint32_t box_width = 65;
constexpr uint32_t box_height = 20;
constexpr float box_x = 171.0f;
constexpr float box_y = 343.0f;
constexpr float box_depth = 1.21f;
constexpr uint32_t box_made_class = 0x520A;
constexpr uint32_t box_class = 0x32A;
constexpr uint32_t text_owner = 0x320;
constexpr uint32_t text_mode = 1;
constexpr uint32_t text_font = 4;
constexpr int32_t text_x = 172;
constexpr int32_t text_y = 342;
constexpr float text_depth = 1.2f;
constexpr uint32_t format_size = 10;
constexpr uint32_t magenta = 0xFF00FFFF;
constexpr uint32_t every_id = 0xFFFFFFFF;

// The box never promises a sure kick or a hopeless one.
constexpr int32_t lowest_shown = 5;
constexpr int32_t highest_shown = 95;

} // namespace

// a0: four argument words, the first the odds in percent; they are clamped
// in place to what the box shows.
extern "C" void ovl_a_func_8032A64C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032A64C, 0x8032A64C) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_block) = low(ctx->r4);
        main_segment::set_panel_arguments(rdram, ctx, box_style, box_width, box_height, box_x, box_y, box_depth,
                                          box_made_class);
        QUARN_CALL(box, func_80266560);
        word(rdram, low(ctx->r2) + main_segment::sprite::tag) = box_class;
        call_with(rdram, ctx, func_80279704, text_mode);
        main_segment::set_text(rdram, ctx, text_font, text_owner, text_x, text_y, text_depth);
        {
            const uint32_t odds = frame_word(rdram, ctx, frame_block);
            word(rdram, odds) =
                static_cast<uint32_t>(std::clamp(signed_word(rdram, odds), lowest_shown, highest_shown));
            set_arguments(ctx, odds_format, format_size, magenta, word(rdram, odds));
        }
        QUARN_CALL(odds, func_8027A374);
        while (word(rdram, play_state) != phase_over) {
            set_arguments(ctx, 1);
            QUARN_CALL(wait_dead_ball, process_sleep);
        }
        set_arguments(ctx, box_class, every_id);
        QUARN_CALL(box_off, func_80278088);
        set_arguments(ctx, text_owner, every_id);
        QUARN_CALL(text_off, func_8027A010);
        close_frame(ctx, frame_size);
    }
}
