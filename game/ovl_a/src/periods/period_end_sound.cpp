// The sound of a period's close: the period's commentary and crowd banks
// give way to the bank of the break.
#include "../ovl_a_code.hpp"

#include <ovl_a/period_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t hush_code = 0x23;

} // namespace

extern "C" void ovl_a_func_8030330C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030330C, 0x8030330C) {
        set_arguments(ctx, 0, 0, 0);
        func_80004900(rdram, ctx);
        set_arguments(ctx, crowd_bank);
        QUARN_CALL(crowd_off, func_8027BCF4);
        set_arguments(ctx, commentary_bank);
        QUARN_CALL(commentary_off, func_8027BCF4);
        call_with(rdram, ctx, func_80026F30, period_sound_bank,
                  word(rdram, closing_bank_names + 4 * word(rdram, period_index)));
        set_arguments(ctx, period_sound_bank);
        QUARN_CALL(break_on, func_8027BF50);
        call_with(rdram, ctx, func_8027C4AC, hush_code);
        set_arguments(ctx, 0, 0, 0);
        func_80004900(rdram, ctx);
    }
}
