// The renderer's extended command set: commands that patches and mods use
// for what the console never had (screen-edge alignment, matrix groups,
// float matrices, extra vertex streams, state pushes and pops, switches of
// enhancements). A signed no-op switches it on with an opcode of the
// display list's choice; commands with that opcode then come here before
// the microcode's own table, whatever the microcode.
#pragma once

#include "lantern/gbi/lantern_gbi.hpp"
#include "lantern/interpreter/lantern_display_list.hpp"

#include <cstdint>

namespace Lantern {

class State;

struct GBI_EXTENDED {
    static constexpr uint32_t CommandCount = 52;
    static GBIFunction Map[CommandCount];

    static void initialize();
    // Dispatches on the command number in w0's low 24 bits; numbers beyond
    // the table do nothing.
    static void extendedOp(State* state, DisplayList** dl);
    // The microcodes' no-op: with the signature "RTd" it switches the set on
    // or off, marks console memory so a game can detect the renderer, or
    // calls and jumps.
    static void noOpHook(State* state, DisplayList** dl);
    static void matrixGroupCommand(State* state, DisplayList** dl, bool editGroup, bool editByAddress);

    static void noOp(State* state, DisplayList** dl);
    static void print(State* state, DisplayList** dl);
    static void texrectV1(State* state, DisplayList** dl);
    static void fillrectV1(State* state, DisplayList** dl);
    static void setViewportV1(State* state, DisplayList** dl);
    static void setScissorV1(State* state, DisplayList** dl);
    static void setRectAlignV1(State* state, DisplayList** dl);
    static void setViewportAlignV1(State* state, DisplayList** dl);
    static void setScissorAlignV1(State* state, DisplayList** dl);
    static void setRefreshRateV1(State* state, DisplayList** dl);
    static void vertexZTestV1(State* state, DisplayList** dl);
    static void endVertexZTestV1(State* state, DisplayList** dl);
    static void matrixGroupV1(State* state, DisplayList** dl);
    static void popMatrixGroupV1(State* state, DisplayList** dl);
    static void forceUpscale2DV1(State* state, DisplayList** dl);
    static void forceTrueBilerpV1(State* state, DisplayList** dl);
    static void forceScaleLODV1(State* state, DisplayList** dl);
    static void forceBranchV1(State* state, DisplayList** dl);
    static void setRenderToRAMV1(State* state, DisplayList** dl);
    static void editGroupByAddressV1(State* state, DisplayList** dl);
    static void vertexV1(State* state, DisplayList** dl);
    static void pushViewportV1(State* state, DisplayList** dl);
    static void popViewportV1(State* state, DisplayList** dl);
    static void pushScissorV1(State* state, DisplayList** dl);
    static void popScissorV1(State* state, DisplayList** dl);
    static void pushOtherModeV1(State* state, DisplayList** dl);
    static void popOtherModeV1(State* state, DisplayList** dl);
    static void pushCombineV1(State* state, DisplayList** dl);
    static void popCombineV1(State* state, DisplayList** dl);
    static void pushProjectionMatrixV1(State* state, DisplayList** dl);
    static void popProjectionMatrixV1(State* state, DisplayList** dl);
    static void pushEnvColorV1(State* state, DisplayList** dl);
    static void popEnvColorV1(State* state, DisplayList** dl);
    static void pushBlendColorV1(State* state, DisplayList** dl);
    static void popBlendColorV1(State* state, DisplayList** dl);
    static void pushFogColorV1(State* state, DisplayList** dl);
    static void popFogColorV1(State* state, DisplayList** dl);
    static void pushFillColorV1(State* state, DisplayList** dl);
    static void popFillColorV1(State* state, DisplayList** dl);
    static void pushPrimColorV1(State* state, DisplayList** dl);
    static void popPrimColorV1(State* state, DisplayList** dl);
    static void pushGeometryModeV1(State* state, DisplayList** dl);
    static void popGeometryModeV1(State* state, DisplayList** dl);
    static void setDitherNoiseStrengthV1(State* state, DisplayList** dl);
    static void setRDRAMExtendedV1(State* state, DisplayList** dl);
    static void setProjectionMatrixFloatV1(State* state, DisplayList** dl);
    static void setViewMatrixFloatV1(State* state, DisplayList** dl);
    static void setNearClippingV1(State* state, DisplayList** dl);
    static void matrixFloatV1(State* state, DisplayList** dl);
    static void setVertexSegmentV1(State* state, DisplayList** dl);
    static void setTexcoordWrapPointV1(State* state, DisplayList** dl);
    static void setRectAspectV1(State* state, DisplayList** dl);
};

} // namespace Lantern
