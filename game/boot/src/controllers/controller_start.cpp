// The controllers at start-up: the serial and request queues, the first
// query of the four ports with a probe of what sits in each pak slot, and
// the controller thread; and the switch-off of every rumble motor.
#include "controller_calls.hpp"

#include <boot/names.hpp>

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// cont_init's frame: the outgoing stack arguments, the bit pattern the
// controller start-up writes, the port being probed and the file number the
// pak search writes.
constexpr uint32_t frame_size = 0x28;
// These are offsets from r29 once the frame is open. Library calls get r29 plus the offset as an
// address to write to.
constexpr uint32_t frame_pattern = 0x18;
constexpr uint32_t frame_port = 0x1C;
constexpr uint32_t frame_file = 0x20;

constexpr uint32_t serial_event = 5;
constexpr uint32_t serial_event_message = 1;
constexpr uint32_t request_queue_capacity = 4;
constexpr uint32_t reply_queue_capacity = 5;
constexpr uint32_t controller_thread_id = 8;
constexpr uint32_t controller_thread_priority = 5;

// The port counter lives in the frame in rdram, not in a C++ local, because the loop that uses it
// contains a resumable call.
uint32_t frame_port_value(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }

// Adds bits and keeps those already set: a port at 0x01 that gains flag_rumble (0x04) ends at
// 0x05.
void or_port_flags(uint8_t* rdram, uint32_t port, uint8_t flags) {
    byte(rdram, port_flags + port) = static_cast<uint8_t>(byte(rdram, port_flags + port) | flags);
}

// The port's flags from the query: a standard controller without error is
// usable and counted.
void note_controller(uint8_t* rdram, uint32_t port) {
    // Clearing comes first, so a port without a usable controller is left at 0 and the pak bits
    // are added to a fresh value afterwards.
    byte(rdram, port_flags + port) = 0;
    if (!cont::standard_controller(rdram, port))
        return;
    byte(rdram, port_flags + port) = cont::flag_controller;
    byte(rdram, controller_count) = static_cast<uint8_t>(byte(rdram, controller_count) + 1);
}

} // namespace

// → v0 1 when the controller thread runs, 0 when the controllers would not start.
extern "C" void cont_init(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(cont_init, 0x80000780) {
        open_frame(ctx, frame_size);
        // The queue must exist before the serial event is tied to it. It holds one message, enough
        // for one serial transfer at a time.
        create_queue(rdram, ctx, serial_queue, serial_messages, 1);
        set_arguments(ctx, serial_event, serial_queue, serial_event_message);
        osSetEventMesg_dideve(rdram, ctx);
        create_queue(rdram, ctx, poll_queue, poll_messages, 1);
        // The stride of 16 bytes is the capacity of 4 times a 4-byte message. A larger capacity
        // needs a larger stride, or the ports' message buffers overlap.
        for (uint32_t port = 0; port < cont::ports; ++port)
            create_queue(rdram, ctx, cont::request_queue(port), port_request_messages + 16 * port,
                         request_queue_capacity);
        func_800031B0(rdram, ctx);

        set_arguments(ctx, serial_queue, low(ctx->r29) + frame_pattern, controller_status);
        osContInit_dideve(rdram, ctx);
        // On failure the queues exist but no port has been examined and no thread created, so
        // nothing serves the request queues.
        if (low(ctx->r2) != 0) {
            set_result(ctx, 0);
            close_frame(ctx, frame_size);
            return;
        }
        // The query only starts here. Its answer is ready once the serial queue delivers a
        // message, so the blocking receive must come before osContGetQuery; the null message
        // address discards the message.
        set_arguments(ctx, serial_queue);
        osContStartQuery_dideve(rdram, ctx);
        set_arguments(ctx, serial_queue, 0, mesg_block);
        QUARN_BLOCK(wait_query, osRecvMesg_dideve);
        set_arguments(ctx, controller_status);
        osContGetQuery_dideve(rdram, ctx);
        byte(rdram, controller_count) = 0;

        for (frame_word(rdram, ctx, frame_port) = 0; frame_port_value(rdram, ctx) < cont::ports;
             frame_word(rdram, ctx, frame_port) += 1) {
            note_controller(rdram, frame_port_value(rdram, ctx));
            // The slot is tested even when note_controller rejected the port, so a pak or rumble
            // bit can stand without flag_controller.
            if (!cont::pak_slot_occupied(rdram, frame_port_value(rdram, ctx)))
                continue;
            // The rumble probe goes first and ends the port's turn when it succeeds, so pak
            // initialisation is tried only on what is not a rumble pak.
            if (cont::rumble_pak_in(rdram, ctx, frame_port_value(rdram, ctx))) {
                or_port_flags(rdram, frame_port_value(rdram, ctx), cont::flag_rumble);
                cont::set_motor(rdram, ctx, frame_port_value(rdram, ctx), false);
                continue;
            }
            set_arguments(ctx, serial_queue, cont::pak_record(frame_port_value(rdram, ctx)),
                          frame_port_value(rdram, ctx));
            QUARN_CALL(init_pak, pfs_osPfsInitPak);
            // Results 0 and 10 both count as a usable pak. Result 11 goes on to the name search
            // below, and any other leaves flag_pak clear.
            if (low(ctx->r2) == 0 || low(ctx->r2) == cont::pak_new_pak) {
                or_port_flags(rdram, frame_port_value(rdram, ctx), cont::flag_pak);
                continue;
            }
            if (low(ctx->r2) != cont::pak_id_damaged)
                continue;
            cont::find_named_file(rdram, ctx, frame_port_value(rdram, ctx), pak_check_name, low(ctx->r29) + frame_file);
            if (low(ctx->r2) == cont::pak_no_file)
                or_port_flags(rdram, frame_port_value(rdram, ctx), cont::flag_pak);
        }

        // The thread comes last because it receives from the same serial queue as the probing
        // above; running earlier, it could take a completion message meant for this function.
        create_thread(rdram, ctx, controller_thread_record, controller_thread_id, controller_thread_entry, pad_records,
                      controller_thread_priority);
        set_arguments(ctx, controller_thread_record);
        QUARN_BLOCK(start_thread, quarn_osStartThread);
        set_result(ctx, 1);
        close_frame(ctx, frame_size);
    }
}

extern "C" void func_800031B0(uint8_t* rdram, dideve_context* ctx) {
    // Five 4-byte messages per port give the 20-byte stride, which has to follow
    // reply_queue_capacity.
    for (uint32_t port = 0; port < cont::ports; ++port)
        create_queue(rdram, ctx, cont::reply_queue(port), port_reply_messages + 20 * port, reply_queue_capacity);
}

extern "C" void func_8000102C(uint8_t* rdram, dideve_context* ctx) {
    // Covers all four ports without consulting port_flags, and the switch-off is sent whatever the
    // probe answered.
    for (uint32_t port = 0; port < cont::ports; ++port) {
        cont::probe_rumble(rdram, ctx, port);
        cont::set_motor(rdram, ctx, port, false);
    }
}
