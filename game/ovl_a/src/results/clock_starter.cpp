// The clock panel's deferred start: the play's result hands it over to a
// process of its own, which starts the panel unless the game is in one of
// the phases that show none.
#include "../ovl_a_code.hpp"

#include <ovl_a/result_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t no_panel_phases[] = {8, 9};

bool panel_shown(uint8_t* rdram) {
    const uint32_t phase = word(rdram, game_phase);
    return phase != no_panel_phases[0] && phase != no_panel_phases[1];
}

} // namespace

extern "C" void ovl_a_func_8030DFCC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030DFCC, 0x8030DFCC) {
        if (!panel_shown(rdram))
            return;
        open_frame(ctx, outgoing_area);
        set_process_arguments(rdram, ctx, result_name::clock_panel, clock_starter_id, clock_panel_entry, {0, 0, 0, 0});
        QUARN_CALL(panel, func_802740D4);
        close_frame(ctx, outgoing_area);
    }
}
