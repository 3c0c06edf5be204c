// The serial-interface access lock: a one-message queue whose message is
// taken to hold the lock and posted back to release it. Posting wakes a
// thread waiting for the lock, which runs at once when it outranks the
// poster, so every post is a recorded call.
#include "pak_routines.hpp"

#include <boot/console_library_names.hpp>

#include <resumable/resumable.hpp>

using namespace boot;

extern "C" void pfs__osSiCreateAccessQueue(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(pfs__osSiCreateAccessQueue, 0x8001E4D0) {
        word(rdram, si_access_queue_created) = 1;
        set_arguments(ctx, si_access_queue, si_access_message, 1);
        osCreateMesgQueue_dideve(rdram, ctx);
        set_arguments(ctx, si_access_queue, 0, mesg_noblock);
        QUARN_BLOCK(post, osSendMesg_dideve);
    }
}

// Takes the lock, creating the queue on first use; waits while another
// thread holds it.
extern "C" void pfs__osSiGetAccess(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(pfs__osSiGetAccess, 0x8001E524) {
        if (word(rdram, si_access_queue_created) == 0) {
            QUARN_CALL(create_queue, pfs__osSiCreateAccessQueue);
        }
        set_arguments(ctx, si_access_queue, 0, mesg_block);
        QUARN_BLOCK(receive, osRecvMesg_dideve);
    }
}

extern "C" void pfs__osSiRelAccess(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(pfs__osSiRelAccess, 0x8001E590) {
        set_arguments(ctx, si_access_queue, 0, mesg_noblock);
        QUARN_BLOCK(post, osSendMesg_dideve);
    }
}
