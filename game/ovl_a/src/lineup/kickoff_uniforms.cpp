// The uniforms at a kickoff: the away team wears its alternate uniform when
// the option is on; the product's uniform sets take the final choice first,
// then the game sets both teams' uniforms up.
#include "../ovl_a_code.hpp"

#include <ovl_a/match_hooks.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t frame_size = outgoing_area;

} // namespace

// No arguments, no result.
extern "C" void ovl_a_func_80302ED4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80302ED4, 0x80302ED4) {
        open_frame(ctx, frame_size);
        {
            const bool alternate = byte(rdram, alt_uniform_option) != 0;
            const bool home_is_side_1 = word(rdram, home_side) != 0;
            const uint32_t side_0_alternate = alternate && home_is_side_1 ? 1 : 0;
            const uint32_t side_1_alternate = alternate && !home_is_side_1 ? 1 : 0;
            set_arguments(ctx, word(rdram, team_id), side_0_alternate, word(rdram, team_id + 4), side_1_alternate);
            quarn_uniform_kickoff(ctx);
        }
        QUARN_CALL(uniforms, func_80256850);
        close_frame(ctx, frame_size);
    }
}
