// The ball's time in the air, in seconds, shown in a small frame while a
// kick or throw with more than two ticks to fly is loose; the frame stays
// half a second after the text stops.
#include "../control/control_rules.hpp"

#include <ovl_a/names.hpp>

#include <resumable/resumable.hpp>

#include <bit>

using namespace ovl_a;

namespace {

constexpr uint32_t frame_image = 0x282;
constexpr uint32_t frame_width = 0x41;
constexpr uint32_t frame_height = 0x14;
constexpr float frame_x = 171.0f;
constexpr float frame_y = 343.0f;
constexpr float frame_z = 1.21f;
constexpr uint32_t frame_kind = 0x520A;
constexpr uint32_t object_owner_word = 4;
constexpr uint32_t frame_owner = 0x32A;

constexpr uint32_t text_owner = 800;
constexpr uint32_t text_font = 4;
constexpr int32_t text_x = 172;
constexpr int32_t text_y = 342;
constexpr float text_z = 1.2f;
constexpr uint32_t print_mode = 10;
constexpr uint32_t print_colour = 0xFF00FFFF;
constexpr uint32_t all = 0xFFFFFFFF;
constexpr int32_t ticks_to_spare = 2;
constexpr uint32_t ball_settled = 0x20;
constexpr uint32_t linger_ticks = 30;

constexpr uint32_t frame_size = 0x40;
constexpr uint32_t frame_seconds = 0x20; // the formatted seconds, 32 bytes

bool flight_going_on(uint8_t* rdram) {
    return signed_word(rdram, ball_ticks) + ticks_to_spare < signed_word(rdram, ball_flight_ticks) &&
           (word(rdram, ball_flags) & ball_settled) == 0;
}

// The seconds flown, a single-precision quotient widened to a double, in
// a2 and a3 as the formatter takes a double.
void format_seconds(uint8_t* rdram, dideve_context* ctx) {
    const float seconds =
        static_cast<float>(signed_word(rdram, ball_ticks)) / static_cast<float>(signed_word(rdram, tick_rate));
    const uint64_t bits = std::bit_cast<uint64_t>(static_cast<double>(seconds));
    set_arguments(ctx, low(ctx->r29) + frame_seconds, seconds_format, static_cast<uint32_t>(bits >> 32),
                  static_cast<uint32_t>(bits));
    sprintf_dideve(rdram, ctx);
}

} // namespace

extern "C" void ovl_a_func_802FC680(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FC680, 0x802FC680) {
        open_frame(ctx, frame_size);
        main_segment::set_panel_arguments(rdram, ctx, frame_image, frame_width, frame_height, frame_x, frame_y, frame_z,
                                          frame_kind);
        QUARN_CALL(frame, func_80266560);
        // No frame when its image could not be made: its owner word would
        // land in low memory.
        if (low(ctx->r2) != 0)
            word(rdram, low(ctx->r2) + object_owner_word) = frame_owner;
        if (flight_going_on(rdram)) {
            while (!ball_held(rdram)) {
                set_arguments(ctx, text_owner, all);
                QUARN_CALL(old_text_off, func_8027A010);
                main_segment::set_text(rdram, ctx, text_font, text_owner, text_x, text_y, text_z);
                format_seconds(rdram, ctx);
                set_arguments(ctx, print_format, print_mode, print_colour, low(ctx->r29) + frame_seconds);
                QUARN_CALL(text, func_8027A374);
                set_arguments(ctx, 1);
                QUARN_CALL(tick, process_sleep);
                if (!flight_going_on(rdram))
                    break;
            }
        }
        set_arguments(ctx, linger_ticks);
        QUARN_CALL(linger, process_sleep);
        set_arguments(ctx, frame_owner, all);
        QUARN_CALL(frame_off, func_80278088);
        set_arguments(ctx, text_owner, all);
        QUARN_CALL(text_off, func_8027A010);
        close_frame(ctx, frame_size);
    }
}
