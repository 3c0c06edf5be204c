// The command tables of the 3D microcode families. Each setup fills a GBI
// record that already holds the RDP commands; the handlers only extract bit
// fields and forward them to the RSP, RDP and renderer state.
#pragma once

#include "lantern/gbi/lantern_gbi.hpp"
#include "lantern/interpreter/lantern_display_list.hpp"

namespace Lantern {

// Declares the per-family handlers that fill a microcode's command table. Handlers share one
// signature, so a setup can put any of them in any opcode slot, and the compiler won't notice a
// handler from the wrong family. The structs hold no data and are unrelated by inheritance: what
// lasts between commands has to live outside them, for example in the State passed in. The
// DisplayList** lets a handler move the caller's read position as well as read the command there.
class State;

struct GBI_F3D {
    static void setup(GBI* gbi);
    // Takes the State and not the table, so filling the table and resetting the renderer's state
    // are separate steps.
    static void reset(State* state);
    // The F3D values of the microcode constants.
    static void setConstants(GBI* gbi);

    static void matrix(State* state, DisplayList** dl);
    static void popMatrix(State* state, DisplayList** dl);
    static void moveMem(State* state, DisplayList** dl);
    static void runDl(State* state, DisplayList** dl);
    static void endDl(State* state, DisplayList** dl);
    static void setGeometryMode(State* state, DisplayList** dl);
    static void clearGeometryMode(State* state, DisplayList** dl);
    static void setOtherModeH(State* state, DisplayList** dl);
    static void setOtherModeL(State* state, DisplayList** dl);
    static void texture(State* state, DisplayList** dl);
    static void rdpHalf1(State* state, DisplayList** dl);
    static void rdpHalf2(State* state, DisplayList** dl);
    static void setColorImage(State* state, DisplayList** dl);
    static void setTextureImage(State* state, DisplayList** dl);
    static void setDepthImage(State* state, DisplayList** dl);
    static void moveWord(State* state, DisplayList** dl);
    static void tri1(State* state, DisplayList** dl);
    static void quad(State* state, DisplayList** dl);
    static void vertex(State* state, DisplayList** dl);
    static void sprite2DBase(State* state, DisplayList** dl);
    static void cullDl(State* state, DisplayList** dl);
};

// vertex, tri1, quad and cullDl share their names with the F3D handlers but are separate
// functions. An unqualified name inside this struct means this family's version; the F3D one needs
// the GBI_F3D:: prefix.
struct GBI_F3DEX {
    static void setup(GBI* gbi);

    static void vertex(State* state, DisplayList** dl);
    static void loadUCode(State* state, DisplayList** dl);
    static void branchZ(State* state, DisplayList** dl);
    static void tri1(State* state, DisplayList** dl);
    static void tri2(State* state, DisplayList** dl);
    static void quad(State* state, DisplayList** dl);
    static void modifyVertex(State* state, DisplayList** dl);
    static void cullDl(State* state, DisplayList** dl);
};

// Unlike F3DEX, this family has its own reset and setConstants, so a change to the F3D versions
// doesn't carry over by itself.
struct GBI_F3DEX2 {
    static void setup(GBI* gbi);
    static void reset(State* state);
    // The F3DEX2 values of the microcode constants.
    static void setConstants(GBI* gbi);

    static void vertex(State* state, DisplayList** dl);
    static void tri1(State* state, DisplayList** dl);
    static void tri2(State* state, DisplayList** dl);
    static void quad(State* state, DisplayList** dl);
    static void line3D(State* state, DisplayList** dl);
    static void special1(State* state, DisplayList** dl);
    static void dmaIO(State* state, DisplayList** dl);
    static void texture(State* state, DisplayList** dl);
    static void popMatrix(State* state, DisplayList** dl);
    // One handler stands where F3D has a set and a clear handler, so a single command can change
    // geometry bits both ways.
    static void geometryMode(State* state, DisplayList** dl);
    static void matrix(State* state, DisplayList** dl);
    static void moveWord(State* state, DisplayList** dl);
    static void moveMem(State* state, DisplayList** dl);
    static void setOtherModeL(State* state, DisplayList** dl);
    static void setOtherModeH(State* state, DisplayList** dl);
    // Handles both halves of the other mode in one command, beside the handlers for the low and
    // high halves.
    static void setOtherMode(State* state, DisplayList** dl);
};

struct GBI_F3DGOLDEN {
    static void setup(GBI* gbi);
    // Up to four triangles in one command.
    static void triX(State* state, DisplayList** dl);
};

struct GBI_F3DPD {
    static void setup(GBI* gbi);
    static void vertex(State* state, DisplayList** dl);
    static void vertexColor(State* state, DisplayList** dl);
};

// Redeclares just the vertex load and the commands that draw from loaded vertices. These must
// agree on how a vertex index is encoded, so change them together.
struct GBI_F3DWAVE {
    static void setup(GBI* gbi);
    static void vertex(State* state, DisplayList** dl);
    static void tri1(State* state, DisplayList** dl);
    static void tri2(State* state, DisplayList** dl);
    static void quad(State* state, DisplayList** dl);
};

struct GBI_F3DZEX2 {
    static void setup(GBI* gbi);
    static void branchW(State* state, DisplayList** dl);
};

// Its line3D is distinct from the one in GBI_F3DEX2.
struct GBI_L3DEX2 {
    static void setup(GBI* gbi);
    static void line3D(State* state, DisplayList** dl);
};

} // namespace Lantern
