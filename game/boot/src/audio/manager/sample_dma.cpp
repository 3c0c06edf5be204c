// Sample data streamed from the ROM: a pool of small RAM buffers, each
// holding a span of the ROM for the frame that asked for it and the next.
// Requests a buffer covers are served from it; others load a buffer, whose
// completion the next frame start collects. A buffer the command list being
// built already points at is never loaded again in the same frame, so each
// buffer loads at most once a frame and the request index stays below the
// number of buffers, inside the two messages a buffer has.
#include "manager.hpp"

#include <resumable/resumable.hpp>

using namespace boot;
using namespace boot::audio;

namespace {

// Sample addresses from 0xFF000000 on lie behind the second cartridge
// handle.
constexpr uint32_t second_cartridge_addresses = 0xFF000000;
constexpr uint32_t second_cartridge_offset = 0x140000;

uint32_t second_cartridge_source(uint32_t address) { return (address & 0xFFFFFF) + second_cartridge_offset; }

// Takes a record off whichever list holds it, given that list's head word.
void take_off(uint8_t* rdram, uint32_t record, uint32_t head_word) {
    const uint32_t before = word(rdram, record + dma_buffer::previous);
    const uint32_t after = word(rdram, record + dma_buffer::next);
    if (before != 0)
        word(rdram, before + dma_buffer::next) = after;
    else
        word(rdram, head_word) = after;
    if (after != 0)
        word(rdram, after + dma_buffer::previous) = before;
}

void push_free(uint8_t* rdram, uint32_t record) {
    const uint32_t head = word(rdram, dma_free_head);
    word(rdram, record + dma_buffer::previous) = 0;
    word(rdram, record + dma_buffer::next) = head;
    if (head != 0)
        word(rdram, head + dma_buffer::previous) = record;
    word(rdram, dma_free_head) = record;
}

// After `before` in the in-use list, or at its head when `before` is 0.
void insert_in_use(uint8_t* rdram, uint32_t record, uint32_t before) {
    const uint32_t after = before != 0 ? word(rdram, before + dma_buffer::next) : word(rdram, dma_in_use_head);
    word(rdram, record + dma_buffer::previous) = before;
    word(rdram, record + dma_buffer::next) = after;
    if (after != 0)
        word(rdram, after + dma_buffer::previous) = record;
    if (before != 0)
        word(rdram, before + dma_buffer::next) = record;
    else
        word(rdram, dma_in_use_head) = record;
}

// A buffer for a miss: a free one, else, of those in use, the one asked for
// longest ago (the lowest age, the first of equals) among those last asked
// for in an earlier frame, whose command list has run. 0 when every buffer
// serves the frame being built.
uint32_t take_buffer(uint8_t* rdram) {
    uint32_t record = word(rdram, dma_free_head);
    if (record != 0) {
        take_off(rdram, record, dma_free_head);
        return record;
    }
    for (uint32_t r = word(rdram, dma_in_use_head); r != 0; r = word(rdram, r + dma_buffer::next)) {
        const uint32_t age = word(rdram, r + dma_buffer::age);
        if (age < dma_buffer::fresh_age && (record == 0 || age < word(rdram, record + dma_buffer::age)))
            record = r;
    }
    if (record != 0)
        take_off(rdram, record, dma_in_use_head);
    return record;
}

// What a miss with every buffer serving this frame reads: silence. The
// second message of every buffer is never written, since the request index
// stays below the number of buffers, and the audio heap starts zeroed; it
// holds more bytes than a voice reads in a frame.
uint32_t silence(uint8_t* rdram) {
    uint32_t buffers = 0;
    for (const uint32_t head : {dma_free_head, dma_in_use_head}) {
        for (uint32_t r = word(rdram, head); r != 0; r = word(rdram, r + dma_buffer::next))
            ++buffers;
    }
    return word(rdram, dma_request_messages) + dma_request::size * buffers;
}

struct DmaAnswer {
    uint32_t record; // 0 when the bytes are not in a buffer
    uint32_t at;     // console address of the first byte asked for
};

// Frame of func_8000AC44: the completions still to collect.
constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_remaining = 0x18;

// The bytes of a sample read: from a buffer that covers them, from one loaded
// for them, from RAM when the samples lie there, or silence.
DmaAnswer find_dma_buffer(uint8_t* rdram, dideve_context* ctx, uint32_t address, uint32_t length) {
    uint32_t handle = 0;
    uint32_t source = address;
    if (address >= second_cartridge_addresses) {
        handle = word(rdram, second_cartridge_handle);
        source = second_cartridge_source(address);
    } else {
        handle = word(rdram, cartridge_handle);
        if ((word(rdram, audio_control_flags) & 1) != 0)
            return {0, address};
    }
    const uint32_t span = word(rdram, dma_buffer_size);
    uint32_t before = 0;
    for (uint32_t r = word(rdram, dma_in_use_head); r != 0 && word(rdram, r + dma_buffer::source) <= source;
         r = word(rdram, r + dma_buffer::next)) {
        if (source + length <= word(rdram, r + dma_buffer::source) + span) {
            word(rdram, r + dma_buffer::age) = dma_buffer::fresh_age;
            return {r, word(rdram, r + dma_buffer::buffer) + source - word(rdram, r + dma_buffer::source)};
        }
        before = r;
    }
    const uint32_t record = take_buffer(rdram);
    if (record == 0)
        return {0, silence(rdram)};
    // A reloaded buffer may have stood where the new one belongs.
    if (before == record)
        before = word(rdram, record + dma_buffer::previous);
    insert_in_use(rdram, record, before);
    word(rdram, record + dma_buffer::source) = source & ~1u;
    word(rdram, record + dma_buffer::age) = dma_buffer::fresh_age;

    const uint32_t k = word(rdram, dma_request_count);
    word(rdram, dma_request_count) = k + 1;
    const uint32_t message = word(rdram, dma_request_messages) + dma_request::size * k;
    byte(rdram, message + dma_request::priority) = 0;
    word(rdram, message + dma_request::reply_queue) = dma_reply_queue;
    word(rdram, message + dma_request::destination) = word(rdram, record + dma_buffer::buffer);
    word(rdram, message + dma_request::source) = word(rdram, record + dma_buffer::source);
    word(rdram, message + dma_request::length) = span;
    set_arguments(ctx, handle, message, pi_direction_read);
    osEPiStartDma_dideve(rdram, ctx);
    return {record, word(rdram, record + dma_buffer::buffer) + source - word(rdram, record + dma_buffer::source)};
}

} // namespace

// a0 buffer count, a1 buffer size; v0 = the DMA-new routine.
extern "C" void func_8000AAD0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t count = low(ctx->r4);
    const uint32_t size = low(ctx->r5);
    osCartRomInit_dideve(rdram, ctx);
    word(rdram, cartridge_handle) = low(ctx->r2);
    word(rdram, dma_request_messages) = music_allocate(rdram, count * dma_request::per_buffer * dma_request::size);
    word(rdram, dma_reply_slots) = music_allocate(rdram, count * dma_request::per_buffer * 4);
    const uint32_t records = music_allocate(rdram, count * dma_buffer::size);
    word(rdram, dma_buffer_records) = records;
    fill_bytes(rdram, records, 0, count * dma_buffer::size);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t record = records + dma_buffer::size * i;
        word(rdram, record + dma_buffer::previous) = i > 0 ? record - dma_buffer::size : 0;
        word(rdram, record + dma_buffer::next) = i + 1 < count ? record + dma_buffer::size : 0;
        word(rdram, record + dma_buffer::buffer) = music_allocate(rdram, size);
        word(rdram, record + dma_buffer::source) = 0xFFFFFFFF;
    }
    word(rdram, dma_free_head) = records;
    word(rdram, dma_in_use_head) = 0;
    word(rdram, dma_buffer_size) = size;
    word(rdram, dma_request_count) = 0;
    set_arguments(ctx, dma_reply_queue, word(rdram, dma_reply_slots), count * dma_request::per_buffer);
    osCreateMesgQueue_dideve(rdram, ctx);
    set_result(ctx, dma_new_routine);
}

// Every frame start: collects the completions of the last frame's requests,
// then ages the buffers in use; one that reaches 0 goes back to the free
// list with its source address kept.
extern "C" void func_8000AC44(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8000AC44, 0x8000AC44) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_remaining) = word(rdram, dma_request_count);
        while (frame_word(rdram, ctx, frame_remaining) != 0) {
            set_arguments(ctx, dma_reply_queue, 0, mesg_block);
            QUARN_BLOCK(receive, osRecvMesg_dideve);
            frame_word(rdram, ctx, frame_remaining) -= 1;
        }
        word(rdram, dma_request_count) = 0;
        for (uint32_t r = word(rdram, dma_in_use_head); r != 0;) {
            const uint32_t after = word(rdram, r + dma_buffer::next);
            const uint32_t age = word(rdram, r + dma_buffer::age) - 1;
            word(rdram, r + dma_buffer::age) = age;
            if (age == 0) {
                take_off(rdram, r, dma_in_use_head);
                push_free(rdram, r);
            }
            r = after;
        }
        close_frame(ctx, frame_size);
    }
}

// a0 address of the voice's DMA state word (not written); v0 = the DMA
// routine.
extern "C" void func_8000AD14(uint8_t*, dideve_context* ctx) { set_result(ctx, dma_routine); }

// a0 source address, a1 length, a2 DMA state (not read); v0 = the physical
// address of the first requested byte.
extern "C" void func_8000AD20(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, physical(rdram, ctx, find_dma_buffer(rdram, ctx, low(ctx->r4), low(ctx->r5)).at));
}

// a0 source address, a1 length; v0 = the buffer record holding the bytes,
// or 0 when the samples lie in RAM already or no buffer can hold them this
// frame.
extern "C" void func_8000AD8C(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, find_dma_buffer(rdram, ctx, low(ctx->r4), low(ctx->r5)).record);
}
