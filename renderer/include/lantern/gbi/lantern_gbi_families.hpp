// The command-table setups of the microcode families. Each fills a GBI
// record that already holds the RDP commands.
#pragma once

#include "lantern/gbi/lantern_gbi.hpp"

namespace Lantern {

struct GBI_F3D {
    static void setup(GBI* gbi);
};

struct GBI_F3DGOLDEN {
    static void setup(GBI* gbi);
};

struct GBI_F3DPD {
    static void setup(GBI* gbi);
};

struct GBI_F3DWAVE {
    static void setup(GBI* gbi);
};

struct GBI_F3DEX {
    static void setup(GBI* gbi);
};

struct GBI_F3DEX2 {
    static void setup(GBI* gbi);
};

struct GBI_F3DZEX2 {
    static void setup(GBI* gbi);
};

struct GBI_S2DEX {
    static void setup(GBI* gbi);
};

struct GBI_S2DEX2 {
    static void setup(GBI* gbi);
};

struct GBI_L3DEX2 {
    static void setup(GBI* gbi);
};

// The renderer's extended command set, reached through the opcode the game
// reserves for it.
struct GBI_EXTENDED {
    static void initialize();
    static void extendedOp(State* state, DisplayList** dl);
};

} // namespace Lantern
