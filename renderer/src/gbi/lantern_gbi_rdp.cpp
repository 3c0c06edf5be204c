/*
 * Turns RDP commands into calls on state->rdp, for display lists as well as for raw RDP command
 * streams. setup fills the table for one of the two forms, and the handlers unpack their bit
 * fields from w0 and w1. Texture rectangles have one reader per form, because their coordinates
 * are laid out differently. Raw triangles arrive as edge, shade, texture and depth coefficients,
 * from which decodeTriangles works out three vertices. It builds them in buffers owned by the RDP
 * object, whose contents are replaced by the next triangle.
 */
#include "lantern/gbi/lantern_gbi_rdp.hpp"

#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <cmath>

namespace Lantern {

namespace {

constexpr uint32_t perspectiveBit = 1u << 19;

// A signed 16.16 value assembled from its integer and fraction halves.
float fixed1616(uint32_t integerHalf, uint32_t fractionHalf) {
    // The sign comes from the integer half alone, and the fraction counts upwards from it: halves
    // 0xFFFF and 0x8000 give -1 + 0.5 = -0.5.
    return float(int32_t((integerHalf & 0xFFFF) << 16 | (fractionHalf & 0xFFFF))) / 65536.0f;
}

uint32_t upperHalf(uint32_t word) { return word >> 16; }
uint32_t lowerHalf(uint32_t word) { return word & 0xFFFF; }

// The halves of channel c (0-3, from the top of the command) of a block row.
uint32_t channelHalf(const DisplayList& row, int c) {
    const uint32_t word = c < 2 ? row.w0 : row.w1;
    return (c & 1) ? lowerHalf(word) : upperHalf(word);
}

// Start value, x-derivative and edge derivative of channel c of a shade or
// texture block: integers in words 0, 1, 4 and fractions in words 2, 3, 6.
struct Coefficients {
    float start;
    float dx;
    float de;
};

Coefficients blockChannel(const DisplayList* block, int c) {
    // Rows 5 and 7 of the block are not read: the major edge and a step in x are enough to reach
    // all three vertices.
    return {fixed1616(channelHalf(block[0], c), channelHalf(block[2], c)),
            fixed1616(channelHalf(block[1], c), channelHalf(block[3], c)),
            fixed1616(channelHalf(block[4], c), channelHalf(block[6], c))};
}

// The attribute at the three vertices: along the major edge by the edge
// derivative, and for the third vertex across by the x-derivative.
struct VertexOffsets {
    // d holds each vertex's distance in y from the scanline where the start values apply. dx2 is
    // the distance in x from the major edge to the third vertex, negative when that vertex lies to
    // its left.
    float d[3];
    float dx2;

    float at(const Coefficients& a, int vertex) const {
        const float value = a.start + a.de * d[vertex];
        return vertex == 2 ? value + a.dx * dx2 : value;
    }
};

uint32_t commandId(const DisplayList& command) { return (command.w0 >> 24) & 0x3F; }

// Tests the upper three bits of the 6-bit id, so ids 0x08 to 0x0F match whatever the top two bits
// of the word are.
bool isTriangle(const DisplayList& command) { return ((command.w0 >> 27) & 0x7) == 1; }

// Tile size and the loads share one layout: tile, uls, ult, lrs, lrt (dxt
// for a block load).
using TileCommand = void (RDP::*)(uint8_t, uint16_t, uint16_t, uint16_t, uint16_t);

void tileCommand(State* state, const DisplayList& c, TileCommand command) {
    (state->rdp.get()->*command)(uint8_t(c.p1(24, 3)), uint16_t(c.p0(12, 12)), uint16_t(c.p0(0, 12)),
                                 uint16_t(c.p1(12, 12)), uint16_t(c.p1(0, 12)));
}

void texrectCommon(State* state, const DisplayList& command, int16_t s, int16_t t, int16_t dsdx, int16_t dtdy,
                   bool flip) {
    // The upper-left corner is in w1 and the lower-right one in w0, the other way round from the
    // scissor and tile commands.
    state->rdp->drawTexRect(int32_t(command.p1(12, 12)), int32_t(command.p1(0, 12)), int32_t(command.p0(12, 12)),
                            int32_t(command.p0(0, 12)), uint8_t(command.p1(24, 3)), s, t, dsdx, dtdy, flip);
}

// The display-list form reads its coordinates from the two half commands
// that follow it, and consumes them.
void texrectHLE(State* state, DisplayList** dl, bool flip) {
    DisplayList* command = *dl;
    // The check covers the rectangle and both half commands, and has to come before command[1] and
    // command[2] are read.
    if (!state->commandsInRDRAM(command, 3)) {
        state->reportBadCommand("A texture rectangle ends outside console memory; it is skipped.");
        *dl = nullptr;
        return;
    }
    const DisplayList& first = command[1];
    const DisplayList& second = command[2];
    texrectCommon(state, command[0], int16_t(first.p1(16, 16)), int16_t(first.p1(0, 16)), int16_t(second.p1(16, 16)),
                  int16_t(second.p1(0, 16)), flip);
    *dl = command + 2;
}

void texrectRaw(State* state, DisplayList** dl, bool flip) {
    const DisplayList* command = *dl;
    // Here one 64-bit word holds all four values, s and t in w0 and the two steps in w1, while the
    // display-list form takes them from the w1 of two commands.
    const DisplayList& second = command[1];
    texrectCommon(state, command[0], int16_t(second.p0(16, 16)), int16_t(second.p0(0, 16)), int16_t(second.p1(16, 16)),
                  int16_t(second.p1(0, 16)), flip);
}

} // namespace

void GBI_RDP::setup(GBI* gbi, bool hle) {
    // For display lists the 6-bit id is placed under 0xC0, so 0x24 lands in slot 0xE4; for raw
    // streams it stays at 0x24.
    const uint32_t slotBase = hle ? 0xC0 : 0x00;
    const auto put = [gbi, slotBase](uint32_t id, GBIFunction handler) { gbi->functions[slotBase | id] = handler; };
    gbi->functions[0x00] = &noOp;
    put(0x24, hle ? &texrect : &texrectLLE);
    put(0x25, hle ? &texrectFlip : &texrectFlipLLE);
    put(0x26, &loadSync);
    put(0x27, &pipeSync);
    put(0x28, &tileSync);
    put(0x29, &fullSync);
    put(0x2A, &setKeyGB);
    put(0x2B, &setKeyR);
    put(0x2C, &setConvert);
    put(0x2D, &setScissor);
    put(0x2E, &setPrimDepth);
    put(0x2F, &setOtherMode);
    put(0x30, &loadTLUT);
    put(0x32, &setTileSize);
    put(0x33, &loadBlock);
    put(0x34, &loadTile);
    put(0x35, &setTile);
    put(0x36, &fillRect);
    put(0x37, &setFillColor);
    put(0x38, &setFogColor);
    put(0x39, &setBlendColor);
    put(0x3A, &setPrimColor);
    put(0x3B, &setEnvColor);
    put(0x3C, &setCombine);
    put(0x3D, &setTextureImage);
    put(0x3E, &setDepthImage);
    put(0x3F, &setColorImage);
    // Only raw streams carry triangles as edge coefficients. In the display-list form the slots
    // 0xC8 to 0xCF are left as they were.
    if (!hle) {
        for (uint32_t id = 0x08; id <= 0x0F; id++) {
            put(id, &tri);
        }
    }
}

void GBI_RDP::noOp(State*, DisplayList**) {}
void GBI_RDP::texrect(State* state, DisplayList** dl) { texrectHLE(state, dl, false); }
void GBI_RDP::texrectFlip(State* state, DisplayList** dl) { texrectHLE(state, dl, true); }
void GBI_RDP::texrectLLE(State* state, DisplayList** dl) { texrectRaw(state, dl, false); }
void GBI_RDP::texrectFlipLLE(State* state, DisplayList** dl) { texrectRaw(state, dl, true); }
// Of the four syncs only fullSync has an effect; the other three have empty handlers so that their
// slots are filled.
void GBI_RDP::loadSync(State*, DisplayList**) {}
void GBI_RDP::pipeSync(State*, DisplayList**) {}
void GBI_RDP::tileSync(State*, DisplayList**) {}

void GBI_RDP::fullSync(State* state, DisplayList**) {
    state->fullSync();
    // The interrupt tells the console program that the RDP is done, so it comes after the sync.
    state->dpInterrupt();
}

void GBI_RDP::setKeyGB(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    // Centre and scale come from w1 and the width from w0, first for green and then for blue.
    state->rdp->setKeyGB(c.p1(24, 8), c.p1(16, 8), c.p0(12, 12), c.p1(8, 8), c.p1(0, 8), c.p0(0, 12));
}

void GBI_RDP::setKeyR(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    state->rdp->setKeyR(c.p1(8, 8), c.p1(0, 8), c.p1(16, 12));
}

void GBI_RDP::setConvert(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    // The third coefficient is split over the words: the low four bits of w0 are its top and the
    // high five bits of w1 its bottom, so 0xA and 0x3 give 0x143. All six are passed as stored, 0
    // to 511, without sign extension.
    state->rdp->setConvert(int32_t(c.p0(13, 9)), int32_t(c.p0(4, 9)), int32_t((c.p0(0, 4) << 5) | c.p1(27, 5)),
                           int32_t(c.p1(18, 9)), int32_t(c.p1(9, 9)), int32_t(c.p1(0, 9)));
}

void GBI_RDP::setScissor(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    state->rdp->setScissor(uint8_t(c.p1(24, 2)), int32_t(c.p0(12, 12)), int32_t(c.p0(0, 12)), int32_t(c.p1(12, 12)),
                           int32_t(c.p1(0, 12)));
}

void GBI_RDP::setPrimDepth(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    state->rdp->setPrimDepth(uint16_t(c.p1(16, 16)), uint16_t(c.p1(0, 16)));
}

void GBI_RDP::setOtherMode(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    state->rdp->setOtherMode(c.p0(0, 24), c.w1);
}

void GBI_RDP::loadTLUT(State* state, DisplayList** dl) { tileCommand(state, **dl, &RDP::loadTLUT); }

void GBI_RDP::setTileSize(State* state, DisplayList** dl) { tileCommand(state, **dl, &RDP::setTileSize); }

void GBI_RDP::loadBlock(State* state, DisplayList** dl) { tileCommand(state, **dl, &RDP::loadBlock); }

void GBI_RDP::loadTile(State* state, DisplayList** dl) { tileCommand(state, **dl, &RDP::loadTile); }

void GBI_RDP::setTile(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    // After the palette the wrap settings go in pairs, T before S: mode, mask and shift.
    state->rdp->setTile(uint8_t(c.p1(24, 3)), uint8_t(c.p0(21, 3)), uint8_t(c.p0(19, 2)), uint16_t(c.p0(9, 9)),
                        uint16_t(c.p0(0, 9)), uint8_t(c.p1(20, 4)), uint8_t(c.p1(18, 2)), uint8_t(c.p1(8, 2)),
                        uint8_t(c.p1(14, 4)), uint8_t(c.p1(4, 4)), uint8_t(c.p1(10, 4)), uint8_t(c.p1(0, 4)));
}

void GBI_RDP::fillRect(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    state->rdp->fillRect(int32_t(c.p1(12, 12)), int32_t(c.p1(0, 12)), int32_t(c.p0(12, 12)), int32_t(c.p0(0, 12)));
}

void GBI_RDP::setFillColor(State* state, DisplayList** dl) { state->rdp->setFillColor((*dl)->w1); }
void GBI_RDP::setFogColor(State* state, DisplayList** dl) { state->rdp->setFogColor((*dl)->w1); }
void GBI_RDP::setBlendColor(State* state, DisplayList** dl) { state->rdp->setBlendColor((*dl)->w1); }
void GBI_RDP::setEnvColor(State* state, DisplayList** dl) { state->rdp->setEnvColor((*dl)->w1); }

void GBI_RDP::setPrimColor(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    state->rdp->setPrimColor(uint8_t(c.p0(0, 8)), uint8_t(c.p0(8, 5)), c.w1);
}

void GBI_RDP::setCombine(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    // w1 becomes the upper half, the reverse of the order in the command. The command id is not
    // masked off and stays in bits 24 to 31.
    state->rdp->setCombine(uint64_t(c.w1) << 32 | c.w0);
}

void GBI_RDP::setTextureImage(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    // The width is stored less one, so 319 means 320 pixels; the colour image does the same.
    state->rdp->setTextureImage(uint8_t(c.p0(21, 3)), uint8_t(c.p0(19, 2)), uint16_t(c.p0(0, 12) + 1), c.w1);
}

void GBI_RDP::setDepthImage(State* state, DisplayList** dl) { state->rdp->setDepthImage((*dl)->w1); }

void GBI_RDP::setColorImage(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    state->rdp->setColorImage(uint8_t(c.p0(21, 3)), uint8_t(c.p0(19, 2)), uint16_t(c.p0(0, 12) + 1), c.w1);
}

void GBI_RDP::tri(State* state, DisplayList** dl) { *dl = decodeTriangles(state, *dl, 256); }

void GBI_RDP::getTrianglePointers(DisplayList* command, unsigned long maxCommands, DisplayList*& next,
                                  std::vector<DisplayList*>& triangles, bool& incomplete) {
    triangles.clear();
    incomplete = false;
    // Until a whole triangle is found, next stays on the command itself, so a caller can tell that
    // nothing was taken. The list ends up with one entry or none.
    next = command;
    if (maxCommands == 0 || !isTriangle(*command)) {
        return;
    }
    const uint32_t id = commandId(*command);
    // Four words of edges, then eight each for shade and texture and two for depth, as the id's
    // low bits say: id 0x08 takes 4 words and id 0x0F takes 22.
    const unsigned long length = 4 + ((id & 4) ? 8 : 0) + ((id & 2) ? 8 : 0) + ((id & 1) ? 2 : 0);
    if (length > maxCommands) {
        // The triangle runs past the words at hand; its start is kept in next and it is not added
        // to the list.
        incomplete = true;
        return;
    }
    triangles.push_back(command);
    next = command + length;
}

DisplayList* GBI_RDP::decodeTriangles(State* state, DisplayList* command, unsigned long maxCommands) {
    RDP& rdp = *state->rdp;
    DisplayList* next;
    bool incomplete;
    getTrianglePointers(command, maxCommands, next, rdp.triangleCommands, incomplete);
    if (rdp.triangleCommands.empty()) {
        return command;
    }

    const size_t needed = 3 * rdp.triangleCommands.size();
    // The buffers only grow, with half as much to spare: 3 vertices make room for 4. Resizing can
    // move the storage, so the pointers into them are taken afterwards.
    if (rdp.trianglePositions.size() < needed) {
        rdp.trianglePositions.resize(needed + needed / 2);
    }
    if (rdp.triangleColors.size() < needed) {
        rdp.triangleColors.resize(needed + needed / 2);
    }
    if (rdp.triangleTexcoords.size() < needed) {
        rdp.triangleTexcoords.resize(needed + needed / 2);
    }

    const DisplayList* edge = rdp.triangleCommands[0];
    const uint32_t id = commandId(edge[0]);
    const bool shaded = id & 4;
    const bool textured = id & 2;
    const bool depth = id & 1;

    // The y values are signed with two fraction bits: 0x00A2 is 162 / 4 = 40.5. yh is the top of
    // the triangle, ym the middle vertex and yl the bottom.
    const float yl = float(int16_t(lowerHalf(edge[0].w0))) / 4.0f;
    const float ym = float(int16_t(upperHalf(edge[0].w1))) / 4.0f;
    const float yh = float(int16_t(lowerHalf(edge[0].w1))) / 4.0f;
    const float xl = float(int32_t(edge[1].w0)) / 65536.0f;
    const float xh = float(int32_t(edge[2].w0)) / 65536.0f;
    const float slope = float(int32_t(edge[2].w1)) / 65536.0f; // DxHDy, the major edge
    // xh belongs to the scanline at or above the top vertex, not to yh itself, so the edge line is
    // anchored at the floor. With yh 10.5, xh 20 and slope 0.5, b is 15 and the top vertex lies at
    // x = 20.25.
    const float f = std::floor(yh);
    const float b = xh - slope * f;

    hlslpp::float4* positions = &rdp.trianglePositions[0];
    hlslpp::float4* colors = &rdp.triangleColors[0];
    hlslpp::float2* texcoords = &rdp.triangleTexcoords[0];
    positions[0] = {b + slope * yh, yh, 0.0f, 1.0f};
    positions[1] = {b + slope * yl, yl, 0.0f, 1.0f};
    // The first two vertices are the ends of the major edge; the third is where the lower minor
    // edge starts, at xl and ym.
    positions[2] = {xl, ym, 0.0f, 1.0f};
    // With the numbers above, ym 12.5 puts the major edge at x = 21.25, so an xl of 31.25 makes
    // the step across 10.
    const VertexOffsets offsets = {{yh - f, yl - f, ym - f}, xl - (b + slope * ym)};

    const DisplayList* block = edge + 4;
    for (int v = 0; v < 3; v++) {
        // The buffers still hold the last triangle's values, so both are cleared for triangles
        // without a shade or texture block.
        colors[v] = {};
        texcoords[v] = {};
    }
    if (shaded) {
        for (int c = 0; c < 4; c++) {
            const Coefficients channel = blockChannel(block, c);
            for (int v = 0; v < 3; v++) {
                colors[v][c] = offsets.at(channel, v) / 255.0f;
            }
        }
        // The blocks follow each other without gaps, so each one present has to move the pointer
        // on, or the next would be read from the wrong words.
        block += 8;
    }
    if (textured) {
        const Coefficients s = blockChannel(block, 0);
        const Coefficients t = blockChannel(block, 1);
        const Coefficients w = blockChannel(block, 2);
        const bool perspective = rdp.otherMode.H & perspectiveBit;
        for (int v = 0; v < 3; v++) {
            const float sv = offsets.at(s, v);
            const float tv = offsets.at(t, v);
            // With the perspective bit set, s and t are divided by w at each vertex and the
            // position gets its own w. Without it the w channel is not used and the position keeps
            // 1.
            if (perspective) {
                const float wv = offsets.at(w, v);
                positions[v].w = 65536000.0f / wv;
                texcoords[v] = {sv / wv * 1024.0f, tv / wv * 1024.0f};
            } else {
                texcoords[v] = {sv / 16.0f, tv / 16.0f};
            }
        }
        block += 8;
    }
    if (depth) {
        // Each depth coefficient is a 32-bit value scaled by 2^-31.
        constexpr float depthScale = 1.0f / 2147483648.0f;
        // Unlike shade and texture, depth values are whole 32-bit words and not split halves:
        // start, x-derivative and edge derivative in that order. 0x40000000 becomes 0.5.
        const Coefficients z = {float(int32_t(block[0].w0)) * depthScale, float(int32_t(block[0].w1)) * depthScale,
                                float(int32_t(block[1].w0)) * depthScale};
        for (int v = 0; v < 3; v++) {
            positions[v].z = offsets.at(z, v);
        }
    }

    // The tile comes from bits 16 to 18 of the first word and the level from bits 19 to 21.
    rdp.drawTris(1, &positions[0].x, &texcoords[0].x, &colors[0].x, uint8_t(edge[0].p0(16, 3)),
                 uint8_t(edge[0].p0(19, 3)));
    return next;
}

} // namespace Lantern
