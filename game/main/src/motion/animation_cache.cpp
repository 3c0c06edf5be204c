// The animation cache: 32 slots that share a loaded animation between the
// channels that play it, count its users, and keep it when the last one lets
// go, until an allocation needs the room.
#include "motion.hpp"

#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

// Frame of the load: the destination word, the animation, its file position,
// the block size and the slot being filled or evicted, kept across the
// allocation, the eviction and the read.
constexpr uint32_t load_frame_size = 0x30;
constexpr uint32_t load_destination = 0x18;
constexpr uint32_t load_anim = 0x1C;
constexpr uint32_t load_position = 0x20;
constexpr uint32_t load_block_size = 0x24;
constexpr uint32_t load_slot = 0x28;

// Blocks are whole multiples of 16 bytes.
constexpr uint32_t block_granule = 16;
// An animation that must be read while no animation file is open ends the
// program here, as a missing file does.
constexpr int32_t report_codes = 7;

uint32_t slot_at(uint32_t index) { return anim_cache + anim_slot::size * index; }
uint32_t& slot_word(uint8_t* rdram, uint32_t slot, uint32_t field) { return word(rdram, slot + field); }

uint32_t find_cached(uint8_t* rdram, uint32_t position, uint32_t anim) {
    for (uint32_t i = 0; i < anim_cache_slots; ++i) {
        const uint32_t slot = slot_at(i);
        if (slot_word(rdram, slot, anim_slot::position) == position && slot_word(rdram, slot, anim_slot::data) != 0 &&
            slot_word(rdram, slot, anim_slot::anim) == anim)
            return slot;
    }
    return 0;
}

uint32_t first_free(uint8_t* rdram) {
    for (uint32_t i = 0; i < anim_cache_slots; ++i) {
        if (slot_word(rdram, slot_at(i), anim_slot::data) == 0)
            return slot_at(i);
    }
    return 0;
}

uint32_t first_idle(uint8_t* rdram) {
    for (uint32_t i = 0; i < anim_cache_slots; ++i) {
        const uint32_t slot = slot_at(i);
        if (as_signed(slot_word(rdram, slot, anim_slot::users)) < 1 && slot_word(rdram, slot, anim_slot::data) != 0)
            return slot;
    }
    return 0;
}

uint32_t holding_slot(uint8_t* rdram, uint32_t block) {
    for (uint32_t i = 0; i < anim_cache_slots; ++i) {
        if (slot_word(rdram, slot_at(i), anim_slot::data) == block)
            return slot_at(i);
    }
    return 0;
}

} // namespace

namespace main_segment::motion {

void release_block(uint8_t* rdram, uint32_t channel) {
    uint32_t& block = channel_word(rdram, channel, motion_channel::anim_data);
    if (block == 0)
        return;
    const uint32_t slot = holding_slot(rdram, block);
    if (slot == 0)
        return;
    slot_word(rdram, slot, anim_slot::users) -= 1;
    block = 0;
}

} // namespace main_segment::motion

// a0 the word that receives the block, a1 animation, a2 file position, a3
// size. A cached copy is shared; otherwise a block is taken from the file
// heap, evicting idle animations while it is short, and read from the file.
extern "C" void func_8027DDC4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027DDC4, 0x8027DDC4) {
        {
            const uint32_t destination = low(ctx->r4);
            const uint32_t anim = low(ctx->r5);
            const uint32_t position = low(ctx->r6);
            const uint32_t cached = find_cached(rdram, position, anim);
            if (cached != 0) {
                word(rdram, destination) = slot_word(rdram, cached, anim_slot::data);
                slot_word(rdram, cached, anim_slot::users) += 1;
                return;
            }
            const uint32_t block_size = (low(ctx->r7) + block_granule - 1) & ~(block_granule - 1);
            open_frame(ctx, load_frame_size);
            frame_word(rdram, ctx, load_destination) = destination;
            frame_word(rdram, ctx, load_anim) = anim;
            frame_word(rdram, ctx, load_position) = position;
            frame_word(rdram, ctx, load_block_size) = block_size;
        }
        for (;;) {
            frame_word(rdram, ctx, load_slot) = first_free(rdram);
            if (frame_word(rdram, ctx, load_slot) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, load_block_size), file_heap(rdram));
                QUARN_CALL(allocate, heap_alloc);
                slot_word(rdram, frame_word(rdram, ctx, load_slot), anim_slot::data) = low(ctx->r2);
                if (low(ctx->r2) != 0)
                    break;
            }
            frame_word(rdram, ctx, load_slot) = first_idle(rdram);
            if (frame_word(rdram, ctx, load_slot) == 0)
                do_break(anim_cache_trap);
            set_arguments(ctx, slot_word(rdram, frame_word(rdram, ctx, load_slot), anim_slot::data), file_heap(rdram));
            QUARN_CALL(evict, func_800028F0);
            slot_word(rdram, frame_word(rdram, ctx, load_slot), anim_slot::data) = 0;
            slot_word(rdram, frame_word(rdram, ctx, load_slot), anim_slot::block_size) = 0;
        }
        {
            const uint32_t slot = frame_word(rdram, ctx, load_slot);
            slot_word(rdram, slot, anim_slot::anim) = frame_word(rdram, ctx, load_anim);
            slot_word(rdram, slot, anim_slot::users) = 1;
            slot_word(rdram, slot, anim_slot::block_size) = frame_word(rdram, ctx, load_block_size);
            slot_word(rdram, slot, anim_slot::position) = frame_word(rdram, ctx, load_position);
            if (word(rdram, anim_file) == 0)
                do_break(no_file_trap);
            set_arguments(ctx, word(rdram, anim_file), frame_word(rdram, ctx, load_position), 0);
            func_80001DE0(rdram, ctx);
            set_arguments(ctx, slot_word(rdram, slot, anim_slot::data), 1, frame_word(rdram, ctx, load_block_size),
                          word(rdram, anim_file));
        }
        QUARN_CALL(read, func_80001EE8);
        word(rdram, frame_word(rdram, ctx, load_destination)) =
            slot_word(rdram, frame_word(rdram, ctx, load_slot), anim_slot::data);
        close_frame(ctx, load_frame_size);
    }
}

// a0 channel: its block has one user less and the channel none.
extern "C" void func_8027E054(uint8_t* rdram, dideve_context* ctx) { release_block(rdram, low(ctx->r4)); }

// a1 report code (low 16 bits, signed), a2 and a3 its details: codes 0 to 6
// print their message with the registers as the heap passed them.
extern "C" void func_8027DC98(uint8_t* rdram, dideve_context* ctx) {
    const int32_t code = static_cast<int16_t>(low(ctx->r5));
    if (code < 0 || code >= report_codes)
        return;
    ctx->r4 = sign_extend(anim_report_messages[code]);
    quarn_debug_printf(rdram, ctx);
}
