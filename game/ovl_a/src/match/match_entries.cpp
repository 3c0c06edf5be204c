// The two small entries beside the match's entry that the game reaches
// through function pointers in console RAM: a match started again after the
// overlay's reset, and the end of a waiting process the match asks for.
#include "../ovl_a_code.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

extern "C" void ovl_a_func_802FEE60(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FEE60, 0x802FEE60) {
        if (word(rdram, match_exit_pending) == 0)
            return;
        word(rdram, match_exit_pending) = 0;
        func_80004900(rdram, ctx);
        QUARN_CALL(end, func_80273D04);
    }
}

extern "C" void ovl_a_func_802FEEA0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FEEA0, 0x802FEEA0) {
        QUARN_CALL(reset, func_80248F58);
        QUARN_CALL(start, func_8024922C);
    }
}
