/*
 * Adapts the F3D command table to F3DEX. setup lets the F3D family fill the table first and then
 * replaces eight entries, so commands not named here keep their F3D handlers. Apart from cullDl,
 * which does nothing, the handlers unpack bit fields from the current command and pass them to the
 * RSP or, for a microcode load, to the interpreter. branchZ and loadUCode also read rdpHalf1, so a
 * half command has to come before them.
 */
#include "lantern/gbi/lantern_gbi_families.hpp"
#include "lantern/interpreter/lantern_interpreter.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

namespace {

const DisplayList& command(DisplayList** dl) { return **dl; }

// F3DEX vertex indices are stored doubled; the 7-bit fields from bit 1 take
// them back.
void triangleOf(State* state, uint32_t word) {
    state->rsp->drawIndexedTri((word >> 17) & 0x7F, (word >> 9) & 0x7F, (word >> 1) & 0x7F);
}

} // namespace

void GBI_F3DEX::setup(GBI* gbi) {
    GBI_F3D::setup(gbi);
    GBIFunction* f = gbi->functions;
    f[0x04] = &vertex;
    f[0xAF] = &loadUCode;
    f[0xB0] = &branchZ;
    f[0xB1] = &tri2;
    f[0xB2] = &modifyVertex;
    f[0xB5] = &quad;
    f[0xBE] = &cullDl;
    f[0xBF] = &tri1;
    gbi->resetFromTask = &GBI_F3D::reset;
    gbi->resetFromLoad = &GBI_F3D::reset;
}

void GBI_F3DEX::vertex(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    state->rsp->setVertex(c.w1, c.p0(10, 6), c.p0(17, 7));
}

void GBI_F3DEX::loadUCode(State* state, DisplayList** dl) {
    // The text address comes with the command, the data address with the
    // half command before it.
    state->ext.interpreter->loadUCodeGBI(command(dl).w1, state->rdpHalf1, false);
}

void GBI_F3DEX::branchZ(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    // The vertex index is stored doubled, so reading from bit 1 halves it. dl goes along so that a
    // taken branch can move the walk.
    state->rsp->branchZ(state->rdpHalf1, uint16_t(c.p0(1, 11)), c.w1, dl);
}

void GBI_F3DEX::tri1(State* state, DisplayList** dl) { triangleOf(state, command(dl).w1); }

void GBI_F3DEX::tri2(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    triangleOf(state, c.w0);
    triangleOf(state, c.w1);
}

void GBI_F3DEX::quad(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    const uint32_t a = c.p1(25, 7);
    const uint32_t b = c.p1(17, 7);
    const uint32_t cc = c.p1(9, 7);
    const uint32_t d = c.p1(1, 7);
    // The quad is split along the diagonal a-c, and both halves keep the same winding.
    state->rsp->drawIndexedTri(a, b, cc);
    state->rsp->drawIndexedTri(a, cc, d);
}

void GBI_F3DEX::modifyVertex(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    state->rsp->modifyVertex(uint16_t(c.p0(1, 15)), uint16_t(c.p0(16, 8)), c.w1);
}

void GBI_F3DEX::cullDl(State*, DisplayList**) {}

} // namespace Lantern
