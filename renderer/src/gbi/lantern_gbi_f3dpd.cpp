/*
 * Extends the F3D table with its own vertex and vertex colour commands and the packed triangle
 * command of GBI_F3DGOLDEN.
 */
#include "lantern/gbi/lantern_gbi_families.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

void GBI_F3DPD::setup(GBI* gbi) {
    GBI_F3D::setup(gbi);
    gbi->functions[0x04] = &vertex;
    gbi->functions[0x07] = &vertexColor;
    gbi->functions[0xB1] = &GBI_F3DGOLDEN::triX;
}

void GBI_F3DPD::vertex(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    // The count is stored less one: 0 to 15 means 1 to 16 vertices.
    state->rsp->setVertexPD(c.w1, c.p0(20, 4) + 1, c.p0(16, 4));
}

void GBI_F3DPD::vertexColor(State* state, DisplayList** dl) { state->rsp->setVertexColorPD((*dl)->w1); }

} // namespace Lantern
