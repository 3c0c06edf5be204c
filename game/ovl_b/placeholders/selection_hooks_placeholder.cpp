// Inert stand-ins for the product's hooks of team select until the opponent
// chooser, the crew page and the uniform picker land: no human picks the
// CPU's team and nothing holds the screen. The team order and the clash
// test are the content library's.
#include <ovl_b/selection_hooks.hpp>
#include <ovl_b/selection_names.hpp>

extern "C" {
void quarn_opp_reset(uint8_t* rdram) {
    // The game relies on both sides starting without a team.
    dideve::memory::word(rdram, main_segment::team_a) = 0xFFFFFFFF;
    dideve::memory::word(rdram, main_segment::team_b) = 0xFFFFFFFF;
}
int32_t quarn_opp_hold(uint8_t*) { return 0; }
void quarn_opp_restore(uint8_t*) {}
int32_t quarn_opp_panel_off(uint32_t) { return 0; }
int32_t quarn_opp_wake(uint8_t*, uint32_t) { return 0; }
void quarn_opp_setup(uint8_t*, uint32_t, uint64_t*, uint64_t*) {}
void quarn_opp_input(dideve_context*) {}
void quarn_opp_uniform(uint8_t*, dideve_context*) {}
void quarn_opp_label_off(uint8_t*, dideve_context*) {}
int32_t quarn_crew_wait(uint8_t*) { return 0; }
void quarn_uniform_reset(uint32_t) {}
void quarn_uniform_picker(uint8_t*, dideve_context*) {}
}
