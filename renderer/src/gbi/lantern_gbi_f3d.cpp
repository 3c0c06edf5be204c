/*
 * Maps the opcodes of the F3D microcode to handlers that unpack the bit fields of a command and
 * pass them to the RSP or the state. setup fills the function table and constants of a GBI, and
 * reset then gives the RSP its starting values for a task. Handlers receive the list pointer by
 * address, so that calls, branches, returns and the multi-command matrix can move it; the others
 * leave it for the list walk to advance.
 */
#include "lantern/gbi/lantern_gbi_extended.hpp"
#include "lantern/gbi/lantern_gbi_families.hpp"
#include "lantern/gbi/lantern_gbi_rdp.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

namespace {

const DisplayList& command(DisplayList** dl) { return **dl; }

// F3D vertex indices are stored multiplied by 10.
uint32_t vertexIndex(uint32_t stored) { return (stored / 10) & 0xFF; }

} // namespace

// The zero entries mean that a flag is absent: model-view, multiply and no-push are the cleared
// states of bits 0x01, 0x02 and 0x04, so they cannot be tested with a bitwise and. The value for
// culling both sides is the front and back bits combined.
void GBI_F3D::setConstants(GBI* gbi) {
    gbi->constants[F3DENUM::G_MTX_MODELVIEW] = 0x00;
    gbi->constants[F3DENUM::G_MTX_PROJECTION] = 0x01;
    gbi->constants[F3DENUM::G_MTX_MUL] = 0x00;
    gbi->constants[F3DENUM::G_MTX_LOAD] = 0x02;
    gbi->constants[F3DENUM::G_MTX_NOPUSH] = 0x00;
    gbi->constants[F3DENUM::G_MTX_PUSH] = 0x04;
    gbi->constants[F3DENUM::G_TEXTURE_ENABLE] = 0x02;
    gbi->constants[F3DENUM::G_SHADING_SMOOTH] = 0x200;
    gbi->constants[F3DENUM::G_CULL_FRONT] = 0x1000;
    gbi->constants[F3DENUM::G_CULL_BACK] = 0x2000;
    gbi->constants[F3DENUM::G_CULL_BOTH] = 0x3000;
}

void GBI_F3D::setup(GBI* gbi) {
    // The index is the opcode. Entries not assigned below keep whatever the table already held.
    GBIFunction* f = gbi->functions;
    // Opcode 0x00 goes to the hook, not to a plain no-op, because the extended commands are
    // detected and enabled through it.
    f[0x00] = &GBI_EXTENDED::noOpHook;
    f[0x01] = &matrix;
    f[0x03] = &moveMem;
    f[0x04] = &vertex;
    f[0x06] = &runDl;
    f[0x09] = &sprite2DBase;
    f[0xB3] = &rdpHalf2;
    f[0xB4] = &rdpHalf1;
    f[0xB5] = &quad;
    f[0xB6] = &clearGeometryMode;
    f[0xB7] = &setGeometryMode;
    f[0xB8] = &endDl;
    f[0xB9] = &setOtherModeL;
    f[0xBA] = &setOtherModeH;
    f[0xBB] = &texture;
    f[0xBC] = &moveWord;
    f[0xBD] = &popMatrix;
    f[0xBE] = &cullDl;
    f[0xBF] = &tri1;
    f[0xC0] = &GBI_RDP::noOp;
    f[0xFD] = &setTextureImage;
    f[0xFE] = &setDepthImage;
    f[0xFF] = &setColorImage;
    gbi->resetFromTask = &reset;
    gbi->resetFromLoad = nullptr;
    setConstants(gbi);
}

void GBI_F3D::reset(State* state) {
    state->rsp->setLookAtVectors({0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    state->rsp->setFog(256, 0);
}

void GBI_F3D::matrix(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    state->rsp->matrix(c.w1, uint8_t(c.p0(16, 8)));
}

void GBI_F3D::popMatrix(State* state, DisplayList** dl) {
    // Only the model-view stack pops; a projection pop does nothing.
    if (command(dl).w1 == 0) {
        state->rsp->popMatrix(1);
    }
}

void GBI_F3D::moveMem(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    RSP& rsp = *state->rsp;
    // The index byte selects what w1 points to, and unknown values are ignored. The two look-at
    // entries run backwards: 0x82 is vector 1 and 0x84 is vector 0.
    const uint32_t index = c.p0(16, 8);
    switch (index) {
    case 0x80:
        rsp.setViewport(c.w1);
        break;
    case 0x82:
        rsp.setLookAt(1, c.w1);
        break;
    case 0x84:
        rsp.setLookAt(0, c.w1);
        break;
    case 0x86:
    case 0x88:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x90:
    case 0x92:
    case 0x94:
        // Light entries are two apart from 0x86 on, so 0x8A gives light 2 and 0x94 gives light 7.
        rsp.setLight(uint8_t((index - 0x86) / 2), c.w1);
        break;
    case 0x9E:
        // The rest of the 64-byte matrix follows in the next three commands.
        rsp.forceMatrix(c.w1);
        *dl += 3;
        break;
    default:
        break;
    }
}

void GBI_F3D::runDl(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    // Bit 16 set is a branch without return.
    if (c.p0(16, 1) == 0 && !state->pushReturnAddress(*dl)) {
        return;
    }
    *dl = reinterpret_cast<DisplayList*>(state->fromRDRAM(state->rsp->fromSegmentedMasked(c.w1))) - 1;
}

void GBI_F3D::endDl(State* state, DisplayList** dl) { *dl = state->popReturnAddress(); }

void GBI_F3D::setGeometryMode(State* state, DisplayList** dl) { state->rsp->setGeometryMode(command(dl).w1); }

void GBI_F3D::clearGeometryMode(State* state, DisplayList** dl) { state->rsp->clearGeometryMode(command(dl).w1); }

void GBI_F3D::setOtherModeH(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    // In F3D the low byte of w0 is the length of the field and the next byte its shift; w1 holds
    // the bits already in position.
    state->rsp->setOtherModeH(c.p0(0, 8), c.p0(8, 8), c.w1);
}

void GBI_F3D::setOtherModeL(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    state->rsp->setOtherModeL(c.p0(0, 8), c.p0(8, 8), c.w1);
}

void GBI_F3D::texture(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    state->rsp->setTexture(uint8_t(c.p0(8, 3)), uint8_t(c.p0(11, 3)), uint8_t(c.p0(0, 8)), uint16_t(c.p1(16, 16)),
                           uint16_t(c.p1(0, 16)));
}

void GBI_F3D::rdpHalf1(State* state, DisplayList** dl) { state->rdpHalf1 = command(dl).w1; }

void GBI_F3D::rdpHalf2(State* state, DisplayList** dl) { state->rdpHalf2 = command(dl).w1; }

void GBI_F3D::setColorImage(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    // The width is stored minus one: 319 means 320 pixels, and the largest stored value, 4095,
    // gives 4096. setTextureImage uses the same layout.
    state->rsp->setColorImage(uint8_t(c.p0(21, 3)), uint8_t(c.p0(19, 2)), uint16_t(c.p0(0, 12) + 1), c.w1);
}

void GBI_F3D::setTextureImage(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    state->rsp->setTextureImage(uint8_t(c.p0(21, 3)), uint8_t(c.p0(19, 2)), uint16_t(c.p0(0, 12) + 1), c.w1);
}

void GBI_F3D::setDepthImage(State* state, DisplayList** dl) { state->rsp->setDepthImage(command(dl).w1); }

void GBI_F3D::moveWord(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    RSP& rsp = *state->rsp;
    // A byte offset into the table that the low byte of w0 selects; most cases below turn it into
    // an index.
    const uint32_t offset = c.p0(8, 16);
    switch (c.p0(0, 8)) {
    case 0x02:
        // The word holds the count plus one, times 32, with the top bit set. 0x80000040 shifts to
        // 0x04000002, less one is 0x04000001, and the mask leaves 1 light.
        rsp.setLightCount(uint8_t(((c.w1 >> 5) - 1) & 0xFF));
        break;
    case 0x04:
        // Offsets 0x04, 0x0C, 0x14 and 0x1C become edges 0, 1, 2 and 3: 0x0C + 0x7FC is 0x808,
        // shifted right by three is 0x101, and the mask leaves 1.
        rsp.setClipRatioEdge(uint8_t(((offset + 0x7FC) >> 3) & 0xFF), int16_t(c.w1 & 0xFFFF));
        break;
    case 0x06:
        // Starting at bit 10 instead of 8 divides the offset by four, so offset 0x18 selects
        // segment 6.
        rsp.setSegment(c.p0(10, 4), c.w1);
        break;
    case 0x08:
        rsp.setFog(int16_t(c.p1(16, 16)), int16_t(c.p1(0, 16)));
        break;
    case 0x0A:
        // Lights are 32 bytes apart, so offsets 0x20 and 0x24 both select light 1.
        rsp.setLightColor(uint8_t((offset >> 5) & 0xFF), c.w1);
        break;
    case 0x0C:
        // A vertex takes up 40 bytes here. Offset 100 is vertex 2, byte 20 within it.
        rsp.modifyVertex(uint16_t(offset / 40), uint16_t(offset % 40), c.w1);
        break;
    default:
        break;
    }
}

void GBI_F3D::tri1(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    // The top byte of w1 is not read. 0x000A141E draws vertices 1, 2 and 3.
    state->rsp->drawIndexedTri(vertexIndex(c.p1(16, 8)), vertexIndex(c.p1(8, 8)), vertexIndex(c.p1(0, 8)));
}

void GBI_F3D::quad(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    const uint32_t a = vertexIndex(c.p1(24, 8));
    const uint32_t b = vertexIndex(c.p1(16, 8));
    const uint32_t cc = vertexIndex(c.p1(8, 8));
    const uint32_t d = vertexIndex(c.p1(0, 8));
    // The two triangles share the edge from a to cc and keep the same winding, so face culling
    // treats both halves alike. 0x000A141E gives 0, 1, 2 and 0, 2, 3.
    state->rsp->drawIndexedTri(a, b, cc);
    state->rsp->drawIndexedTri(a, cc, d);
}

void GBI_F3D::vertex(State* state, DisplayList** dl) {
    const DisplayList& c = command(dl);
    // The count is stored minus one, so a command loads 1 to 16 vertices. A parameter byte of 0x30
    // loads 4 vertices starting at slot 0.
    state->rsp->setVertex(c.w1, c.p0(20, 4) + 1, c.p0(16, 4));
}

void GBI_F3D::sprite2DBase(State*, DisplayList**) {}

void GBI_F3D::cullDl(State*, DisplayList**) {}

} // namespace Lantern
