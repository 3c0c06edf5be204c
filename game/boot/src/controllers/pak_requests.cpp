// Controller Pak requests as game processes make them: the request goes to
// the controller thread in the shared record, with the frame loop frozen
// (dispatcher stopped) and the requesting process raised above every other
// one until the reply comes back.
#include "controller_layout.hpp"
#include "../boot_code.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// The frame of every request: where the extra output goes.
constexpr uint32_t frame_size = 0x20;
// Holds the address passed as `out`, or 0 when the request has no extra output; close_request
// reads it back after the blocking calls.
constexpr uint32_t frame_out = 0x18;

// The requester runs at 127 minus its port: port 0 gives 127 and port 3 gives 124, so requests on
// different ports get different priorities.
constexpr uint32_t top_priority = 127;
// Added to a process's own priority to get its thread priority: a process of priority 5 goes back
// to 25.
constexpr uint32_t process_priority_base = 20;
// Stands in for the file number when a find fails. 0 cannot do that, since directory numbering
// starts at 0.
constexpr uint32_t no_file = 0xFFFFFFFFu;

// The values open_request copies into the shared record. The defaults matter: a field left out by
// a caller is written as 0, so nothing of the previous request stays behind.
struct Request {
    uint32_t operation;
    uint32_t port;
    uint32_t descriptor = 0;
    uint32_t file = 0;
    // Source address for create and write; the destination of a read goes in read_buffer instead.
    uint32_t buffer = 0;
    uint32_t read_buffer = 0;
};

uint32_t record_word(uint8_t* rdram, uint32_t offset) { return word(rdram, pak_request + offset); }
// The port comes from the record because a0 is overwritten by the arguments of the first blocking
// call. The record must therefore keep this request until close_request is done.
uint32_t request_port(uint8_t* rdram) { return record_word(rdram, cont::request_port); }
// Gives the address of the thread record inside the current process, not a word read from it: only
// the process pointer is loaded, then the offset is added.
uint32_t process_thread(uint8_t* rdram) { return word(rdram, process_current) + process::thread; }

// Fills the shared record, holds the dispatcher and sets the arguments of
// the raise of the requesting process.
void open_request(uint8_t* rdram, dideve_context* ctx, const Request& request, uint32_t out = 0) {
    // The frame must be open before frame_out is stored, because frame words are addressed from
    // the stack pointer.
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_out) = out;
    word(rdram, pak_request + cont::request_code) = cont::code_pak;
    word(rdram, pak_request + cont::request_operation) = request.operation;
    // The reply queue is chosen by port and must be the same one set_wait_arguments listens on, or
    // the requester would wait without end.
    word(rdram, pak_request + cont::request_reply) = cont::reply_queue(request.port);
    word(rdram, pak_request + cont::request_port) = request.port;
    word(rdram, pak_request + cont::request_descriptor) = request.descriptor;
    word(rdram, pak_request + cont::request_file) = request.file;
    word(rdram, pak_request + cont::request_buffer) = request.buffer;
    word(rdram, pak_request + cont::request_read_buffer) = request.read_buffer;
    // The dispatcher stops before the requester is raised and stays stopped until the restart at
    // the end of the request.
    set_arguments(ctx, dispatcher_thread_record);
    quarn_osStopThread(rdram, ctx);
    // These stay in the argument registers for the raise that follows open_request, so nothing may
    // change a0 or a1 in between.
    set_arguments(ctx, process_thread(rdram), top_priority - request.port);
}

void set_send_arguments(uint8_t* rdram, dideve_context* ctx) {
    // The message is the address of the record, not a copy, so its words must stay unchanged while
    // the request is being handled. With mesg_block the sender waits if the queue is full.
    set_arguments(ctx, cont::request_queue(request_port(rdram)), pak_request, mesg_block);
}

void set_wait_arguments(uint8_t* rdram, dideve_context* ctx) {
    // The 0 means the received message itself is dropped: the reply only signals completion, and
    // the outcome is read from the record.
    set_arguments(ctx, cont::reply_queue(request_port(rdram)), 0, mesg_block);
}

void set_restore_arguments(uint8_t* rdram, dideve_context* ctx) {
    // The process is looked up again here, not remembered from the raise, so process_current must
    // still name the requester or another thread would get the new priority.
    const uint32_t running = word(rdram, process_current);
    set_arguments(ctx, process_thread(rdram), word(rdram, running + process::priority) + process_priority_base);
}

// Used after the priority is restored, so the dispatcher resumes with the requester back at its
// normal level.
void set_restart_arguments(dideve_context* ctx) { set_arguments(ctx, dispatcher_thread_record); }

// Selects what close_request stores through frame_out. With none that address is not touched,
// which is why an `out` of 0 is fine there.
enum class Output { none, directory, file_number };

// Writes the extra output and returns the record's result.
void close_request(uint8_t* rdram, dideve_context* ctx, Output output) {
    // open_request does not reset this word, so it belongs to the current request only once the
    // reply has arrived.
    const uint32_t result = record_word(rdram, cont::request_result);
    const uint32_t out = frame_word(rdram, ctx, frame_out);
    if (output == Output::directory)
        word(rdram, out) = result == 0 ? pak_directory : 0;
    else if (output == Output::file_number)
        word(rdram, out) = result == 0 ? record_word(rdram, cont::request_file) : no_file;
    set_result(ctx, result);
    close_frame(ctx, frame_size);
}

// These read the live registers, so they give the caller's arguments only until the first
// set_arguments. The requests use them just to build the call to open_request.
uint32_t a0(dideve_context* ctx) { return low(ctx->r4); }
uint32_t a1(dideve_context* ctx) { return low(ctx->r5); }
uint32_t a2(dideve_context* ctx) { return low(ctx->r6); }

} // namespace

// a0 port → its pak-usable byte.
extern "C" void func_80003224(uint8_t* rdram, dideve_context* ctx) {
    // Answers from the stored byte without a request, so it tells the last recorded state and does
    // not test the pak.
    set_result(ctx, byte(rdram, pak_usable + a0(ctx)));
}

// a0 port: rumble or pak probe.
extern "C" void func_80003234(uint8_t* rdram, dideve_context* ctx) {
    // The sequence shared by the requests: raise, send, wait, restore, restart. Each blocking call
    // takes its arguments from the helper just before it, so the pairs must stay together and in
    // this order.
    QUARN_RESUMABLE(func_80003234, 0x80003234) {
        open_request(rdram, ctx, {.operation = cont::operation_rumble_probe, .port = a0(ctx)});
        QUARN_BLOCK(raise, quarn_osSetThreadPri);
        set_send_arguments(rdram, ctx);
        QUARN_BLOCK(send, osSendMesg_dideve);
        set_wait_arguments(rdram, ctx);
        QUARN_BLOCK(wait, osRecvMesg_dideve);
        set_restore_arguments(rdram, ctx);
        QUARN_BLOCK(restore, quarn_osSetThreadPri);
        set_restart_arguments(ctx);
        QUARN_BLOCK(restart, quarn_osStartThread);
        // Must come after the wait, since both the result and the frame's output address are used
        // here, and it closes the frame opened by open_request.
        close_request(rdram, ctx, Output::none);
    }
}

// a0 port: initialise the pak.
extern "C" void func_80003394(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80003394, 0x80003394) {
        // Only the port carries information; the descriptor, file and buffer words go out as 0.
        open_request(rdram, ctx, {.operation = cont::operation_init, .port = a0(ctx)});
        QUARN_BLOCK(raise, quarn_osSetThreadPri);
        set_send_arguments(rdram, ctx);
        QUARN_BLOCK(send, osSendMesg_dideve);
        set_wait_arguments(rdram, ctx);
        QUARN_BLOCK(wait, osRecvMesg_dideve);
        set_restore_arguments(rdram, ctx);
        QUARN_BLOCK(restore, quarn_osSetThreadPri);
        set_restart_arguments(ctx);
        QUARN_BLOCK(restart, quarn_osStartThread);
        close_request(rdram, ctx, Output::none);
    }
}

// a0 port: probe the port.
extern "C" void func_80003490(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80003490, 0x80003490) {
        open_request(rdram, ctx, {.operation = cont::operation_probe, .port = a0(ctx)});
        QUARN_BLOCK(raise, quarn_osSetThreadPri);
        set_send_arguments(rdram, ctx);
        QUARN_BLOCK(send, osSendMesg_dideve);
        set_wait_arguments(rdram, ctx);
        QUARN_BLOCK(wait, osRecvMesg_dideve);
        set_restore_arguments(rdram, ctx);
        QUARN_BLOCK(restore, quarn_osSetThreadPri);
        set_restart_arguments(ctx);
        QUARN_BLOCK(restart, quarn_osStartThread);
        close_request(rdram, ctx, Output::none);
    }
}

// a0 port: repair the pak's identity.
extern "C" void func_8000358C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8000358C, 0x8000358C) {
        // func_800040DC leaves the pak-usable byte at 0 even when the repair succeeds, so an
        // initialisation has to follow before the pak counts as usable.
        open_request(rdram, ctx, {.operation = cont::operation_repair, .port = a0(ctx)});
        QUARN_BLOCK(raise, quarn_osSetThreadPri);
        set_send_arguments(rdram, ctx);
        QUARN_BLOCK(send, osSendMesg_dideve);
        set_wait_arguments(rdram, ctx);
        QUARN_BLOCK(wait, osRecvMesg_dideve);
        set_restore_arguments(rdram, ctx);
        QUARN_BLOCK(restore, quarn_osSetThreadPri);
        set_restart_arguments(ctx);
        QUARN_BLOCK(restart, quarn_osStartThread);
        close_request(rdram, ctx, Output::none);
    }
}

// a0 descriptor, a1 port, a2 source: create the file and write it.
extern "C" void func_80003688(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80003688, 0x80003688) {
        // The descriptor comes first and the port second, unlike the requests that take only a
        // port. pak_create_write transfers the padded size, so the source must be readable up to
        // the end of its last whole page.
        open_request(rdram, ctx,
                     {.operation = cont::operation_create, .port = a1(ctx), .descriptor = a0(ctx), .buffer = a2(ctx)});
        QUARN_BLOCK(raise, quarn_osSetThreadPri);
        set_send_arguments(rdram, ctx);
        QUARN_BLOCK(send, osSendMesg_dideve);
        set_wait_arguments(rdram, ctx);
        QUARN_BLOCK(wait, osRecvMesg_dideve);
        set_restore_arguments(rdram, ctx);
        QUARN_BLOCK(restore, quarn_osSetThreadPri);
        set_restart_arguments(ctx);
        QUARN_BLOCK(restart, quarn_osStartThread);
        close_request(rdram, ctx, Output::none);
    }
}

// a0 port, a1 file number: delete the file.
extern "C" void func_80003794(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80003794, 0x80003794) {
        // The number is a directory position, as found by func_80003BE0 or listed in the snapshot.
        // pak_delete_file turns it into a name through the file's state before deleting.
        open_request(rdram, ctx, {.operation = cont::operation_delete, .port = a0(ctx), .file = a1(ctx)});
        QUARN_BLOCK(raise, quarn_osSetThreadPri);
        set_send_arguments(rdram, ctx);
        QUARN_BLOCK(send, osSendMesg_dideve);
        set_wait_arguments(rdram, ctx);
        QUARN_BLOCK(wait, osRecvMesg_dideve);
        set_restore_arguments(rdram, ctx);
        QUARN_BLOCK(restore, quarn_osSetThreadPri);
        set_restart_arguments(ctx);
        QUARN_BLOCK(restart, quarn_osStartThread);
        close_request(rdram, ctx, Output::none);
    }
}

// a0 descriptor, a1 port, a2 source: write the existing file.
extern "C" void func_80003894(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80003894, 0x80003894) {
        // The file must already exist, because pak_read_write_a looks it up and returns the find
        // error otherwise. The source is read in whole pages here too.
        open_request(rdram, ctx,
                     {.operation = cont::operation_write, .port = a1(ctx), .descriptor = a0(ctx), .buffer = a2(ctx)});
        QUARN_BLOCK(raise, quarn_osSetThreadPri);
        set_send_arguments(rdram, ctx);
        QUARN_BLOCK(send, osSendMesg_dideve);
        set_wait_arguments(rdram, ctx);
        QUARN_BLOCK(wait, osRecvMesg_dideve);
        set_restore_arguments(rdram, ctx);
        QUARN_BLOCK(restore, quarn_osSetThreadPri);
        set_restart_arguments(ctx);
        QUARN_BLOCK(restart, quarn_osStartThread);
        close_request(rdram, ctx, Output::none);
    }
}

// a0 descriptor, a1 port, a2 destination: read the file; the buffer word
// of the record is cleared.
extern "C" void func_800039A0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800039A0, 0x800039A0) {
        // The destination needs room only for the descriptor's size, since pak_read_write_b takes
        // the whole pages into its own buffer and copies just that many bytes.
        open_request(
            rdram, ctx,
            {.operation = cont::operation_read, .port = a1(ctx), .descriptor = a0(ctx), .read_buffer = a2(ctx)});
        QUARN_BLOCK(raise, quarn_osSetThreadPri);
        set_send_arguments(rdram, ctx);
        QUARN_BLOCK(send, osSendMesg_dideve);
        set_wait_arguments(rdram, ctx);
        QUARN_BLOCK(wait, osRecvMesg_dideve);
        set_restore_arguments(rdram, ctx);
        QUARN_BLOCK(restore, quarn_osSetThreadPri);
        set_restart_arguments(ctx);
        QUARN_BLOCK(restart, quarn_osStartThread);
        close_request(rdram, ctx, Output::none);
    }
}

// a0 port, a1 out: the directory snapshot's address on success, else 0.
extern "C" void func_80003AB4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80003AB4, 0x80003AB4) {
        // The output address travels in the frame, not in the record, so the handler does not see
        // it.
        open_request(rdram, ctx, {.operation = cont::operation_scan, .port = a0(ctx)}, a1(ctx));
        QUARN_BLOCK(raise, quarn_osSetThreadPri);
        set_send_arguments(rdram, ctx);
        QUARN_BLOCK(send, osSendMesg_dideve);
        set_wait_arguments(rdram, ctx);
        QUARN_BLOCK(wait, osRecvMesg_dideve);
        set_restore_arguments(rdram, ctx);
        QUARN_BLOCK(restore, quarn_osSetThreadPri);
        set_restart_arguments(ctx);
        QUARN_BLOCK(restart, quarn_osStartThread);
        // The caller gets the address of the snapshot itself, so the next scan clears and rebuilds
        // what it points to. In func_80003D80 an empty pak can still succeed, but a failed
        // free-space query makes the result nonzero even after entries were filled.
        close_request(rdram, ctx, Output::directory);
    }
}

// a0 descriptor, a1 port, a2 out: the file number on success, else -1.
extern "C" void func_80003BE0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80003BE0, 0x80003BE0) {
        // The out address is kept in the frame, while the descriptor goes to the handler in the
        // record.
        open_request(rdram, ctx, {.operation = cont::operation_find, .port = a1(ctx), .descriptor = a0(ctx)}, a2(ctx));
        QUARN_BLOCK(raise, quarn_osSetThreadPri);
        set_send_arguments(rdram, ctx);
        QUARN_BLOCK(send, osSendMesg_dideve);
        set_wait_arguments(rdram, ctx);
        QUARN_BLOCK(wait, osRecvMesg_dideve);
        set_restore_arguments(rdram, ctx);
        QUARN_BLOCK(restore, quarn_osSetThreadPri);
        set_restart_arguments(ctx);
        QUARN_BLOCK(restart, quarn_osStartThread);
        close_request(rdram, ctx, Output::file_number);
    }
}
