/*
 * Takes the F3DEX2 table and then puts branchW in slot 0x04; its target comes from rdpHalf1, set
 * by an earlier half command.
 */
#include "lantern/gbi/lantern_gbi_families.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

void GBI_F3DZEX2::setup(GBI* gbi) {
    GBI_F3DEX2::setup(gbi);
    gbi->functions[0x04] = &branchW;
}

void GBI_F3DZEX2::branchW(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    state->rsp->branchW(state->rdpHalf1, uint16_t(c.p0(1, 7)), c.w1, dl);
}

} // namespace Lantern
