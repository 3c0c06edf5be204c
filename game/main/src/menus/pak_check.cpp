// The Controller Pak check: every port is asked for the game's file and has
// its pak's identification repaired; a damaged pak gets its dialog, a pak
// whose game file has a foreign version is noted, and the player hears when
// no port has a pak or none of the paks can be used.
#include "pak_dialog.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t frame_size = 0x40;
constexpr uint32_t frame_player = 0x20;
constexpr uint32_t frame_port = 0x24;
constexpr uint32_t frame_flags = 0x28; // one word a port
constexpr uint32_t frame_read_buffer = 0x38;
constexpr uint32_t frame_usable = 0x3C;

constexpr uint32_t flag_no_pak = 1;
constexpr uint32_t flag_damaged = 2;
constexpr uint32_t flag_foreign = 4;

constexpr uint32_t damaged_id = 10;
constexpr uint32_t device_error = 11;
constexpr uint32_t pak_ready = 2;
constexpr uint32_t version_offset = 0x348;
constexpr int32_t game_version = 0x7B;
constexpr uint32_t port_count = 4;

uint32_t port(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }

bool pak_in_port(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    call_with(rdram, ctx, func_80000A40, port);
    return (low(ctx->r2) & pak_ready) != 0;
}

} // namespace

// a0 player: checks the four ports. Does not return when the player sends
// the game back to its front end from the unusable-pak dialog.
extern "C" void func_8025B08C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025B08C, 0x8025B08C) {
        {
            const uint32_t player = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_player) = player;
            frame_word(rdram, ctx, frame_port) = 0;
        }
        while (port(rdram, ctx) < port_count) {
            set_arguments(ctx, port(rdram, ctx));
            QUARN_CALL(find_file, func_80003490);
            frame_word(rdram, ctx, frame_flags + 4 * port(rdram, ctx)) = 0;
            set_arguments(ctx, port(rdram, ctx));
            QUARN_CALL(repair, func_80003394);
            if (low(ctx->r2) == damaged_id ||
                (low(ctx->r2) == device_error && pak_in_port(rdram, ctx, port(rdram, ctx)))) {
                frame_word(rdram, ctx, frame_flags + 4 * port(rdram, ctx)) |= flag_damaged;
                set_arguments(ctx, frame_word(rdram, ctx, frame_player), port(rdram, ctx));
                QUARN_CALL(damaged, func_8025AA3C);
                if (low(ctx->r2) == 0)
                    continue; // the port again, from its first request
            }
            if (!pak_in_port(rdram, ctx, port(rdram, ctx)))
                frame_word(rdram, ctx, frame_flags + 4 * port(rdram, ctx)) |= flag_no_pak;
            if ((frame_word(rdram, ctx, frame_flags + 4 * port(rdram, ctx)) & (flag_no_pak | flag_damaged)) == 0) {
                set_arguments(ctx, port(rdram, ctx), low(ctx->r29) + frame_read_buffer);
                QUARN_CALL(read_file, func_80003AB4);
                if (low(ctx->r2) == 0) {
                    const auto version =
                        as_signed(word(rdram, frame_word(rdram, ctx, frame_read_buffer) + version_offset));
                    if (version / 256 != game_version)
                        frame_word(rdram, ctx, frame_flags + 4 * port(rdram, ctx)) |= flag_foreign;
                }
            }
            frame_word(rdram, ctx, frame_port) += 1;
        }

        {
            bool any_pak = false;
            for (uint32_t p = 0; p < port_count; ++p)
                any_pak = any_pak || (frame_word(rdram, ctx, frame_flags + 4 * p) & flag_no_pak) == 0;
            frame_word(rdram, ctx, frame_usable) = any_pak ? 1 : 0;
        }
        if (frame_word(rdram, ctx, frame_usable) == 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_player));
            QUARN_CALL(no_pak, func_8025AE64);
            close_frame(ctx, frame_size);
            return;
        }

        // Usable ports are counted in frame_usable, the others' bits in
        // frame_read_buffer.
        frame_word(rdram, ctx, frame_usable) = 0;
        frame_word(rdram, ctx, frame_read_buffer) = 0;
        for (frame_word(rdram, ctx, frame_port) = 0; port(rdram, ctx) < port_count;
             ++frame_word(rdram, ctx, frame_port)) {
            if ((frame_word(rdram, ctx, frame_flags + 4 * port(rdram, ctx)) & flag_no_pak) != 0)
                continue;
            if ((frame_word(rdram, ctx, frame_flags + 4 * port(rdram, ctx)) & (flag_foreign | flag_damaged)) ==
                flag_foreign) {
                set_arguments(ctx, port(rdram, ctx));
                QUARN_CALL(rumble, func_802649A8);
                if (low(ctx->r2) == 0) {
                    frame_word(rdram, ctx, frame_read_buffer) |= 1u << port(rdram, ctx);
                    continue;
                }
            }
            frame_word(rdram, ctx, frame_usable) += 1;
        }
        if (frame_word(rdram, ctx, frame_usable) == 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_player), frame_word(rdram, ctx, frame_read_buffer));
            QUARN_CALL(unusable, func_8025A488);
        }
        close_frame(ctx, frame_size);
    }
}
