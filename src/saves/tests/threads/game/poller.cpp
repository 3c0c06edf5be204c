#include "threads_game.hpp"

#include <resumable/resumable.hpp>

#include <divederirid/message_queues.hpp>

using dideve::sign_extend;
using dideve::memory::word;
using namespace threads_game;

// Polls its queue at two points of its loop without ever blocking, as the
// game's controller thread polls with a yield in between.
extern "C" void func_800004E0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800004E0, 0x800004E0) {
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x20);
        for (;;) {
            ctx->r4 = sign_extend(word(rdram, poller_queue));
            ctx->r5 = 0;
            ctx->r6 = OS_MESG_NOBLOCK;
            QUARN_BLOCK(poll, osRecvMesg_dideve);
            ctx->r4 = sign_extend(word(rdram, poller_queue));
            ctx->r5 = 0;
            ctx->r6 = OS_MESG_NOBLOCK;
            QUARN_BLOCK(yield, osRecvMesg_dideve);
        }
    }
}
