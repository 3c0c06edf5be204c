#include "threads_game.hpp"

#include <saves/savestate.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

using dideve::sign_extend;
using dideve::memory::word;
using namespace threads_game;

namespace {

// The process created mid-game goes to the end of the list; its thread runs
// from the next pass on.
void spawn_process(uint8_t* rdram) {
    const uint32_t record = word(rdram, spawn_record);
    uint32_t* link = &word(rdram, process_list);
    while (*link != 0)
        link = &word(rdram, *link + process_next);
    *link = record;
    osCreateThread(rdram, static_cast<int32_t>(record + process_thread), spawned_thread_id,
                   static_cast<int32_t>(word(rdram, record + process_entry)),
                   static_cast<int32_t>(word(rdram, record + process_arg)),
                   static_cast<int32_t>(word(rdram, spawn_stack)), process_priority);
}

} // namespace

// The dispatcher is never re-created by a restore, so it records no calls;
// the process it is waking is kept in its frame, which a restore puts back.
extern "C" void func_80000400(uint8_t* rdram, dideve_context* ctx) {
    ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x18);
    for (;;) {
        test_pass(rdram, ctx);
        quarn_savestate_tick(rdram, ctx);
        word(rdram, frame) += 1;
        osSendMesg(rdram, static_cast<int32_t>(word(rdram, receiver_queue)), word(rdram, frame), OS_MESG_BLOCK);
        for (word(rdram, ctx->r29 + 0x10) = word(rdram, process_list); word(rdram, ctx->r29 + 0x10) != 0;
             word(rdram, ctx->r29 + 0x10) = word(rdram, word(rdram, ctx->r29 + 0x10) + process_next)) {
            const uint32_t process = word(rdram, ctx->r29 + 0x10);
            if (word(rdram, process + process_countdown) != 0) {
                word(rdram, process + process_countdown) -= 1;
                continue;
            }
            word(rdram, process + process_countdown) = word(rdram, process + process_sleep_frames);
            ctx->r4 = sign_extend(process + process_thread);
            test_start_thread(rdram, ctx);
        }
        if (word(rdram, frame) == word(rdram, spawn_frame))
            spawn_process(rdram);
    }
}
