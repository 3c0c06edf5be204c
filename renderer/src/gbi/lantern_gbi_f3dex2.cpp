/*
 * Fills the command table for F3DEX2 and decodes its commands into RSP calls. Unlike F3DEX it does
 * not start from the F3D setup: it writes its own slots over a table that already holds the RDP
 * handlers, borrowing single handlers from F3D and F3DEX. Triangle commands are gathered by
 * looking ahead in the display list and drawn as one batch. moveWord and moveMem choose the RSP
 * state to change by an index in the command and ignore indices they do not know.
 */
#include "lantern/gbi/lantern_gbi_extended.hpp"
#include "lantern/gbi/lantern_gbi_families.hpp"
#include "lantern/gbi/lantern_gbi_rdp.hpp"
#include "lantern/interpreter/lantern_interpreter.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <algorithm>

namespace Lantern {

namespace {

const DisplayList& command(DisplayList** dl) { return **dl; }

// The vertex slots of a triangle word: each of its three low bytes holds
// twice a slot number.
void slotsOf(uint32_t word, uint32_t* slots) {
    slots[0] = (word >> 17) & 0x7F;
    slots[1] = (word >> 9) & 0x7F;
    slots[2] = (word >> 1) & 0x7F;
}

// Triangle commands in a row, one or two triangles each, drawn together: the
// walk would hand each of them to these handlers with nothing run in
// between. A long run is drawn in parts.
void drawTriangleRun(State* state, DisplayList** dl, uint32_t perCommand) {
    constexpr uint32_t maxCommands = 16;
    // Room for 16 commands of two triangles with three slots each, 96 in all.
    uint32_t slots[maxCommands * 6];
    uint32_t triangles = 0;
    uint32_t commands = 0;
    const Interpreter* interpreter = state->ext.interpreter;
    // How many commands after the current one may join the run, at most 15. Without an interpreter
    // it is 0, so the loop leaves at its first break and no interpreter call below is reached.
    const uint32_t ahead = interpreter == nullptr ? 0 : interpreter->commandsAhead(*dl, maxCommands - 1);
    const DisplayList* c = *dl;
    for (;;) {
        slotsOf(c->w0, slots + 3 * triangles);
        if (perCommand == 2) {
            slotsOf(c->w1, slots + 3 * triangles + 3);
        }
        triangles += perCommand;
        if (commands == ahead) {
            break;
        }
        c++;
        const GBIFunction next = interpreter->handlerAhead(*c);
        // The handler decides, not the command id, so a slot that was given another handler ends
        // the run. perCommand has to change here, before the next pass reads the command's words.
        if (next == &GBI_F3DEX2::tri1) {
            perCommand = 1;
        } else if (next == &GBI_F3DEX2::tri2 || next == &GBI_F3DEX2::quad) {
            perCommand = 2;
        } else {
            break;
        }
        commands++;
    }
    if (commands != 0) {
        // commands leaves out the one the walk is already on, which is why the draw below adds 1.
        // A run of three triangle commands takes 2 here and reports 3.
        interpreter->takeCommands(dl, commands);
    }
    state->rsp->drawTriangleCommands(slots, triangles, commands + 1);
}

// This encoding stores a field's length less one and the bits above it.
void setOtherModeField(State* state, const DisplayList& c, void (RSP::*set)(uint32_t, uint32_t, uint32_t)) {
    const int32_t length = int32_t(c.p0(0, 8)) + 1;
    // A 2-bit field at bit 20 is stored as length 1 and position 10: the length becomes 2 and the
    // shift 32 - 2 - 10 = 20. The clamp keeps a malformed pair from turning into a huge unsigned
    // shift.
    const int32_t shift = std::max(0, 32 - length - int32_t(c.p0(8, 8)));
    (state->rsp.get()->*set)(uint32_t(length), uint32_t(shift), c.w1);
}

} // namespace

void GBI_F3DEX2::setConstants(GBI* gbi) {
    gbi->constants[F3DENUM::G_MTX_MODELVIEW] = 0x00;
    gbi->constants[F3DENUM::G_MTX_PROJECTION] = 0x04;
    gbi->constants[F3DENUM::G_MTX_MUL] = 0x00;
    gbi->constants[F3DENUM::G_MTX_LOAD] = 0x02;
    gbi->constants[F3DENUM::G_MTX_NOPUSH] = 0x00;
    gbi->constants[F3DENUM::G_MTX_PUSH] = 0x01;
    gbi->constants[F3DENUM::G_TEXTURE_ENABLE] = 0x00;
    gbi->constants[F3DENUM::G_SHADING_SMOOTH] = 0x200000;
    gbi->constants[F3DENUM::G_CULL_FRONT] = 0x200;
    gbi->constants[F3DENUM::G_CULL_BACK] = 0x400;
    gbi->constants[F3DENUM::G_CULL_BOTH] = 0x600;
}

void GBI_F3DEX2::setup(GBI* gbi) {
    // Slots not written here, such as the texture rectangles at 0xE4 and 0xE5, keep what
    // GBI_RDP::setup stored, so that setup has to run first.
    GBIFunction* f = gbi->functions;
    f[0x00] = &GBI_RDP::noOp;
    f[0x01] = &vertex;
    f[0x02] = &GBI_F3DEX::modifyVertex;
    f[0x03] = &GBI_F3DEX::cullDl;
    f[0x04] = &GBI_F3DEX::branchZ;
    f[0x05] = &tri1;
    f[0x06] = &tri2;
    f[0x07] = &quad;
    f[0x08] = &line3D;
    f[0xD5] = &special1;
    f[0xD6] = &dmaIO;
    f[0xD7] = &texture;
    f[0xD8] = &popMatrix;
    f[0xD9] = &geometryMode;
    f[0xDA] = &matrix;
    f[0xDB] = &moveWord;
    f[0xDC] = &moveMem;
    f[0xDD] = &GBI_F3DEX::loadUCode;
    f[0xDE] = &GBI_F3D::runDl;
    f[0xDF] = &GBI_F3D::endDl;
    f[0xE0] = &GBI_EXTENDED::noOpHook;
    f[0xE1] = &GBI_F3D::rdpHalf1;
    f[0xE2] = &setOtherModeL;
    f[0xE3] = &setOtherModeH;
    f[0xEF] = &setOtherMode;
    f[0xF1] = &GBI_F3D::rdpHalf2;
    f[0xFD] = &GBI_F3D::setTextureImage;
    f[0xFE] = &GBI_F3D::setDepthImage;
    f[0xFF] = &GBI_F3D::setColorImage;
    gbi->resetFromTask = &reset;
    gbi->resetFromLoad = &reset;
    setConstants(gbi);
}

void GBI_F3DEX2::reset(State* state) { state->rsp->setClipRatioAll(2); }

void GBI_F3DEX2::vertex(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    // The command stores the index after the last vertex; a count larger
    // than it gives a start the RSP refuses.
    const uint32_t count = c.p0(12, 8);
    // A count of 4 with a stored end of 10 loads slots 6 to 9.
    state->rsp->setVertex(c.w1, count, c.p0(1, 7) - count);
}

void GBI_F3DEX2::tri1(State* state, DisplayList** dl) { drawTriangleRun(state, dl, 1); }

void GBI_F3DEX2::tri2(State* state, DisplayList** dl) { drawTriangleRun(state, dl, 2); }

void GBI_F3DEX2::quad(State* state, DisplayList** dl) { tri2(state, dl); }

void GBI_F3DEX2::line3D(State*, DisplayList**) {}

void GBI_F3DEX2::special1(State* state, DisplayList** dl) {
    const GBI* gbi = state->ext.interpreter->currentGBI;
    // The command acts only for a microcode flagged as hVariant and with a low byte of 1;
    // otherwise it is ignored.
    if (command(dl).p0(0, 8) == 1 && gbi != nullptr && gbi->flags.hVariant) {
        state->rsp->specialComputeModelViewProj();
    }
}

void GBI_F3DEX2::dmaIO(State*, DisplayList**) {}

void GBI_F3DEX2::texture(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    state->rsp->setTexture(uint8_t(c.p0(8, 3)), uint8_t(c.p0(11, 3)), uint8_t(c.p0(1, 7)), uint16_t(c.p1(16, 16)),
                           uint16_t(c.p1(0, 16)));
}

// The command gives a byte count and a matrix takes 64 bytes, so 128 pops two.
void GBI_F3DEX2::popMatrix(State* state, DisplayList** dl) { state->rsp->popMatrix(command(dl).w1 >> 6); }

void GBI_F3DEX2::geometryMode(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    state->rsp->modifyGeometryMode(c.p0(0, 24), c.w1);
}

void GBI_F3DEX2::matrix(State* state, DisplayList** dl) {
    // This encoding stores the push bit inverted.
    const DisplayList& c = command(dl);
    RSP& rsp = *state->rsp;
    rsp.matrix(c.w1, uint8_t(c.p0(0, 8) ^ (rsp.pushMatrixBit & 0xFF)));
}

void GBI_F3DEX2::moveWord(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    RSP& rsp = *state->rsp;
    const uint32_t offset = c.p0(0, 16);
    switch (c.p0(16, 8)) {
    case 0x00:
        rsp.insertMatrix(offset, c.w1);
        break;
    case 0x02:
        // Lights are 24 bytes apart, so a value of 48 means two lights.
        rsp.setLightCount(uint8_t((c.w1 / 24) & 0xFF));
        break;
    case 0x04:
        // Adding 0x7FC takes 4 away once the result is masked: offset 0x04 gives 0x800 >> 3 =
        // 0x100, masked to edge 0, and offset 0x0C gives edge 1.
        rsp.setClipRatioEdge(uint8_t(((offset + 0x7FC) >> 3) & 0xFF), int16_t(c.w1 & 0xFFFF));
        break;
    case 0x06:
        // The offset is the segment number times 4, so 0x18 selects segment 6.
        rsp.setSegment(c.p0(2, 4), c.w1);
        break;
    case 0x08:
        rsp.setFog(int16_t(c.p1(16, 16)), int16_t(c.p1(0, 16)));
        break;
    case 0x0A:
        rsp.setLightColor(uint8_t((offset / 24) & 0xFF), c.w1);
        break;
    case 0x0C:
        // The test is inverted: a zero word passes true, any other value false.
        rsp.setModelViewProjChanged(c.w1 == 0);
        break;
    default:
        // 0x0E sets the perspective normalisation, which changes nothing
        // here.
        break;
    }
}

void GBI_F3DEX2::moveMem(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    RSP& rsp = *state->rsp;
    switch (c.p0(0, 8)) {
    case 0x08:
        rsp.setViewport(c.w1);
        break;
    case 0x0A: {
        // Look-at X and Y at offsets 0 and 24, light n at (n + 2) × 24.
        const uint32_t offset = (c.p0(8, 8) * 8) & 0xF8;
        // Multiplying by 171 and shifting by 12 divides by 24, exactly for the offsets possible
        // here (0 to 248). Offset 72 gives 12312 >> 12 = 3, which is light 1 after the two look-at
        // entries are taken off.
        const uint32_t k = (offset * 171) >> 12;
        if (((c.p0(8, 8) * 8) & 0xF0) < 0x30) {
            rsp.setLookAt(uint8_t(k), c.w1);
        } else {
            rsp.setLight(uint8_t((k - 2) & 0xFF), c.w1);
        }
        break;
    }
    case 0x0E:
        rsp.forceMatrix(c.w1);
        break;
    default:
        break;
    }
}

void GBI_F3DEX2::setOtherModeL(State* state, DisplayList** dl) {
    setOtherModeField(state, command(dl), &RSP::setOtherModeL);
}

void GBI_F3DEX2::setOtherModeH(State* state, DisplayList** dl) {
    setOtherModeField(state, command(dl), &RSP::setOtherModeH);
}

void GBI_F3DEX2::setOtherMode(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    // The mode goes through the RSP, like the partial L and H changes, and not straight to the RDP
    // as with the handler this one replaces.
    state->rsp->setOtherMode(c.p0(0, 24), c.w1);
}

} // namespace Lantern
