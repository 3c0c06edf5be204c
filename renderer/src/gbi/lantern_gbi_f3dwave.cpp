/*
 * Adapts the F3D table to a microcode whose vertex indices are scaled by 5. setup runs the F3D
 * setup first, then moves the two half commands and replaces the vertex and triangle commands,
 * whose handlers divide the indices back before calling the RSP.
 */
#include "lantern/gbi/lantern_gbi_families.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

namespace {

// This microcode stores vertex indices multiplied by 5.
uint32_t vertexIndex(uint32_t stored) { return (stored / 5) & 0xFF; }

void triangleOf(State* state, uint32_t word) {
    state->rsp->drawIndexedTri(vertexIndex((word >> 16) & 0xFF), vertexIndex((word >> 8) & 0xFF),
                               vertexIndex(word & 0xFF));
}

} // namespace

void GBI_F3DWAVE::setup(GBI* gbi) {
    GBI_F3D::setup(gbi);
    GBIFunction* f = gbi->functions;
    // Clears whatever the F3D setup left here; the half commands are at 0xB3 and 0xB2 in this
    // table.
    f[0xB4] = nullptr;
    f[0xB3] = &GBI_F3D::rdpHalf1;
    f[0xB2] = &GBI_F3D::rdpHalf2;
    f[0x04] = &vertex;
    f[0xBF] = &tri1;
    f[0xB1] = &tri2;
    f[0xB5] = &quad;
}

void GBI_F3DWAVE::vertex(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    // Only the start index is scaled, not the count: a stored 15 starts at slot 3.
    state->rsp->setVertex(c.w1, c.p0(9, 7), c.p0(16, 8) / 5);
}

void GBI_F3DWAVE::tri1(State* state, DisplayList** dl) { triangleOf(state, (*dl)->w1); }

void GBI_F3DWAVE::tri2(State* state, DisplayList** dl) {
    triangleOf(state, (*dl)->w0);
    triangleOf(state, (*dl)->w1);
}

void GBI_F3DWAVE::quad(State* state, DisplayList** dl) {
    const uint32_t w1 = (*dl)->w1;
    const uint32_t a = vertexIndex(w1 >> 24);
    const uint32_t b = vertexIndex((w1 >> 16) & 0xFF);
    const uint32_t c = vertexIndex((w1 >> 8) & 0xFF);
    const uint32_t d = vertexIndex(w1 & 0xFF);
    state->rsp->drawIndexedTri(a, b, c);
    state->rsp->drawIndexedTri(a, c, d);
}

} // namespace Lantern
