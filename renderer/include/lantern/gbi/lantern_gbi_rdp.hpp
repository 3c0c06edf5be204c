// The display processor's commands, as a microcode passes them through a
// display list (opcode 0xC0 | id) and as raw command lists (opcode id).
#pragma once

#include "lantern/gbi/lantern_gbi.hpp"
#include "lantern/interpreter/lantern_display_list.hpp"

#include <vector>

namespace Lantern {

class State;

struct GBI_RDP {
    // hle: install the handlers in the display-list slots 0xC0 | id, else in
    // the raw-list slots id (with the triangle commands).
    static void setup(GBI* gbi, bool hle);

    // Decodes the triangle command at command, of at most maxCommands words,
    // and draws it; returns the pointer after it, or command when nothing
    // was decoded.
    static DisplayList* decodeTriangles(State* state, DisplayList* command, unsigned long maxCommands);
    static void getTrianglePointers(DisplayList* command, unsigned long maxCommands, DisplayList*& next,
                                    std::vector<DisplayList*>& triangles, bool& incomplete);

    static void noOp(State* state, DisplayList** dl);
    static void texrect(State* state, DisplayList** dl);
    static void texrectFlip(State* state, DisplayList** dl);
    static void texrectLLE(State* state, DisplayList** dl);
    static void texrectFlipLLE(State* state, DisplayList** dl);
    static void loadSync(State* state, DisplayList** dl);
    static void pipeSync(State* state, DisplayList** dl);
    static void tileSync(State* state, DisplayList** dl);
    static void fullSync(State* state, DisplayList** dl);
    static void setKeyGB(State* state, DisplayList** dl);
    static void setKeyR(State* state, DisplayList** dl);
    static void setConvert(State* state, DisplayList** dl);
    static void setScissor(State* state, DisplayList** dl);
    static void setPrimDepth(State* state, DisplayList** dl);
    static void setOtherMode(State* state, DisplayList** dl);
    static void loadTLUT(State* state, DisplayList** dl);
    static void setTileSize(State* state, DisplayList** dl);
    static void loadBlock(State* state, DisplayList** dl);
    static void loadTile(State* state, DisplayList** dl);
    static void setTile(State* state, DisplayList** dl);
    static void fillRect(State* state, DisplayList** dl);
    static void setFillColor(State* state, DisplayList** dl);
    static void setFogColor(State* state, DisplayList** dl);
    static void setBlendColor(State* state, DisplayList** dl);
    static void setPrimColor(State* state, DisplayList** dl);
    static void setEnvColor(State* state, DisplayList** dl);
    static void setCombine(State* state, DisplayList** dl);
    static void setTextureImage(State* state, DisplayList** dl);
    static void setDepthImage(State* state, DisplayList** dl);
    static void setColorImage(State* state, DisplayList** dl);
    static void tri(State* state, DisplayList** dl);
};

} // namespace Lantern
