#include "lantern/gbi/lantern_gbi_families.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

void GBI_F3DGOLDEN::setup(GBI* gbi) {
    GBI_F3D::setup(gbi);
    gbi->functions[0xB1] = &triX;
    gbi->functions[0xBD] = &GBI_F3D::moveWord;
}

void GBI_F3DGOLDEN::triX(State* state, DisplayList** dl) {
    // Each byte of w1, from the lowest up to the highest non-zero one, gives
    // two indices (low and high nibble); the matching nibble of w0 gives the
    // third.
    uint32_t a = (*dl)->w1;
    uint32_t b = (*dl)->w0;
    if (a == 0) {
        return;
    }
    while (true) {
        state->rsp->drawIndexedTri(a & 0xF, (a >> 4) & 0xF, b & 0xF);
        if (a <= 0xFF) {
            return;
        }
        a >>= 8;
        b >>= 4;
    }
}

} // namespace Lantern
