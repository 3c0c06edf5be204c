/*
 * Decodes the extended display list commands and turns them into calls on the RSP, the RDP and the
 * state. A no-op that carries the signature is handled by noOpHook, which answers a detection
 * probe, switches the extended commands on or off, or calls and branches to another list. The
 * extended commands themselves go through extendedOp, which uses the low 24 bits of w0 as an index
 * into Map, so initialize has to fill Map first. Handlers that span several commands claim them
 * through takeWords, which checks the range and moves the list pointer.
 */
#include "lantern/gbi/lantern_gbi_extended.hpp"

#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <cstring>

namespace Lantern {

// Starts out all null, and extendedOp tests for null, so a command that arrives before initialize
// has run is ignored instead of calling through an empty entry.
GBIFunction GBI_EXTENDED::Map[GBI_EXTENDED::CommandCount] = {};

namespace {

// Three bytes long, so that it fits the 24 bits of w0 below the opcode byte, which is where
// noOpHook compares it.
constexpr uint32_t signature = 0x525464; // "RTd"

// The command and the words it consumes after it. A command whose words run
// past the end of console memory ends the list.
const DisplayList* takeWords(State* state, DisplayList** dl, uint32_t words) {
    // The first command is kept before *dl moves, because callers index all their words from it as
    // c[0], c[1] and so on.
    DisplayList* command = *dl;
    // The whole span is checked before a handler reads c[1] or c[2]. Callers must therefore test
    // the result for null before they touch any word.
    if (!state->commandsInRDRAM(command, words)) {
        // A null list pointer is how the end of the list is signalled, so the caller has to return
        // at once and leave *dl as it is.
        state->reportBadCommand("An extended command ends outside console memory; the list is ended.");
        *dl = nullptr;
        return nullptr;
    }
    *dl = command + (words - 1);
    // *dl now rests on the last word taken, not past it, since the list walk itself steps on by
    // one command after a handler. With words = 3, *dl is command + 2 and the next command read is
    // command + 3.
    return command;
}

// Both helpers sign-extend a 16-bit half, so coordinates and offsets can be negative. For
// 0xFFF00010, high16 gives -16 and low16 gives 16.
int32_t high16(uint32_t word) { return int16_t(word >> 16); }
int32_t low16(uint32_t word) { return int16_t(word & 0xFFFF); }

// Sets the two origins alone; offsets and bounds keep the defaults of ExtendedAlignment. The
// callers pass 12-bit fields, so the casts to 16 bits lose nothing.
ExtendedAlignment alignmentWithOrigins(uint32_t leftOrigin, uint32_t rightOrigin) {
    ExtendedAlignment align;
    align.leftOrigin = uint16_t(leftOrigin);
    align.rightOrigin = uint16_t(rightOrigin);
    return align;
}

// Origins in w1's low 24 bits, offsets in the next command's four halves.
ExtendedAlignment alignmentOf(const DisplayList* c) {
    // Reads c[0] and c[1], so a caller must have taken at least two commands. The bounds are not
    // touched here; setScissorAlignV1 adds them from a third command.
    ExtendedAlignment align = alignmentWithOrigins(c[0].p1(0, 12), c[0].p1(12, 12));
    align.leftOffset = high16(c[1].w0);
    align.topOffset = low16(c[1].w0);
    align.rightOffset = high16(c[1].w1);
    align.bottomOffset = low16(c[1].w1);
    return align;
}

// Points one command before the target, because the list walk steps forward after the handler
// returns. Without the minus one, the first command of the target list would be skipped.
void jumpTo(State* state, DisplayList** dl, uint32_t address) {
    *dl = reinterpret_cast<DisplayList*>(state->fromRDRAM(state->rsp->fromSegmentedMasked(address))) - 1;
}

} // namespace

// Fills Map in one copy. Running it again writes the same entries, so repeated calls change
// nothing.
void GBI_EXTENDED::initialize() {
    // The position in this table is the command number sent in the list: texrectV1 is 2 and
    // matrixGroupV1 is 12. Moving or inserting an entry in the middle renumbers those after it and
    // breaks lists already built with the old numbers. Too many entries will not compile, while
    // too few leave null entries at the end.
    static constexpr GBIFunction table[CommandCount] = {&noOp,
                                                        &print,
                                                        &texrectV1,
                                                        &fillrectV1,
                                                        &setViewportV1,
                                                        &setScissorV1,
                                                        &setRectAlignV1,
                                                        &setViewportAlignV1,
                                                        &setScissorAlignV1,
                                                        &setRefreshRateV1,
                                                        &vertexZTestV1,
                                                        &endVertexZTestV1,
                                                        &matrixGroupV1,
                                                        &popMatrixGroupV1,
                                                        &forceUpscale2DV1,
                                                        &forceTrueBilerpV1,
                                                        &forceScaleLODV1,
                                                        &forceBranchV1,
                                                        &setRenderToRAMV1,
                                                        &editGroupByAddressV1,
                                                        &vertexV1,
                                                        &pushViewportV1,
                                                        &popViewportV1,
                                                        &pushScissorV1,
                                                        &popScissorV1,
                                                        &pushOtherModeV1,
                                                        &popOtherModeV1,
                                                        &pushCombineV1,
                                                        &popCombineV1,
                                                        &pushProjectionMatrixV1,
                                                        &popProjectionMatrixV1,
                                                        &pushEnvColorV1,
                                                        &popEnvColorV1,
                                                        &pushBlendColorV1,
                                                        &popBlendColorV1,
                                                        &pushFogColorV1,
                                                        &popFogColorV1,
                                                        &pushFillColorV1,
                                                        &popFillColorV1,
                                                        &pushPrimColorV1,
                                                        &popPrimColorV1,
                                                        &pushGeometryModeV1,
                                                        &popGeometryModeV1,
                                                        &setDitherNoiseStrengthV1,
                                                        &setRDRAMExtendedV1,
                                                        &setProjectionMatrixFloatV1,
                                                        &setViewMatrixFloatV1,
                                                        &setNearClippingV1,
                                                        &matrixFloatV1,
                                                        &setVertexSegmentV1,
                                                        &setTexcoordWrapPointV1,
                                                        &setRectAspectV1};
    // Map and table have the same element type and the same CommandCount, so sizeof(table) covers
    // Map exactly.
    std::memcpy(Map, table, sizeof(table));
}

// Calls the handler for one extended command. The number takes up the low 24 bits of w0, which is
// why handlers find their arguments in w1 or in the commands that follow.
void GBI_EXTENDED::extendedOp(State* state, DisplayList** dl) {
    const uint32_t number = (*dl)->p0(0, 24);
    // The bound is tested before the lookup, since 24 bits can hold far larger numbers than Map
    // has entries. An unknown number changes nothing and leaves *dl in place, so the walk moves on
    // by a single command.
    if (number < CommandCount && Map[number] != nullptr) {
        Map[number](state, dl);
    }
}

// Installed for opcode 0x00, so ordinary no-ops come through here as well. They lack the signature
// and return without any effect.
void GBI_EXTENDED::noOpHook(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    if (c.p0(0, 24) != signature) {
        return;
    }
    // w1 is split into an operation in the top 4 bits and a 28-bit value. For example, 0x36001000
    // is operation 3 with value 0x06001000, a segmented address.
    const uint32_t value = c.p1(0, 28);
    switch (c.p1(28, 4)) {
    case 0: {
        // The segment is resolved first, because the range check and the write both need the final
        // console address.
        const uint32_t address = state->rsp->fromSegmentedMasked(value);
        // The check covers the 4 bytes that the marker occupies. On failure just this command is
        // dropped and the list goes on, unlike in takeWords, where the list ends.
        if (!state->rdramContains(address, 4)) {
            state->reportBadCommand("A detection marker lies outside console memory; it is skipped.");
            return;
        }
        // Writing 1 at an address the program chose lets it read the value back and learn that
        // extended commands are understood. The memcpy puts no alignment demand on that address.
        const uint32_t marker = 1;
        std::memcpy(state->fromRDRAM(address), &marker, sizeof(marker));
        break;
    }
    case 1:
        // Just the low byte of the value is passed on; the other 20 bits are ignored.
        state->enableExtendedGBI(uint8_t(value & 0xFF));
        break;
    case 2:
        state->disableExtendedGBI();
        break;
    case 3:
        // The address of this command has to be saved before jumpTo overwrites *dl. If the push is
        // refused there is no jump, as the called list would have no place to return to.
        if (state->pushReturnAddress(*dl)) {
            jumpTo(state, dl, value);
        }
        break;
    // A branch saves no return address, so the end of the target list returns to whichever caller
    // was pushed last, not to this point.
    case 4:
        jumpTo(state, dl, value);
        break;
    default:
        break;
    }
}

// Shared by matrixGroupV1 and editGroupByAddressV1, which differ just in the two flags. The whole
// of c[0].w1 is passed through, and the settings are packed into w0 of the second command.
void GBI_EXTENDED::matrixGroupCommand(State* state, DisplayList** dl, bool editGroup, bool editByAddress) {
    const DisplayList* c = takeWords(state, dl, 2);
    if (c == nullptr) {
        return;
    }
    const DisplayList& settings = c[1];
    // Reads a two-bit setting, a value from 0 to 3, starting at the given bit. setting(7), for
    // instance, reads bits 7 and 8.
    const auto setting = [&settings](uint8_t position) { return uint8_t(settings.p0(position, 2)); };
    // The arguments follow the parameter order of matrixId, not the bit order: bit 22 comes before
    // 15, and 24 before 17. Bits 0, 1, 2 and 19 are single-bit fields, so the two-bit fields start
    // on odd positions up to 17 and on 20, 22 and 24 after that. Keep the positions with their
    // arguments when editing this call.
    state->rsp->matrixId(c[0].w1, settings.p0(0, 1), settings.p0(1, 1), settings.p0(2, 1), setting(3), setting(5),
                         setting(7), setting(9), setting(11), setting(13), setting(22), setting(15), setting(24),
                         setting(17), setting(20), uint8_t(settings.p0(19, 1)), editGroup, editByAddress);
}

void GBI_EXTENDED::noOp(State*, DisplayList**) {}

void GBI_EXTENDED::print(State*, DisplayList**) {}

void GBI_EXTENDED::texrectV1(State* state, DisplayList** dl) {
    const DisplayList* c = takeWords(state, dl, 3);
    if (c == nullptr) {
        return;
    }
    // The flip bit shares bit 7 with the left origin; the commands this
    // program emits never set it.
    state->rdp->drawTexRect(high16(c[1].w0), low16(c[1].w0), high16(c[1].w1), low16(c[1].w1), uint8_t(c[0].p1(0, 3)),
                            int16_t(high16(c[2].w0)), int16_t(low16(c[2].w0)), int16_t(high16(c[2].w1)),
                            int16_t(low16(c[2].w1)), c[0].p1(7, 1) != 0,
                            alignmentWithOrigins(c[0].p1(3, 12), c[0].p1(15, 12)));
}

// The corners are signed halves of the second command, so a rectangle may start at negative
// coordinates. The origins sit in bits 0 to 11 and 12 to 23 of the first w1.
void GBI_EXTENDED::fillrectV1(State* state, DisplayList** dl) {
    const DisplayList* c = takeWords(state, dl, 2);
    if (c == nullptr) {
        return;
    }
    state->rdp->fillRect(high16(c[1].w0), low16(c[1].w0), high16(c[1].w1), low16(c[1].w1),
                         alignmentWithOrigins(c[0].p1(0, 12), c[0].p1(12, 12)));
}

void GBI_EXTENDED::setViewportV1(State* state, DisplayList** dl) {
    const DisplayList* c = takeWords(state, dl, 2);
    if (c == nullptr) {
        return;
    }
    // The viewport address is in the second command because the first w1 holds the 12-bit origin.
    // Both offsets are passed as zero here.
    state->rsp->setViewport(c[1].w1, uint16_t(c[0].p1(0, 12)), 0, 0);
}

void GBI_EXTENDED::setScissorV1(State* state, DisplayList** dl) {
    const DisplayList* c = takeWords(state, dl, 2);
    if (c == nullptr) {
        return;
    }
    // The two low bits of w1 are taken by the first argument, so the origins start at bits 2 and
    // 14 instead of 0 and 12 as in fillrectV1.
    state->rdp->setScissor(uint8_t(c[0].p1(0, 2)), high16(c[1].w0), low16(c[1].w0), high16(c[1].w1), low16(c[1].w1),
                           alignmentWithOrigins(c[0].p1(2, 12), c[0].p1(14, 12)));
}

void GBI_EXTENDED::setRectAlignV1(State* state, DisplayList** dl) {
    const DisplayList* c = takeWords(state, dl, 2);
    if (c != nullptr) {
        state->rdp->setRectAlign(alignmentOf(c));
    }
}

void GBI_EXTENDED::setViewportAlignV1(State* state, DisplayList** dl) {
    const DisplayList* c = takeWords(state, dl, 2);
    if (c != nullptr) {
        // One origin and two signed offsets are enough here, so alignmentOf is not used and
        // c[1].w1 is not read.
        state->rsp->setViewportAlign(uint16_t(c[0].p1(0, 12)), int16_t(high16(c[1].w0)), int16_t(low16(c[1].w0)));
    }
}

void GBI_EXTENDED::setScissorAlignV1(State* state, DisplayList** dl) {
    const DisplayList* c = takeWords(state, dl, 3);
    if (c == nullptr) {
        return;
    }
    ExtendedAlignment align = alignmentOf(c);
    // Bounds are read as unsigned halves, while the offsets from alignmentOf are signed: 0xFFFF is
    // 65535 as a bound but -1 as an offset. The left and right bounds are in the high halves, top
    // and bottom in the low ones.
    align.leftBound = int32_t(c[2].p0(16, 16));
    align.topBound = int32_t(c[2].p0(0, 16));
    align.rightBound = int32_t(c[2].p1(16, 16));
    align.bottomBound = int32_t(c[2].p1(0, 16));
    state->rdp->setScissorAlign(align);
}

void GBI_EXTENDED::setRefreshRateV1(State* state, DisplayList** dl) {
    state->setRefreshRate(uint16_t((*dl)->p1(0, 16)));
}

// Opens a test that stays in force in the RSP until endVertexZTestV1 closes it, so the two
// commands belong in pairs around the vertices and triangles concerned.
void GBI_EXTENDED::vertexZTestV1(State* state, DisplayList** dl) {
    state->rsp->beginVertexTestZ(uint8_t((*dl)->p1(0, 8)));
}

void GBI_EXTENDED::endVertexZTestV1(State* state, DisplayList**) { state->rsp->endVertexTestZ(); }

void GBI_EXTENDED::matrixGroupV1(State* state, DisplayList** dl) { matrixGroupCommand(state, dl, false, false); }

void GBI_EXTENDED::popMatrixGroupV1(State* state, DisplayList** dl) {
    state->rsp->popMatrixId(uint8_t((*dl)->p1(0, 8)), (*dl)->p0(8, 1) != 0);
}

void GBI_EXTENDED::forceUpscale2DV1(State* state, DisplayList** dl) {
    state->rdp->forceUpscale2D((*dl)->p1(0, 1) != 0);
}

void GBI_EXTENDED::forceTrueBilerpV1(State* state, DisplayList** dl) {
    state->rdp->forceTrueBilerp(uint8_t((*dl)->p1(0, 2)));
}

void GBI_EXTENDED::forceScaleLODV1(State* state, DisplayList** dl) { state->rdp->forceScaleLOD((*dl)->p1(0, 1) != 0); }

void GBI_EXTENDED::forceBranchV1(State* state, DisplayList** dl) { state->rsp->setForceBranch((*dl)->p1(0, 1) != 0); }

void GBI_EXTENDED::setRenderToRAMV1(State* state, DisplayList** dl) { state->setRenderToRAM(uint8_t((*dl)->p1(0, 1))); }

void GBI_EXTENDED::editGroupByAddressV1(State* state, DisplayList** dl) { matrixGroupCommand(state, dl, true, true); }

void GBI_EXTENDED::vertexV1(State* state, DisplayList** dl) {
    const DisplayList* c = takeWords(state, dl, 2);
    if (c != nullptr) {
        // The fields in bits 8 to 15 and 0 to 7 are passed as stored, without the plus one that
        // GBI_F3D::vertex applies to its count.
        state->rsp->setVertexEXV1(c[1].w1, c[0].p1(8, 8), c[0].p1(0, 8));
    }
}

// The push and pop handlers from here to popGeometryModeV1 take no arguments and leave *dl alone.
// The saved values live with the unit that owns them: viewport, other mode, projection matrix and
// geometry mode in the RSP, scissor, combine and the colours in the RDP.
void GBI_EXTENDED::pushViewportV1(State* state, DisplayList**) { state->rsp->pushViewport(); }
void GBI_EXTENDED::popViewportV1(State* state, DisplayList**) { state->rsp->popViewport(); }
void GBI_EXTENDED::pushScissorV1(State* state, DisplayList**) { state->rdp->pushScissor(); }
void GBI_EXTENDED::popScissorV1(State* state, DisplayList**) { state->rdp->popScissor(); }
void GBI_EXTENDED::pushOtherModeV1(State* state, DisplayList**) { state->rsp->pushOtherMode(); }
void GBI_EXTENDED::popOtherModeV1(State* state, DisplayList**) { state->rsp->popOtherMode(); }
void GBI_EXTENDED::pushCombineV1(State* state, DisplayList**) { state->rdp->pushCombine(); }
void GBI_EXTENDED::popCombineV1(State* state, DisplayList**) { state->rdp->popCombine(); }
void GBI_EXTENDED::pushProjectionMatrixV1(State* state, DisplayList**) { state->rsp->pushProjectionMatrix(); }
void GBI_EXTENDED::popProjectionMatrixV1(State* state, DisplayList**) { state->rsp->popProjectionMatrix(); }
void GBI_EXTENDED::pushEnvColorV1(State* state, DisplayList**) { state->rdp->pushEnvColor(); }
void GBI_EXTENDED::popEnvColorV1(State* state, DisplayList**) { state->rdp->popEnvColor(); }
void GBI_EXTENDED::pushBlendColorV1(State* state, DisplayList**) { state->rdp->pushBlendColor(); }
void GBI_EXTENDED::popBlendColorV1(State* state, DisplayList**) { state->rdp->popBlendColor(); }
void GBI_EXTENDED::pushFogColorV1(State* state, DisplayList**) { state->rdp->pushFogColor(); }
void GBI_EXTENDED::popFogColorV1(State* state, DisplayList**) { state->rdp->popFogColor(); }
void GBI_EXTENDED::pushFillColorV1(State* state, DisplayList**) { state->rdp->pushFillColor(); }
void GBI_EXTENDED::popFillColorV1(State* state, DisplayList**) { state->rdp->popFillColor(); }
void GBI_EXTENDED::pushPrimColorV1(State* state, DisplayList**) { state->rdp->pushPrimColor(); }
void GBI_EXTENDED::popPrimColorV1(State* state, DisplayList**) { state->rdp->popPrimColor(); }
void GBI_EXTENDED::pushGeometryModeV1(State* state, DisplayList**) { state->rsp->pushGeometryMode(); }
void GBI_EXTENDED::popGeometryModeV1(State* state, DisplayList**) { state->rsp->popGeometryMode(); }

// The 16-bit value is divided by 1024, so 1024 gives 1.0, 1536 gives 1.5 and the largest input,
// 65535, gives just under 64.
void GBI_EXTENDED::setDitherNoiseStrengthV1(State* state, DisplayList** dl) {
    // Unsigned 6.10 fixed point.
    state->setDitherNoiseStrength(float((*dl)->p1(0, 16)) / 1024.0f);
}

void GBI_EXTENDED::setRDRAMExtendedV1(State* state, DisplayList** dl) { state->setExtendedRDRAM((*dl)->p1(0, 1) != 0); }

void GBI_EXTENDED::setProjectionMatrixFloatV1(State* state, DisplayList** dl) {
    state->rsp->setProjectionMatrixFloat((*dl)->w1);
}

void GBI_EXTENDED::setViewMatrixFloatV1(State* state, DisplayList** dl) { state->rsp->setViewMatrixFloat((*dl)->w1); }

// The bit is inverted on the way: the command says whether near clipping is on, while setNoN takes
// the opposite sense. A 1 in the list therefore passes false.
void GBI_EXTENDED::setNearClippingV1(State* state, DisplayList** dl) { state->rsp->setNoN((*dl)->p1(0, 1) == 0); }

void GBI_EXTENDED::matrixFloatV1(State* state, DisplayList** dl) {
    const DisplayList* c = takeWords(state, dl, 2);
    if (c == nullptr) {
        return;
    }
    // Like the F3DEX2 matrix command, the push bit is stored inverted.
    RSP& rsp = *state->rsp;
    // The exclusive or flips the push bit and leaves the other flags as they are. With a push bit
    // of 0x04, a stored 0x03 becomes 0x07 and a stored 0x04 becomes 0x00.
    rsp.matrixFloat(c[1].w1, uint8_t(c[0].p1(0, 8) ^ (rsp.pushMatrixBit & 0xFF)));
}

void GBI_EXTENDED::setVertexSegmentV1(State* state, DisplayList** dl) {
    const DisplayList* c = takeWords(state, dl, 2);
    if (c != nullptr) {
        // Bit 0 of w1 is a flag and bits 1 to 4 hold a number from 0 to 15. Both words of the
        // second command are passed on unchanged.
        state->rsp->setVertexSegmentV1(c[0].p1(0, 1) != 0, c[0].p1(1, 4), c[1].w0, c[1].w1);
    }
}

void GBI_EXTENDED::setTexcoordWrapPointV1(State* state, DisplayList** dl) {
    // One command is enough, since the two signed 16-bit values fill w1.
    state->setTexcoordWrapPoint(int16_t(high16((*dl)->w1)), int16_t(low16((*dl)->w1)));
}

void GBI_EXTENDED::setRectAspectV1(State* state, DisplayList** dl) {
    state->rdp->setRectAspect(uint8_t((*dl)->p1(0, 2)));
}

} // namespace Lantern
