// The serial-interface access lock: a one-message queue whose message is
// taken to hold the lock and posted back to release it.
#include "pak_routines.hpp"

#include <boot/console_library_names.hpp>

#include <saves/resumable.hpp>

using namespace boot;

extern "C" void pfs__osSiCreateAccessQueue(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, si_access_queue_created) = 1;
    set_arguments(ctx, si_access_queue, si_access_message, 1);
    osCreateMesgQueue_dideve(rdram, ctx);
    set_arguments(ctx, si_access_queue, 0, mesg_noblock);
    osSendMesg_dideve(rdram, ctx);
}

// Takes the lock, creating the queue on first use; waits while another
// thread holds it.
extern "C" void pfs__osSiGetAccess(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(pfs__osSiGetAccess, 0x8001E524) {
        if (word(rdram, si_access_queue_created) == 0)
            pfs__osSiCreateAccessQueue(rdram, ctx);
        set_arguments(ctx, si_access_queue, 0, mesg_block);
        QUARN_BLOCK(receive, osRecvMesg_dideve);
    }
}

extern "C" void pfs__osSiRelAccess(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, si_access_queue, 0, mesg_noblock);
    osSendMesg_dideve(rdram, ctx);
}
