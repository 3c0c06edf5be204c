// Stands in for the 3D and 2D microcode decoders and the extended command
// set until they land: a detected microcode runs with the RDP commands
// alone, and an extended command does nothing.
#include "lantern/gbi/lantern_gbi_families.hpp"

namespace Lantern {

void GBI_F3D::setup(GBI*) {}
void GBI_F3DGOLDEN::setup(GBI*) {}
void GBI_F3DPD::setup(GBI*) {}
void GBI_F3DWAVE::setup(GBI*) {}
void GBI_F3DEX::setup(GBI*) {}
void GBI_F3DEX2::setup(GBI*) {}
void GBI_F3DZEX2::setup(GBI*) {}
void GBI_S2DEX::setup(GBI*) {}
void GBI_S2DEX2::setup(GBI*) {}
void GBI_L3DEX2::setup(GBI*) {}

void GBI_EXTENDED::initialize() {}
void GBI_EXTENDED::extendedOp(State*, DisplayList**) {}

} // namespace Lantern
