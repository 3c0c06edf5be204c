#include "threads_game.hpp"

using dideve::sign_extend;
using dideve::memory::word;
using namespace threads_game;

// The dispatcher is never re-created by a restore, so it records no calls;
// it still keeps its loop index in its frame, which a restore puts back.
extern "C" void func_80000400(uint8_t* rdram, dideve_context* ctx) {
    ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x18);
    for (;;) {
        test_frame_tick(rdram, ctx);
        word(rdram, frame) += 1;
        for (word(rdram, ctx->r29 + 0x10) = 0; word(rdram, ctx->r29 + 0x10) < word(rdram, process_count);
             word(rdram, ctx->r29 + 0x10) += 1) {
            const uint32_t process = word(rdram, process_list + 4 * word(rdram, ctx->r29 + 0x10));
            ctx->r4 = sign_extend(process + process_thread);
            test_start_thread(rdram, ctx);
        }
    }
}
