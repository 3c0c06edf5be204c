// The body every save-file accessor shares. Nothing of the file is kept
// between calls: each access reads the whole file from the pak again.
#include "flow_calls.hpp"
#include "save_file_access.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::save_file;

namespace {

// Returned when the heap has no room for the file: a pak code that the
// status dialog answers by letting the caller go on without the pak, so
// that nothing is read into or written from a buffer that does not exist.
constexpr uint32_t no_buffer = 4;
constexpr uint32_t not_found = 0xFFFFFFFF;

constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_block = 0x10;
constexpr uint32_t frame_buffer = 0x14;
constexpr uint32_t frame_result = 0x18;

uint32_t field(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return word(rdram, frame_word(rdram, ctx, frame_block) + offset);
}
Access kind(uint8_t* rdram, dideve_context* ctx) { return static_cast<Access>(field(rdram, ctx, block::kind)); }
uint32_t buffer(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_buffer); }
uint32_t part_field(uint8_t* rdram, dideve_context* ctx, uint32_t part, uint32_t offset) {
    return field(rdram, ctx, block::parts + block::part_size * part + offset);
}

// Moves every part of the block between the buffer and the caller.
void move_parts(uint8_t* rdram, dideve_context* ctx, bool into_file) {
    for (uint32_t part = 0; part < field(rdram, ctx, block::part_count); ++part) {
        const uint32_t in_file = buffer(rdram, ctx) + part_field(rdram, ctx, part, block::part_offset);
        const uint32_t outside = part_field(rdram, ctx, part, block::part_address);
        const uint32_t bytes = part_field(rdram, ctx, part, block::part_bytes);
        if (into_file)
            copy_bytes(rdram, in_file, outside, bytes);
        else
            copy_bytes(rdram, outside, in_file, bytes);
    }
}

// A new file: zero but for the live options and halfword, and four empty
// season slots.
void default_contents(uint8_t* rdram, uint32_t file) {
    clear_bytes(rdram, file, size);
    copy_bytes(rdram, file + options.offset, default_option_items, options.size);
    copy_bytes(rdram, file + halfword.offset, default_rule_halfword, halfword.size);
    for (uint32_t slot = 0; slot < season_slot_count; ++slot) {
        byte(rdram, file + season_slots.offset + season_slot_size * slot) = 0xFF;
        byte(rdram, file + season_slots.offset + season_slot_size * slot + 1) = 0xFF;
    }
    copy_bytes(rdram, file + season_head.offset, default_rule_halfword, halfword.size);
}

// The first player-record slot whose key matches, or -1; the matching
// record and its companion go to the block's two parts.
uint32_t find_record(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t slot = 0; slot < record_slot_count; ++slot) {
        set_arguments(ctx, field(rdram, ctx, block::key), buffer(rdram, ctx) + record_slots.offset + record_size * slot,
                      key_size);
        func_800270F0(rdram, ctx);
        if (low(ctx->r2) != 0)
            continue;
        copy_bytes(rdram, part_field(rdram, ctx, 0, block::part_address),
                   buffer(rdram, ctx) + record_slots.offset + record_size * slot, record_size);
        copy_bytes(rdram, part_field(rdram, ctx, 1, block::part_address),
                   buffer(rdram, ctx) + companion_slots.offset + companion_size * slot, companion_size);
        return slot;
    }
    return not_found;
}

void set_request(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, descriptor, field(rdram, ctx, block::port), buffer(rdram, ctx));
}

} // namespace

namespace main_segment::save_file {

void set_access(uint8_t* rdram, dideve_context* ctx, Access access, uint32_t port, Move first, Move second,
                uint32_t key) {
    const uint32_t at = low(ctx->r29) + access_block;
    word(rdram, at + block::kind) = static_cast<uint32_t>(access);
    word(rdram, at + block::port) = port;
    word(rdram, at + block::part_count) = second.part.size == 0 ? 1 : 2;
    const Move moves[] = {first, second};
    for (uint32_t part = 0; part < 2; ++part) {
        const uint32_t record = at + block::parts + block::part_size * part;
        word(rdram, record + block::part_offset) = moves[part].part.offset;
        word(rdram, record + block::part_bytes) = moves[part].part.size;
        word(rdram, record + block::part_address) = moves[part].address;
    }
    word(rdram, at + block::key) = key;
    set_arguments(ctx, at);
}

} // namespace main_segment::save_file

extern "C" void save_file_access(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(save_file_access, 0xC1000100) {
        {
            const uint32_t access_block = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_block) = access_block;
        }
        set_arguments(ctx, size);
        QUARN_CALL(allocate, malloc_dideve);
        frame_word(rdram, ctx, frame_buffer) = low(ctx->r2);
        if (buffer(rdram, ctx) == 0) {
            set_result(ctx, kind(rdram, ctx) == Access::find ? not_found : no_buffer);
            close_frame(ctx, frame_size);
            return;
        }
        if (kind(rdram, ctx) == Access::create) {
            default_contents(rdram, buffer(rdram, ctx));
            set_request(rdram, ctx);
            QUARN_CALL(create, func_80003688);
            frame_word(rdram, ctx, frame_result) = low(ctx->r2);
        } else {
            set_request(rdram, ctx);
            QUARN_CALL(read, func_800039A0);
            frame_word(rdram, ctx, frame_result) = low(ctx->r2);
            if (kind(rdram, ctx) == Access::find) {
                frame_word(rdram, ctx, frame_result) =
                    frame_word(rdram, ctx, frame_result) == 0 ? find_record(rdram, ctx) : not_found;
            } else if (frame_word(rdram, ctx, frame_result) == 0) {
                move_parts(rdram, ctx, kind(rdram, ctx) == Access::write);
                if (kind(rdram, ctx) == Access::write) {
                    set_request(rdram, ctx);
                    QUARN_CALL(write, func_80003894);
                    frame_word(rdram, ctx, frame_result) = low(ctx->r2);
                }
            }
        }
        set_arguments(ctx, buffer(rdram, ctx));
        QUARN_CALL(release, func_80002AB0);
        set_result(ctx, frame_word(rdram, ctx, frame_result));
        close_frame(ctx, frame_size);
    }
}
