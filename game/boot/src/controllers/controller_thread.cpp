// The controller thread (thread 8): it polls the pad-read queue and the
// four ports' request queues with a yield in between, and carries out pad
// reads, motor requests and Controller Pak operations one at a time; and the
// per-retrace pad-read request that feeds it.
#include "controller_calls.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

constexpr uint32_t frame_size = 0x28;
// Both receives in cont_poll write the address of the request record here, so one dispatch serves
// the pad-read queue and the port queues.
constexpr uint32_t frame_message = 0x10;

// osRecvMesg's answer, -1, when a non-blocking receive finds the queue empty.
constexpr uint32_t nothing_received = 0xFFFFFFFFu;

// The record's address is read from the frame each time, so it is still available after a blocking
// call resumes.
uint32_t request(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_message); }
uint32_t request_word(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return word(rdram, request(rdram, ctx) + offset);
}

// The operation's arguments from the request words; false for a sub-code
// outside 1-10.
bool set_operation_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = request(rdram, ctx);
    const uint32_t port = word(rdram, record + cont::request_port);
    const uint32_t descriptor = word(rdram, record + cont::request_descriptor);
    // Loads the argument registers in the order each handler takes them. The sub-codes accepted
    // here must match the if chain in cont_poll, whose last branch takes whatever remains, now
    // only sub-code 10.
    switch (word(rdram, record + cont::request_operation)) {
    case cont::operation_scan:
    case cont::operation_init:
    case cont::operation_repair:
    case cont::operation_probe:
    case cont::operation_rumble_probe:
        set_arguments(ctx, port);
        return true;
    case cont::operation_read:
        // Reads take their buffer from 0x1C, while write and create use 0x18, so one record can
        // carry both.
        set_arguments(ctx, descriptor, port, word(rdram, record + cont::request_read_buffer));
        return true;
    case cont::operation_write:
    case cont::operation_create:
        set_arguments(ctx, descriptor, port, word(rdram, record + cont::request_buffer));
        return true;
    case cont::operation_delete:
        set_arguments(ctx, port, word(rdram, record + cont::request_file));
        return true;
    case cont::operation_find:
        // Find gets the address of the file word, record + 0x14, whereas delete gets the value
        // stored there.
        set_arguments(ctx, descriptor, port, record + cont::request_file);
        return true;
    default:
        return false;
    }
}

void motor_request(uint8_t* rdram, dideve_context* ctx, uint32_t code) {
    // A motor request is 12 bytes long and ends after this word, which holds the port. The word at
    // request_port lies beyond it and must not be read.
    const uint32_t port = request_word(rdram, ctx, cont::request_reply);
    if (code == cont::code_motor_off) {
        cont::probe_rumble(rdram, ctx, port);
        word(rdram, controller_result) = low(ctx->r2);
    }
    // The motor access runs whatever the probe answered, and controller_result ends up with the
    // access's own result.
    cont::set_motor(rdram, ctx, port, code == cont::code_motor_on);
    word(rdram, controller_result) = low(ctx->r2);
}

} // namespace

// Thread 8.
extern "C" void cont_poll(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(cont_poll, 0x80000490) {
        // The frame is opened once and never closed, because the loop below has no exit.
        open_frame(ctx, frame_size);
        for (;;) {
            // The pad-read queue is looked at first on every pass; the port queues get a turn only
            // when it is empty.
            set_arguments(ctx, poll_queue, low(ctx->r29) + frame_message, mesg_noblock);
            QUARN_BLOCK(poll, osRecvMesg_dideve);
            word(rdram, controller_result) = low(ctx->r2);
            if (low(ctx->r2) == nothing_received) {
                // The scan restarts at port 0 each time, so lower ports are served first. The
                // counter is a word in rdram and keeps its value across the blocking receive.
                for (word(rdram, polled_port) = 0; word(rdram, polled_port) < cont::ports;
                     word(rdram, polled_port) += 1) {
                    set_arguments(ctx, cont::request_queue(word(rdram, polled_port)), low(ctx->r29) + frame_message,
                                  mesg_noblock);
                    QUARN_BLOCK(requests, osRecvMesg_dideve);
                    word(rdram, controller_result) = low(ctx->r2);
                    if (low(ctx->r2) != nothing_received)
                        break;
                }
                // A request found on port 3 leaves the counter at 3; only four empty queues bring
                // it to 4.
                if (word(rdram, polled_port) == cont::ports) {
                    // None of the receives above waits, so without this yield an idle pass would
                    // go straight into the next and keep threads of equal priority from running.
                    QUARN_BLOCK(yield, quarn_osYieldThread);
                    continue;
                }
            }

            if (request_word(rdram, ctx, cont::request_code) == cont::code_read_pads) {
                word(rdram, pad_reads) += 1;
                set_arguments(ctx, serial_queue);
                // This starts the transfer; its end arrives as a message on the serial queue.
                // Reading the data before that message would decode an unfinished transfer.
                osContStartReadData_dideve(rdram, ctx);
                set_arguments(ctx, serial_queue, 0, mesg_block);
                QUARN_BLOCK(wait_pads, osRecvMesg_dideve);
                set_arguments(ctx, pad_records);
                osContGetReadData_dideve(rdram, ctx);
                // Pad reads send no reply. The result is the refreshed pad_records, which the
                // input decoding reads.
                continue;
            }
            if (request_word(rdram, ctx, cont::request_code) == cont::code_motor_on ||
                request_word(rdram, ctx, cont::request_code) == cont::code_motor_off) {
                // Motor requests finish without a reply, since their word at 0x08 is a port and
                // not a queue.
                motor_request(rdram, ctx, request_word(rdram, ctx, cont::request_code));
                continue;
            }
            // The test order matters: arguments are loaded only for a pak request, and the
            // registers must stay untouched until the handler is called. Another code or sub-code
            // is dropped with neither result nor reply.
            if (request_word(rdram, ctx, cont::request_code) != cont::code_pak || !set_operation_arguments(rdram, ctx))
                continue;

            // An if chain, not a switch: the recorded calls' labels belong to
            // the function's own resume switch.
            if (request_word(rdram, ctx, cont::request_operation) == cont::operation_scan) {
                QUARN_CALL(scan, func_80003D80);
            } else if (request_word(rdram, ctx, cont::request_operation) == cont::operation_read) {
                QUARN_CALL(read, pak_read_write_b);
            } else if (request_word(rdram, ctx, cont::request_operation) == cont::operation_write) {
                pak_read_write_a(rdram, ctx);
            } else if (request_word(rdram, ctx, cont::request_operation) == cont::operation_delete) {
                QUARN_CALL(delete_file, pak_delete_file);
            } else if (request_word(rdram, ctx, cont::request_operation) == cont::operation_create) {
                pak_create_write(rdram, ctx);
            } else if (request_word(rdram, ctx, cont::request_operation) == cont::operation_init) {
                QUARN_CALL(init, pak_init);
            } else if (request_word(rdram, ctx, cont::request_operation) == cont::operation_repair) {
                func_800040DC(rdram, ctx);
            } else if (request_word(rdram, ctx, cont::request_operation) == cont::operation_probe) {
                QUARN_CALL(probe, pak_probe);
            } else if (request_word(rdram, ctx, cont::request_operation) == cont::operation_find) {
                pak_find_file(rdram, ctx);
            } else {
                QUARN_CALL(rumble_probe, func_80003330);
            }
            // The handler's v0 must be stored before the reply goes out, because the receiver may
            // read or reuse the record as soon as the message arrives.
            word(rdram, request(rdram, ctx) + cont::request_result) = low(ctx->r2);
            // With a zero reply queue the result is just left in the record.
            if (request_word(rdram, ctx, cont::request_reply) == 0)
                continue;
            // The message is the record's own address. The send waits while the reply queue is
            // full, and this thread serves no pads or other ports meanwhile.
            set_arguments(ctx, request_word(rdram, ctx, cont::request_reply), request(rdram, ctx), mesg_block);
            QUARN_BLOCK(reply, osSendMesg_dideve);
        }
    }
}

// Per retrace, while pad reading is on: the pad-read request goes to the
// controller thread, or is dropped when one is still waiting.
extern "C" void func_80000450(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80000450, 0x80000450) {
        // Only the value 1 turns polling on.
        if (word(rdram, controller_polling) != 1)
            return;
        // One fixed record serves every retrace. Rewriting it while an earlier post is still
        // queued changes nothing, as the code is the same.
        word(rdram, pad_read_request) = cont::code_read_pads;
        // The poll queue holds one message, so a second post fails at once instead of holding up
        // the caller.
        set_arguments(ctx, poll_queue, pad_read_request, mesg_noblock);
        QUARN_BLOCK(post, osSendMesg_dideve);
    }
}
