// Two recorded calls with a value carried across them in the frame. Built
// with QUARN_TEST_KEEP_HOST_LOCAL the value is a host local instead, which
// a resume would lose: the compiler must refuse that build.
#include "test_game.hpp"

#include <resumable/resumable.hpp>

using dideve::sign_extend;
using dideve::memory::word;
using namespace test_game;

extern "C" void func_80100600(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80100600, 0x80100600) {
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x20);
        word(rdram, ctx->r29 + 0x18) = static_cast<uint32_t>(ctx->r4);
#ifdef QUARN_TEST_KEEP_HOST_LOCAL
        const uint32_t record = static_cast<uint32_t>(ctx->r4);
#endif
        QUARN_CALL(first, func_80100100);
        ctx->r4 = sign_extend(word(rdram, ctx->r29 + 0x18));
        QUARN_CALL(second, func_80100100);
#ifdef QUARN_TEST_KEEP_HOST_LOCAL
        word(rdram, record + tally_sum) = 1;
#endif
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x20);
    }
}
