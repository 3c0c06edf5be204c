// Rumble: the pattern thread plays timed on/off patterns on the four
// motors, one step per retrace tick, by posting motor requests to the
// controller thread; game code starts and stops patterns and switches
// rumble on and off.
#include "controller_layout.hpp"
#include "../boot_code.hpp"

#include <boot/names.hpp>

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// The pattern thread's frame: the message received and the channel stepped.
constexpr uint32_t thread_frame_size = 0x20;
constexpr uint32_t frame_message = 0x10;
constexpr uint32_t frame_channel = 0x14;

// func_80002FA8's frame: the channel being started.
constexpr uint32_t final_frame_size = 0x20;
constexpr uint32_t final_frame_channel = 0x18;

constexpr uint32_t queue_capacity = 4;
constexpr uint32_t thread_id = 8;
constexpr uint32_t thread_priority = 6;

// Records posted to the pattern thread: {code, channel, pattern}.
constexpr uint32_t record_code = 0x0;
constexpr uint32_t record_channel = 0x4;
constexpr uint32_t record_pattern = 0x8;
constexpr uint32_t code_tick = 1;
constexpr uint32_t code_start = 2;

constexpr uint32_t last_pattern = 4;
constexpr uint32_t final_pattern = 4;
constexpr uint8_t command_on = 1;
constexpr uint8_t command_keep = 3;
constexpr uint8_t pattern_end = 0xFF;

uint32_t& position(uint8_t* rdram, uint32_t channel) { return word(rdram, rumble_positions + 4 * channel); }
int32_t counter(uint8_t* rdram, uint32_t channel) {
    return static_cast<int32_t>(word(rdram, rumble_counters + 4 * channel));
}
void set_counter(uint8_t* rdram, uint32_t channel, uint32_t value) {
    word(rdram, rumble_counters + 4 * channel) = value;
}

uint32_t message_word(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return word(rdram, frame_word(rdram, ctx, frame_message) + offset);
}
uint32_t channel(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_channel); }

// The step of a playing channel at a tick: the motor command to send (1 on,
// 0 off), or -1 for none.
int32_t step_channel(uint8_t* rdram, uint32_t channel) {
    if (counter(rdram, channel) > 0) {
        const uint8_t command = byte(rdram, position(rdram, channel) + 1);
        set_counter(rdram, channel, static_cast<uint32_t>(counter(rdram, channel) - 1));
        if (command == command_on)
            return 1;
        if (command == command_keep)
            return -1;
        if (command == pattern_end)
            position(rdram, channel) = 0;
        return 0;
    }
    position(rdram, channel) += 2;
    const uint8_t duration = byte(rdram, position(rdram, channel));
    if (duration != pattern_end) {
        set_counter(rdram, channel, duration);
        return -1;
    }
    position(rdram, channel) = 0;
    return 0;
}

} // namespace

extern "C" void func_80002C90(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80002C90, 0x80002C90) {
        open_frame(ctx, thread_frame_size);
        create_queue(rdram, ctx, rumble_queue, rumble_messages, queue_capacity);
        create_thread(rdram, ctx, rumble_thread_record, thread_id, thread_entry, rumble_start_records, thread_priority);
        set_arguments(ctx, rumble_thread_record);
        QUARN_BLOCK(start_thread, quarn_osStartThread);
        close_frame(ctx, thread_frame_size);
    }
}

// Per retrace: one tick to the pattern thread, dropped when its queue is full.
extern "C" void func_80002D00(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80002D00, 0x80002D00) {
        word(rdram, rumble_tick_record + record_code) = code_tick;
        word(rdram, rumble_tick_record + record_channel) = 0xFFFFFFFFu;
        word(rdram, rumble_tick_record + record_pattern) = 0xFFFFFFFFu;
        set_arguments(ctx, rumble_queue, rumble_tick_record, mesg_noblock);
        QUARN_BLOCK(post, osSendMesg_dideve);
    }
}

extern "C" void func_80002D48(uint8_t* rdram, dideve_context* ctx) {
    position(rdram, low(ctx->r4)) = 0;
    set_counter(rdram, low(ctx->r4), 0);
}

// a0 channel, a1 pattern: starts the pattern while rumble is on.
extern "C" void func_80002D68(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80002D68, 0x80002D68) {
        if (word(rdram, rumble_enabled) != 1)
            return;
        {
            const uint32_t record = rumble_start_records + cont::motor_request_bytes * low(ctx->r4);
            word(rdram, record + record_code) = code_start;
            word(rdram, record + record_channel) = low(ctx->r4);
            word(rdram, record + record_pattern) = low(ctx->r5);
            set_arguments(ctx, rumble_queue, record, mesg_noblock);
        }
        QUARN_BLOCK(post, osSendMesg_dideve);
    }
}

// Thread 8, the second one.
extern "C" void func_80002DE0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80002DE0, 0x80002DE0) {
        open_frame(ctx, thread_frame_size);
        for (;;) {
            set_arguments(ctx, rumble_queue, low(ctx->r29) + frame_message, mesg_block);
            QUARN_BLOCK(receive, osRecvMesg_dideve);
            if (message_word(rdram, ctx, record_code) == code_start) {
                const uint32_t pattern = message_word(rdram, ctx, record_pattern);
                if (pattern > last_pattern)
                    continue;
                const uint32_t start = word(rdram, rumble_patterns + 4 * pattern);
                position(rdram, message_word(rdram, ctx, record_channel)) = start;
                set_counter(rdram, message_word(rdram, ctx, record_channel), byte(rdram, start));
                continue;
            }
            if (message_word(rdram, ctx, record_code) != code_tick)
                continue;
            for (frame_word(rdram, ctx, frame_channel) = 0; channel(rdram, ctx) < cont::ports;
                 frame_word(rdram, ctx, frame_channel) += 1) {
                if (position(rdram, channel(rdram, ctx)) == 0)
                    continue;
                {
                    const int32_t command = step_channel(rdram, channel(rdram, ctx));
                    if (command < 0)
                        continue;
                    set_arguments(ctx, channel(rdram, ctx), static_cast<uint32_t>(command));
                }
                QUARN_CALL(motor, func_800030E8);
            }
        }
    }
}

extern "C" void func_80002F98(uint8_t* rdram, dideve_context*) { word(rdram, rumble_enabled) = 1; }

// Plays the final pattern on every channel, then rumble stays off.
extern "C" void func_80002FA8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80002FA8, 0x80002FA8) {
        open_frame(ctx, final_frame_size);
        if (word(rdram, rumble_enabled) == 1) {
            for (frame_word(rdram, ctx, final_frame_channel) = 0;
                 frame_word(rdram, ctx, final_frame_channel) < cont::ports;
                 frame_word(rdram, ctx, final_frame_channel) += 1) {
                set_arguments(ctx, frame_word(rdram, ctx, final_frame_channel), final_pattern);
                QUARN_CALL(start, func_80002D68);
            }
        }
        word(rdram, rumble_enabled) = 0;
        close_frame(ctx, final_frame_size);
    }
}

// a0 channel, a1 command (1 on, 0 off): the motor request for the channel's
// port goes to the controller thread, or is dropped when its queue is full.
// A motor command ends the pak's usable state.
extern "C" void func_800030E8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800030E8, 0x800030E8) {
        {
            const uint32_t channel_number = low(ctx->r4);
            const uint32_t command = low(ctx->r5);
            const uint32_t record = motor_requests + cont::motor_request_bytes * channel_number;
            word(rdram, record + cont::request_reply) = channel_number;
            word(rdram, record + cont::request_operation) = 0;
            byte(rdram, pak_usable + channel_number) = 0;
            if (command == 1)
                word(rdram, record + cont::request_code) = cont::code_motor_on;
            else if (command == 0)
                word(rdram, record + cont::request_code) = cont::code_motor_off;
            word(rdram, rumble_motor_commands + 4 * channel_number) = command;
            set_arguments(ctx, cont::request_queue(channel_number), record, mesg_noblock);
        }
        QUARN_BLOCK(post, osSendMesg_dideve);
    }
}
