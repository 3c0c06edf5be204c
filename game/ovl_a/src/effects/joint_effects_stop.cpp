// Stops the billboard effects at the players' joints: every effect process
// ends, their draw nodes go and both counters start again from 0.
#include "../ovl_a_code.hpp"

#include <ovl_a/effect_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

extern "C" void ovl_a_func_80332B4C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80332B4C, 0x80332B4C) {
        set_arguments(ctx, effect_node_class, 0xFFFFFFFF);
        QUARN_CALL(nodes_off, func_8027B0DC);
        set_arguments(ctx, joint_effect_id, 0xFFFFFFFF);
        QUARN_CALL(processes_end, func_80275058);
        word(rdram, dust_effect_count) = 0;
        word(rdram, rise_effect_count) = 0;
    }
}
