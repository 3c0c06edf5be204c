// The ten-frame puff: a burst of puffs that fills a rectangle column by
// column from the left, two puff processes that play one puff at a point,
// and the tear-down that removes what the bursts leave.
#include "../ovl_a_code.hpp"

#include <ovl_a/display_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace ovl_a;

namespace {

constexpr uint32_t burst_column_width = 20;
constexpr uint32_t burst_column_ticks = 3;
constexpr float burst_first_depth = 90.0f;
constexpr float burst_depth_step = 0.8f;
constexpr uint32_t burst_x_spread = 20;
constexpr int32_t burst_x_offset = 27;
constexpr int32_t burst_y_offset = -20;
constexpr float burst_shift_x = -36.0f;
constexpr float burst_shift_y = -18.0f;
constexpr float burst_scale = 3.0f;
constexpr uint16_t burst_draw_flag = 4;
constexpr uint32_t burst_draw_flags = 0xBA;
// The bursts' sprites are made in a class of their own, which the tear-down
// removes; once made they take the class of every puff.
constexpr uint32_t burst_class = 21010;
constexpr uint32_t puff_made_class = 21002;
constexpr uint32_t puff_class = 0x800;
constexpr uint32_t image_loader_word = 21002;
constexpr uint32_t last_frame = puff_frames - 1;
constexpr uint32_t puff_frame_ticks = 3;
constexpr uint32_t all_bits = 0xFFFFFFFF;

constexpr float tinted_depth = 1.2f;
constexpr float tinted_scale_x = 6.0f;
constexpr float tinted_scale_y = 3.0f;
constexpr uint8_t tinted_blend = 1;
constexpr uint32_t tinted_colour = 0xFF000000;
constexpr float plain_scale = 2.5f;
constexpr double alt_layout_y_factor = 1.5;

// The argument block of a puff process: x, y and, for the plain puff, depth.
constexpr uint32_t block_x = 0x0;
constexpr uint32_t block_y = 0x4;
constexpr uint32_t block_depth = 0x8;

// The burst's frame: the sprite calls' stack arguments, then its own words.
constexpr uint32_t burst_frame_size = outgoing_area + 0x28;
constexpr uint32_t frame_x = outgoing_area;
constexpr uint32_t frame_y = outgoing_area + 0x04;
constexpr uint32_t frame_height = outgoing_area + 0x08;
constexpr uint32_t frame_buffer = outgoing_area + 0x0C;
constexpr uint32_t frame_entries = outgoing_area + 0x10;
constexpr uint32_t frame_entry = outgoing_area + 0x14;
constexpr uint32_t frame_tick = outgoing_area + 0x18;
constexpr uint32_t frame_active = outgoing_area + 0x1C;
constexpr uint32_t frame_slot = outgoing_area + 0x20;

// The puff processes' frame: the stack arguments, the sprite, the frame shown.
constexpr uint32_t puff_frame_size = outgoing_area + 8;
constexpr uint32_t frame_sprite = outgoing_area;
constexpr uint32_t frame_shown = outgoing_area + 4;

uint32_t puff_image(uint8_t* rdram, uint32_t frame) { return word(rdram, puff_images + 4 * frame); }

uint32_t entry_at(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_buffer) + burst_entry_size * frame_word(rdram, ctx, frame_entry);
}

// Two entries a column, each a little nearer than the one before, placed at
// random within the column and the height.
void fill_burst(uint8_t* rdram, dideve_context* ctx, int32_t columns) {
    const uint32_t buffer = frame_word(rdram, ctx, frame_buffer);
    const int32_t x = as_signed(frame_word(rdram, ctx, frame_x));
    const int32_t y = as_signed(frame_word(rdram, ctx, frame_y));
    const uint32_t height = frame_word(rdram, ctx, frame_height);
    float depth = burst_first_depth;
    for (int32_t column = 0; column < columns; ++column)
        for (uint32_t entry = 2 * static_cast<uint32_t>(column); entry < 2 * static_cast<uint32_t>(column) + 2;
             ++entry) {
            const uint32_t record = buffer + burst_entry_size * entry;
            depth -= burst_depth_step;
            half(rdram, record + burst_entry::depth) = static_cast<uint16_t>(truncate_to_word(depth));
            const int32_t spread = as_signed(draw(rdram, ctx, burst_x_spread));
            const int32_t entry_x = x + static_cast<int32_t>(burst_column_width) * column + spread + burst_x_offset;
            const int32_t rise = as_signed(draw(rdram, ctx, height));
            half(rdram, record + burst_entry::x) = static_cast<uint16_t>(entry_x);
            half(rdram, record + burst_entry::y) = static_cast<uint16_t>(y + rise + burst_y_offset);
            word(rdram, record + burst_entry::start_tick) = burst_column_ticks * static_cast<uint32_t>(column);
            word(rdram, record + burst_entry::frame) = 0;
            word(rdram, record + burst_entry::sprite) = 0;
        }
}

uint32_t entry_word(uint8_t* rdram, dideve_context* ctx, uint32_t field) {
    return word(rdram, entry_at(rdram, ctx) + field);
}

// What a pass does with an entry: nothing before its start tick or once it
// has played; else the next frame of its sprite, the sprite's removal after
// the last frame, or the sprite made.
enum class EntryStep { wait, next_frame, remove, make };

EntryStep entry_step(uint8_t* rdram, dideve_context* ctx) {
    if (as_signed(frame_word(rdram, ctx, frame_tick)) < as_signed(entry_word(rdram, ctx, burst_entry::start_tick)))
        return EntryStep::wait;
    if (entry_word(rdram, ctx, burst_entry::sprite) != 0)
        return entry_word(rdram, ctx, burst_entry::frame) < last_frame ? EntryStep::next_frame : EntryStep::remove;
    return entry_word(rdram, ctx, burst_entry::frame) == 0 ? EntryStep::make : EntryStep::wait;
}

void set_entry_sprite_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    main_segment::set_sprite_arguments(
        rdram, ctx, puff_image(rdram, 0), static_cast<float>(signed_half(rdram, record + burst_entry::x)),
        static_cast<float>(signed_half(rdram, record + burst_entry::y)),
        static_cast<float>(signed_half(rdram, record + burst_entry::depth)), burst_class);
}

// A burst puff's new sprite, shifted to the puff's corner. A puff that found
// no room for its sprite counts as played, so that the burst still comes to
// an end.
void place_burst_puff(uint8_t* rdram, dideve_context* ctx, uint32_t sprite) {
    const uint32_t record = entry_at(rdram, ctx);
    word(rdram, record + burst_entry::sprite) = sprite;
    if (sprite == 0) {
        word(rdram, record + burst_entry::frame) = last_frame;
        return;
    }
    write_float(rdram, sprite + main_segment::sprite::x,
                read_float(rdram, sprite + main_segment::sprite::x) + burst_shift_x);
    write_float(rdram, sprite + main_segment::sprite::y,
                read_float(rdram, sprite + main_segment::sprite::y) + burst_shift_y);
    word(rdram, sprite + main_segment::sprite::tag) = puff_class;
    half(rdram, sprite + burst_draw_flags) = burst_draw_flag;
    write_float(rdram, sprite + main_segment::sprite::scale_x, burst_scale);
    write_float(rdram, sprite + main_segment::sprite::scale_y, burst_scale);
}

// A puff process's sprite takes the puffs' class and its scale, and is
// handed to the engine's sprite hook.
void dress_puff(uint8_t* rdram, dideve_context* ctx, float scale_x, float scale_y) {
    const uint32_t sprite = frame_word(rdram, ctx, frame_sprite);
    word(rdram, sprite + main_segment::sprite::tag) = puff_class;
    write_float(rdram, sprite + main_segment::sprite::scale_x, scale_x);
    write_float(rdram, sprite + main_segment::sprite::scale_y, scale_y);
    call_with(rdram, ctx, func_80276FE0, sprite);
}

// A puff process's next frame: the sprite and the frame's image.
void set_frame_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, frame_word(rdram, ctx, frame_sprite), puff_image(rdram, frame_word(rdram, ctx, frame_shown)),
                  image_loader_word);
}

} // namespace

// The burst: a0 width, a1 x, a2 y, a3 height. Returns when its last puff has
// played, or at once when both buffers are taken or the heap is out.
extern "C" void ovl_a_func_8030B640(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030B640, 0x8030B640) {
        {
            // A negative width has no columns, like a narrow one, rather
            // than asking the heap for a buffer of billions of bytes.
            const int32_t columns = std::max(0, as_signed(low(ctx->r4)) / static_cast<int32_t>(burst_column_width));
            const uint32_t x = low(ctx->r5);
            const uint32_t y = low(ctx->r6);
            const uint32_t height = low(ctx->r7);
            open_frame(ctx, burst_frame_size);
            frame_word(rdram, ctx, frame_x) = x;
            frame_word(rdram, ctx, frame_y) = y;
            frame_word(rdram, ctx, frame_height) = height;
            frame_word(rdram, ctx, frame_entries) = 2 * static_cast<uint32_t>(columns);
            frame_word(rdram, ctx, frame_slot) = burst_buffers;
            if (word(rdram, burst_buffers) != 0)
                frame_word(rdram, ctx, frame_slot) = burst_buffers + 4;
        }
        if (word(rdram, frame_word(rdram, ctx, frame_slot)) != 0) {
            close_frame(ctx, burst_frame_size);
            return;
        }
        set_arguments(ctx, burst_entry_size * (frame_word(rdram, ctx, frame_entries) + 1));
        QUARN_CALL(buffer, malloc_dideve);
        word(rdram, frame_word(rdram, ctx, frame_slot)) = low(ctx->r2);
        frame_word(rdram, ctx, frame_buffer) = low(ctx->r2);
        // The heap can run out in a long match; the burst is then left out
        // rather than written over the console's first page.
        if (frame_word(rdram, ctx, frame_buffer) == 0) {
            close_frame(ctx, burst_frame_size);
            return;
        }
        fill_burst(rdram, ctx, as_signed(frame_word(rdram, ctx, frame_entries)) / 2);
        frame_word(rdram, ctx, frame_tick) = 0;
        do {
            frame_word(rdram, ctx, frame_active) = 0;
            for (frame_word(rdram, ctx, frame_entry) = 0;
                 frame_word(rdram, ctx, frame_entry) < frame_word(rdram, ctx, frame_entries);
                 frame_word(rdram, ctx, frame_entry) += 1) {
                // The pass's steps are chosen by an if chain: a switch of
                // its own would take the recorded calls' resume labels.
                if (entry_step(rdram, ctx) == EntryStep::wait)
                    continue;
                frame_word(rdram, ctx, frame_active) = 1;
                if (entry_step(rdram, ctx) == EntryStep::next_frame) {
                    word(rdram, entry_at(rdram, ctx) + burst_entry::frame) += 1;
                    set_arguments(ctx, entry_word(rdram, ctx, burst_entry::sprite),
                                  puff_image(rdram, entry_word(rdram, ctx, burst_entry::frame)), image_loader_word);
                    QUARN_CALL(next_frame, func_8024D6B0);
                } else if (entry_step(rdram, ctx) == EntryStep::remove) {
                    set_arguments(ctx, entry_word(rdram, ctx, burst_entry::sprite));
                    QUARN_CALL(puff_gone, func_80277DE0);
                    word(rdram, entry_at(rdram, ctx) + burst_entry::sprite) = 0;
                } else {
                    set_entry_sprite_arguments(rdram, ctx, entry_at(rdram, ctx));
                    QUARN_CALL(puff_made, func_8027785C);
                    place_burst_puff(rdram, ctx, low(ctx->r2));
                }
            }
            frame_word(rdram, ctx, frame_tick) += burst_column_ticks;
            set_arguments(ctx, burst_column_ticks);
            QUARN_CALL(pass_wait, process_sleep);
        } while (frame_word(rdram, ctx, frame_active) != 0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_buffer));
        QUARN_CALL(free_buffer, func_80002AB0);
        for (uint32_t slot = 0; slot < burst_buffer_count; ++slot)
            if (word(rdram, burst_buffers + 4 * slot) == frame_word(rdram, ctx, frame_buffer)) {
                word(rdram, burst_buffers + 4 * slot) = 0;
                break;
            }
        close_frame(ctx, burst_frame_size);
    }
}

// The puff processes' shared end: a0 the puff's sprite, which shows frames 0
// to 8 for three ticks each and is deleted.
extern "C" void puff_frames_played(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(puff_frames_played, 0xC10A0000) {
        {
            const uint32_t sprite = low(ctx->r4);
            open_frame(ctx, puff_frame_size);
            frame_word(rdram, ctx, frame_sprite) = sprite;
        }
        for (frame_word(rdram, ctx, frame_shown) = 0; frame_word(rdram, ctx, frame_shown) < last_frame;
             frame_word(rdram, ctx, frame_shown) += 1) {
            set_frame_arguments(rdram, ctx);
            QUARN_CALL(next_frame, func_8024D6B0);
            set_arguments(ctx, puff_frame_ticks);
            QUARN_CALL(frame_wait, process_sleep);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_sprite));
        QUARN_CALL(puff_gone, func_80277DE0);
        close_frame(ctx, puff_frame_size);
    }
}

// The tinted puff's process: a0 its block {x, y}. A puff that found no room
// for its sprite ends at once.
extern "C" void ovl_a_func_8030B3F4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030B3F4, 0x8030B3F4) {
        {
            const uint32_t block = low(ctx->r4);
            open_frame(ctx, puff_frame_size);
            main_segment::set_sprite_arguments(
                rdram, ctx, puff_image(rdram, 0), static_cast<float>(as_signed(word(rdram, block + block_x))),
                static_cast<float>(as_signed(word(rdram, block + block_y))), tinted_depth, puff_made_class);
        }
        QUARN_CALL(puff_made, func_8027785C);
        frame_word(rdram, ctx, frame_sprite) = low(ctx->r2);
        if (frame_word(rdram, ctx, frame_sprite) == 0) {
            close_frame(ctx, puff_frame_size);
            return;
        }
        byte(rdram, frame_word(rdram, ctx, frame_sprite) + main_segment::sprite::transparency_byte) = tinted_blend;
        word(rdram, frame_word(rdram, ctx, frame_sprite) + main_segment::sprite::colour) = tinted_colour;
        dress_puff(rdram, ctx, tinted_scale_x, tinted_scale_y);
        set_arguments(ctx, frame_word(rdram, ctx, frame_sprite));
        QUARN_CALL(frames, puff_frames_played);
        close_frame(ctx, puff_frame_size);
    }
}

// The plain puff's process: a0 its block {x, y, depth}; y is half as far
// again up the screen in the other layout.
extern "C" void ovl_a_func_8030B4D4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030B4D4, 0x8030B4D4) {
        {
            const uint32_t block = low(ctx->r4);
            int32_t y = as_signed(word(rdram, block + block_y));
            if (word(rdram, alt_layout_flag) != 0)
                y = truncate_to_word(y * alt_layout_y_factor);
            open_frame(ctx, puff_frame_size);
            main_segment::set_sprite_arguments(
                rdram, ctx, puff_image(rdram, 0), static_cast<float>(as_signed(word(rdram, block + block_x))),
                static_cast<float>(y), static_cast<float>(as_signed(word(rdram, block + block_depth))),
                puff_made_class);
        }
        QUARN_CALL(puff_made, func_8027785C);
        frame_word(rdram, ctx, frame_sprite) = low(ctx->r2);
        if (frame_word(rdram, ctx, frame_sprite) == 0) {
            close_frame(ctx, puff_frame_size);
            return;
        }
        dress_puff(rdram, ctx, plain_scale, plain_scale);
        set_arguments(ctx, frame_word(rdram, ctx, frame_sprite));
        QUARN_CALL(frames, puff_frames_played);
        close_frame(ctx, puff_frame_size);
    }
}

// The tear-down: the bursts' sprites still in their first class go, and both
// buffers are given back.
extern "C" void ovl_a_func_8030B5D8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030B5D8, 0x8030B5D8) {
        open_frame(ctx, outgoing_area);
        call_with(rdram, ctx, func_80278088, burst_class, all_bits);
        if (word(rdram, burst_buffers) != 0) {
            set_arguments(ctx, word(rdram, burst_buffers));
            QUARN_CALL(free_first, func_80002AB0);
            word(rdram, burst_buffers) = 0;
        }
        if (word(rdram, burst_buffers + 4) != 0) {
            set_arguments(ctx, word(rdram, burst_buffers + 4));
            QUARN_CALL(free_second, func_80002AB0);
            word(rdram, burst_buffers + 4) = 0;
        }
        close_frame(ctx, outgoing_area);
    }
}
