// Stamps on a port's record card for every ranking in which its player
// placed in the top ten, in three waves with a burst each; and two small
// routines of the matches: the camera set-up handed to the scene routine and
// the scaling of a 3 x 4 matrix.
#include "screen_calls.hpp"

#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t place_table_stride = 48;
constexpr uint32_t rankings = 12;

// The waves: the places each takes and its stamp image.
struct Wave {
    int32_t first;
    int32_t last;
    uint32_t image;
};
constexpr Wave waves[] = {
    {1, 1, 0x0A000632},
    {2, 5, 0x0A000634},
    {6, 10, 0x0A000633},
};
constexpr uint32_t wave_count = 3;
constexpr uint32_t wave_pause = 50;

constexpr uint32_t stamp_owner = 0x4E34;
constexpr uint32_t stamp_group_base = 65;
constexpr float stamp_z = 15.0f;
constexpr uint32_t burst_process_group = 0;

constexpr uint32_t burst_owner = 0x4E36;
constexpr uint32_t burst_frame_count = 8;
constexpr uint32_t burst_frame_ticks = 2;
constexpr float burst_z = 12.0f;
constexpr float burst_scale_x = 2.5f;
constexpr float burst_scale_y = 3.5f;
constexpr uint32_t burst_flag_byte = 0xC0;
constexpr uint32_t burst_cue = 22;
constexpr uint32_t burst_volume = 180;
constexpr uint32_t burst_priority = 0xE286;

// A matrix of three rows of four floats.
constexpr uint32_t matrix_rows = 3;
constexpr uint32_t matrix_row_bytes = 16;

// Frame of the two processes: the outgoing stack words, then what they keep
// across their calls.
constexpr uint32_t frame_size = 0x40;
constexpr uint32_t frame_port = 0x20;
constexpr uint32_t frame_wave = 0x24;
constexpr uint32_t frame_ranking = 0x28;
constexpr uint32_t frame_placed = 0x2C;
constexpr uint32_t frame_object = 0x20;
constexpr uint32_t frame_shown = 0x24;
constexpr uint32_t frame_x = 0x28;
constexpr uint32_t frame_y = 0x2C;
constexpr uint32_t frame_group = 0x30;

// The camera set-up's frame: nothing kept, only the return.
constexpr uint32_t camera_frame_size = 0x18;
constexpr uint32_t camera_view = 0;

float stamp_position(uint8_t* rdram, uint32_t port, uint32_t ranking, uint32_t coordinate) {
    return read_float(rdram, stamp_positions + 8 * port + 32 * ranking + 4 * coordinate);
}

// Whether the port's place in the ranking belongs to the wave.
bool in_wave(uint8_t* rdram, uint32_t port, uint32_t ranking, const Wave& wave) {
    const int32_t place = as_signed(word(rdram, place_table + place_table_stride * port + 4 * ranking));
    return place >= wave.first && place <= wave.last;
}

} // namespace

// The place stamps of one port's card. Argument word 0: the port.
extern "C" void func_80252CC4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80252CC4, 0x80252CC4) {
        {
            const uint32_t port = word(rdram, low(ctx->r4));
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
        }
        for (frame_word(rdram, ctx, frame_wave) = 0; frame_word(rdram, ctx, frame_wave) < wave_count;
             frame_word(rdram, ctx, frame_wave) += 1) {
            frame_word(rdram, ctx, frame_placed) = 0;
            for (frame_word(rdram, ctx, frame_ranking) = 0; frame_word(rdram, ctx, frame_ranking) < rankings;
                 frame_word(rdram, ctx, frame_ranking) += 1) {
                if (!in_wave(rdram, frame_word(rdram, ctx, frame_port), frame_word(rdram, ctx, frame_ranking),
                             waves[frame_word(rdram, ctx, frame_wave)]))
                    continue;
                frame_word(rdram, ctx, frame_placed) = 1;
                {
                    const uint32_t port = frame_word(rdram, ctx, frame_port);
                    const uint32_t ranking = frame_word(rdram, ctx, frame_ranking);
                    set_arguments(ctx, waves[frame_word(rdram, ctx, frame_wave)].image,
                                  float_bits(stamp_position(rdram, port, ranking, 0)),
                                  float_bits(stamp_position(rdram, port, ranking, 1)), float_bits(stamp_z));
                    set_stack_arguments(rdram, ctx, {stamp_owner, stamp_group_base + port, 0});
                }
                QUARN_CALL(stamp, func_8024D610);
                {
                    const uint32_t port = frame_word(rdram, ctx, frame_port);
                    const uint32_t ranking = frame_word(rdram, ctx, frame_ranking);
                    // The burst's group word is left 0: nothing here chooses one.
                    set_process_arguments(
                        rdram, ctx, burst_name, burst_process_group, 0x8025301C,
                        {static_cast<uint32_t>(truncate_to_word(stamp_position(rdram, port, ranking, 0))),
                         static_cast<uint32_t>(truncate_to_word(stamp_position(rdram, port, ranking, 1))), 0, 0});
                }
                QUARN_CALL(burst, func_802740D4);
            }
            // The last wave ends the process without a pause.
            if (frame_word(rdram, ctx, frame_placed) != 0 && frame_word(rdram, ctx, frame_wave) + 1 < wave_count) {
                set_arguments(ctx, wave_pause);
                QUARN_CALL(pause, process_sleep);
            }
        }
        QUARN_CALL(end, func_80273D04);
    }
}

// A burst over a stamp. Argument words: x, y (integers), the sprite's group
// word.
extern "C" void func_8025301C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025301C, 0x8025301C) {
        {
            const uint32_t arguments = low(ctx->r4);
            const uint32_t x = word(rdram, arguments);
            const uint32_t y = word(rdram, arguments + 4);
            const uint32_t group = word(rdram, arguments + 8);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_x) = x;
            frame_word(rdram, ctx, frame_y) = y;
            frame_word(rdram, ctx, frame_group) = group;
        }
        set_cue_arguments(rdram, ctx, menu_bank_name, burst_cue, burst_volume, centre_pan, burst_priority);
        QUARN_CALL(cue, func_8027BF6C);
        set_sprite_arguments(rdram, ctx, word(rdram, burst_frames),
                             static_cast<float>(as_signed(frame_word(rdram, ctx, frame_x))),
                             static_cast<float>(as_signed(frame_word(rdram, ctx, frame_y))), burst_z, burst_owner);
        QUARN_CALL(create, func_8027785C);
        frame_word(rdram, ctx, frame_object) = low(ctx->r2);
        // Without an object there is nothing to animate.
        if (frame_word(rdram, ctx, frame_object) != 0) {
            {
                const uint32_t object = frame_word(rdram, ctx, frame_object);
                byte(rdram, object + burst_flag_byte) = 1;
                write_float(rdram, object + sprite::scale_x, burst_scale_x);
                write_float(rdram, object + sprite::scale_y, burst_scale_y);
                word(rdram, object + sprite::tag) = frame_word(rdram, ctx, frame_group);
            }
            for (frame_word(rdram, ctx, frame_shown) = 0; frame_word(rdram, ctx, frame_shown) < burst_frame_count;
                 frame_word(rdram, ctx, frame_shown) += 1) {
                if (frame_word(rdram, ctx, frame_shown) != 0) {
                    set_arguments(ctx, frame_word(rdram, ctx, frame_object),
                                  word(rdram, burst_frames + 4 * frame_word(rdram, ctx, frame_shown)), burst_owner);
                    QUARN_CALL(swap, func_8024D6B0);
                }
                set_arguments(ctx, burst_frame_ticks);
                QUARN_CALL(frame, process_sleep);
            }
            set_arguments(ctx, frame_word(rdram, ctx, frame_object));
            QUARN_CALL(remove, func_80277DE0);
        }
        QUARN_CALL(end, func_80273D04);
    }
}

// The camera set-up the scene routine runs: the camera of the first view.
extern "C" void func_802547A0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802547A0, 0x802547A0) {
        open_frame(ctx, camera_frame_size);
        set_arguments(ctx, camera_view);
        QUARN_CALL(camera, func_8000F83C);
        close_frame(ctx, camera_frame_size);
    }
}

// a0 source, a1 scale (float bits), a2 destination: three rows of four
// floats, the first three of each row scaled and the fourth (a translation)
// copied as it is.
extern "C" void func_802547BC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t source = low(ctx->r4);
    const float scale = bits_float(low(ctx->r5));
    const uint32_t destination = low(ctx->r6);
    for (uint32_t row = 0; row < matrix_rows; ++row) {
        const uint32_t from = source + matrix_row_bytes * row;
        const uint32_t to = destination + matrix_row_bytes * row;
        for (uint32_t column = 0; column < 3; ++column)
            write_float(rdram, to + 4 * column, read_float(rdram, from + 4 * column) * scale);
        word(rdram, to + 12) = word(rdram, from + 12);
    }
}
