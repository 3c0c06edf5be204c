/*
 * Takes the F3DEX2 table with its own line handler, which draws nothing.
 */
#include "lantern/gbi/lantern_gbi_families.hpp"

namespace Lantern {

void GBI_L3DEX2::setup(GBI* gbi) {
    GBI_F3DEX2::setup(gbi);
    gbi->functions[0x08] = &line3D;
}

void GBI_L3DEX2::line3D(State*, DisplayList**) {}

} // namespace Lantern
