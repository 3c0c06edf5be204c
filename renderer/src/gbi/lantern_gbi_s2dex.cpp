/*
 * Executes the 2D commands of two microcodes: texture loads from object records, and image
 * backgrounds drawn as textured rectangles. Each setup fills one microcode's opcode table, and
 * both tables share the handlers for loads and backgrounds. Such a handler copies its record from
 * console memory into the RSP's scratch buffer, decodes it there and then issues tile, load and
 * rectangle calls to the RDP. With the framebuffer fast path on, a background first tries to draw
 * in one piece; otherwise it passes through TMEM in horizontal bands, each loaded before its
 * rectangle is drawn.
 */
#include "lantern/gbi/lantern_gbi_s2dex.hpp"

#include "lantern/common/lantern_console_memory.hpp"
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/gbi/lantern_gbi_extended.hpp"
#include "lantern/gbi/lantern_gbi_families.hpp"
#include "lantern/gbi/lantern_gbi_rdp.hpp"
#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Lantern {

namespace {

// The copy takes 40 bytes of the record; scaleBgFromScratch decodes the first 36 of them.
constexpr uint32_t backgroundBytes = 40;
constexpr uint32_t bilinearFilter = 0x2000;

// The microcode keeps these values in 16-bit registers.
int32_t s16(int64_t value) { return int16_t(uint16_t(uint64_t(value))); }

// Address arithmetic of the microcode: 32 bits that wrap.
uint32_t wrapMultiply(int64_t a, int64_t b) { return uint32_t(uint64_t(a) * uint64_t(b)); }

// Rounds toward negative infinity where C++ division rounds toward zero: -7 / 2 gives -4 here, not
// -3. bg1Cyc needs this when the first row lies above imageYorig. The divisor must not be zero.
int64_t floorDivide(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The next command, when it lies in console memory and is the microcode's
// first half command, makes the current one a texture rectangle.
void rdpHalf0Common(State* state, DisplayList** dl, uint32_t halfOpcode) {
    const DisplayList* command = *dl;
    // The range check covers both commands and comes first, so the look at command[1] stays inside
    // console memory even at its very end. If either test fails, the command does nothing.
    if (!state->commandsInRDRAM(command, 2) || (command[1].w0 >> 24) != halfOpcode) {
        return;
    }
    GBI_RDP::texrect(state, dl);
}

// Reads the background record at the command's address; false when it
// cannot be drawn.
bool readBackground(State* state, const DisplayList& c, GBI_S2DEX::uObjScaleBg_t& bg) {
    if (!GBI_S2DEX::readS2DStruct(state, c.w1, backgroundBytes)) {
        return false;
    }
    bg = GBI_S2DEX::scaleBgFromScratch(state->rsp->objScratch);
    // Both background handlers rely on this limit: bgCopy indexes a table of four entries with the
    // pixel size, and bg1Cyc shifts by it.
    if (bg.imageSiz > 3) {
        state->reportBadCommand("A background has a pixel size beyond 32 bits; it is skipped.");
        return false;
    }
    return true;
}

} // namespace

void GBI_S2DEX::setup(GBI* gbi) {
    GBIFunction* f = gbi->functions;
    f[0x00] = &GBI_EXTENDED::noOpHook;
    f[0x01] = &bg1Cyc;
    f[0x02] = &bgCopy;
    f[0x06] = &GBI_F3D::runDl;
    f[0xAF] = &GBI_F3DEX::loadUCode;
    f[0xB1] = &objRenderMode;
    f[0xB3] = &GBI_F3D::rdpHalf2;
    // rdpHalf0 looks for this same opcode, 0xB4, in the command that follows it, so the two
    // numbers must change together.
    f[0xB4] = &GBI_F3D::rdpHalf1;
    f[0xB8] = &GBI_F3D::endDl;
    f[0xB9] = &GBI_F3D::setOtherModeL;
    f[0xBA] = &GBI_F3D::setOtherModeH;
    f[0xBC] = &moveWord;
    f[0xC1] = &objLoadTxtr;
    f[0xC2] = &objLoadTxSprite;
    f[0xC3] = &objLoadTxRect;
    f[0xC4] = &objLoadTxRectR;
    f[0xE4] = &rdpHalf0;
    f[0xFD] = &GBI_F3D::setTextureImage;
    f[0xFE] = &GBI_F3D::setDepthImage;
    f[0xFF] = &GBI_F3D::setColorImage;
    gbi->resetFromTask = &reset;
    gbi->resetFromLoad = nullptr;
    GBI_F3D::setConstants(gbi);
}

void GBI_S2DEX::reset(State* state) { state->rsp->setObjRenderMode(0); }

void GBI_S2DEX::objRenderMode(State* state, DisplayList** dl) { state->rsp->setObjRenderMode((*dl)->w1); }

void GBI_S2DEX::moveWord(State* state, DisplayList** dl) {
    // The index sits in the low byte of w0 here. Index 8 is dropped, and other indices go on to
    // the 3D handler.
    if ((*dl)->p0(0, 8) != 8) {
        GBI_F3D::moveWord(state, dl);
    }
}

void GBI_S2DEX::rdpHalf0(State* state, DisplayList** dl) { rdpHalf0Common(state, dl, 0xB4); }

void GBI_S2DEX::objLoadTxtr(State* state, DisplayList** dl) {
    // The low byte of w0 is the record size less one: 0x17 asks for 24 bytes, exactly what
    // txtrFromScratch reads. The opcode in the upper bits falls away under the mask in
    // readS2DStruct.
    if (readS2DStruct(state, (*dl)->w1, (*dl)->w0 + 1)) {
        const uObjTxtr txtr = txtrFromScratch(state->rsp->objScratch);
        doLoadTxtr(state, &txtr);
    }
}

// The sprite and rectangle variants load their texture and draw nothing.
void GBI_S2DEX::objLoadTxSprite(State* state, DisplayList** dl) { objLoadTxtr(state, dl); }
void GBI_S2DEX::objLoadTxRect(State* state, DisplayList** dl) { objLoadTxtr(state, dl); }
void GBI_S2DEX::objLoadTxRectR(State* state, DisplayList** dl) { objLoadTxtr(state, dl); }

bool GBI_S2DEX::readS2DStruct(State* state, uint32_t address, uint32_t size) {
    // Records start on 8-byte boundaries within a 24-bit address, so 0x123457 is read from
    // 0x123450.
    const uint32_t physical = state->rsp->fromSegmentedMasked(address) & 0xFFFFF8;
    const uint32_t bytes = size & 0xFF;
    if (!state->rdramContains(physical, bytes)) {
        state->reportBadCommand("A 2D object record lies outside console memory; it is skipped.");
        return false;
    }
    // The scratch buffer is shared by all records: decode one before reading the next. Bytes past
    // the given size keep what was there before.
    std::memcpy(state->rsp->objScratch, state->fromRDRAM(physical), bytes);
    return true;
}

// Position and count are taken modulo 32, so a count of 32 acts as 0 and yields 0. For example,
// value 0x00FC1033, position 16 and count 8 give 0xFC.
uint32_t GBI_S2DEX::extractBits(uint32_t value, uint32_t position, uint32_t count) {
    return (value >> (position & 31)) & ~(0xFFFFFFFFu << (count & 31));
}

GBI_S2DEX::uObjScaleBg_t GBI_S2DEX::scaleBgFromScratch(const uint8_t* s) {
    // The values fill the structure by position, so their order must match its declaration; the
    // numbers are byte offsets into the big-endian record.
    return {consoleU16(s, 0),  consoleU16(s, 2),  consoleS16(s, 4),  consoleU16(s, 6),  consoleU16(s, 8),
            consoleU16(s, 10), consoleS16(s, 12), consoleU16(s, 14), consoleU32(s, 16), consoleU16(s, 20),
            consoleU8(s, 22),  consoleU8(s, 23),  consoleU16(s, 24), consoleU16(s, 26), consoleU16(s, 28),
            consoleU16(s, 30), consoleS32(s, 32)};
}

GBI_S2DEX::uObjTxtr GBI_S2DEX::txtrFromScratch(const uint8_t* s) {
    return {consoleU32(s, 0),  consoleU32(s, 4),  consoleU16(s, 8),  consoleU16(s, 10),
            consoleU16(s, 12), consoleU16(s, 14), consoleU32(s, 16), consoleU32(s, 20)};
}

void GBI_S2DEX::doLoadTxtr(State* state, const uObjTxtr* txtr) {
    // The sid is a byte offset into four 32-bit status words: 0, 4, 8 and 12 select slots 0 to 3,
    // and larger ones load nothing.
    const uint32_t slot = (txtr->sid >> 2) & 63;
    if (slot >= 4) {
        return;
    }
    uint32_t& status = state->rsp->objStatus[slot];
    // Only the bits under the mask take part. A flag with a bit outside its mask can never match,
    // so such a record loads each time.
    if ((status & txtr->mask) == txtr->flag) {
        return; // already loaded
    }
    status = (status & ~txtr->mask) | (txtr->flag & txtr->mask);

    RDP& rdp = *state->rdp;
    const uint32_t tsize = txtr->tsize;
    rdp.setTextureImage(0, 2, uint16_t(tsize + 1), state->rsp->fromSegmented(txtr->image));
    // Bits 16-23 of the type shape the tile: 0xFC rounds a tile's width to
    // whole words, 0 gives blocks and palettes no line.
    const uint32_t shape = uint32_t(int32_t(int8_t(extractBits(txtr->type, 16, 8))));
    // With shape 0xFC and tsize 31, 32 texels shifted left by 7 give 4096, and the shift by 9
    // below turns that into a line of 8 words, which is 32 texels of 16 bits. The low nine bits
    // carry the TMEM address.
    const uint32_t x = (((tsize + 1) & shape) << 7) | txtr->tmem;
    // The second byte of the type moves up to bits 16-23, from which size and format are cut: 0x10
    // there gives size 2 and format 0.
    const uint32_t y = x | ((txtr->type & 0xFF00) << 8);
    rdp.setTile(7, uint8_t(y >> 21), uint8_t((y >> 19) & 3), uint16_t((y >> 9) & 0x1FF), uint16_t(x & 0x1FF), 0, 0, 0,
                0, 0, 0, 0);

    // The top four bits of tline are merged into the low end of the coordinate: tsize 2 and tline
    // 0x3000 give 8 | 3 = 11. The remaining 12 bits of tline are passed as the last argument of
    // block and tile loads.
    const uint16_t lrs = uint16_t(((tsize & 0x3FF) << 2) | (uint32_t(txtr->tline) >> 12));
    switch (txtr->type & 0x3F) {
    case 0x30:
        rdp.loadTLUT(7, 0, 0, lrs, 0);
        break;
    case 0x33:
        rdp.loadBlock(7, 0, 0, lrs, txtr->tline & 0xFFF);
        break;
    case 0x34:
        rdp.loadTile(7, 0, 0, lrs, txtr->tline & 0xFFF);
        break;
    default:
        break;
    }
}

void GBI_S2DEX::bgCopy(State* state, DisplayList** dl) {
    uObjScaleBg_t bg;
    if (!readBackground(state, **dl, bg)) {
        return;
    }
    RDP& rdp = *state->rdp;
    state->rsp->setTextureImage(bg.imageFmt, bg.imageSiz, uint16_t(bg.imageW >> 2),
                                state->rsp->fromSegmented(bg.imagePtr));
    // For 8-bit and 4-bit images this line is four and sixteen times the row
    // length, as the microcode sets it; it enters the texture hashes.
    static constexpr uint32_t lineShift[4] = {2, 3, 4, 4};
    const uint16_t line = uint16_t(bg.imageW >> lineShift[bg.imageSiz]);
    const uint8_t palette = uint8_t(bg.imagePal & 0xFF);
    // Tile 7 loads and tile 0 draws. Both describe TMEM address 0 with the same line, so a
    // rectangle samples exactly what was loaded last.
    rdp.setTile(7, bg.imageFmt, bg.imageSiz, line, 0, palette, 0, 0, 0, 0, 0, 0);
    rdp.setTile(0, bg.imageFmt, bg.imageSiz, line, 0, palette, 0, 0, 0, 0, 0, 0);

    // Sizes count quarter pixels and the corner is inclusive: an image 320 texels wide has imageW
    // 1280 and ends at 1276.
    const uint16_t lrs = uint16_t(bg.imageW - 4);
    const int32_t right = bg.frameX + bg.frameW - 4;
    if (state->ext.enhancementConfig->s2dex.framebufferFastPath) {
        const uint16_t lrt = uint16_t(bg.imageH - 4);
        uint64_t hash = 0;
        bool drawNow =
            rdp.loadTileReplacementCheck(7, 0, 0, lrs, lrt, bg.imageSiz, bg.imageFmt, bg.imageLoad, bg.imagePal, hash);
        // The copy check runs only when the replacement check has declined. If both decline,
        // control falls through to the bands below, inside the sprite command started here.
        if (!drawNow) {
            drawNow = rdp.loadTileCopyCheck(7, 0, 0, lrs, lrt);
        }
        state->startSpriteCommand(hash);
        if (drawNow) {
            rdp.setTileReplacementHash(0, hash);
            rdp.setTileSize(0, 0, 0, lrs, lrt);
            rdp.loadTile(7, 0, 0, lrs, lrt);
            rdp.drawTexRect(bg.frameX, bg.frameY, right, bg.frameY + bg.frameH - 4, 0, 0, 0, 0x1000, 0x400, false);
            // The hash applies to this one rectangle; left on tile 0, it would carry over to later
            // draws with that tile.
            rdp.clearTileReplacementHash(0);
            state->endSpriteCommand();
            return;
        }
    }

    // Copy rectangles step 4.0 texels per pixel across, as copy mode does,
    // and 1.0 down.
    const int32_t rows = bg.imageFmt == 2 ? (bg.scaleH >> 1) : bg.scaleH;
    rdp.setTileSize(0, 0, 0, lrs, uint16_t(rows - 4));
    if (rows != 0 && bg.imageH >= rows) {
        // Only whole bands are drawn: imageH 960 with rows 48 makes 20 bands of 12 rows. Each
        // lands at TMEM address 0, so the tile size set above serves them all.
        for (int32_t i = 0; i < bg.imageH / rows && !state->frameOverBudget(); i++) {
            const int32_t g = rows * i;
            rdp.loadTile(7, 0, uint16_t(g), lrs, uint16_t(g + rows - 4));
            rdp.drawTexRect(bg.frameX, bg.frameY + g, right, bg.frameY + g + rows - 4, 0, 0, 0, 0x1000, 0x400, false);
        }
    }
    state->endSpriteCommand();
}

void GBI_S2DEX::bg1CycTMEMLoadTile(RDP& rdp, const BandLoad& band, uint32_t address, int32_t rows, int32_t words) {
    rdp.setTextureImage(0, band.siz16, uint16_t(band.stride / 2), address);
    const uint16_t lrt = band.siz16 == 3 ? 0 : uint16_t(rows * 4 - 1);
    // A word holds four 16-bit texels, or 16 quarter texels, so this names the first texel of the
    // last word; loads work in whole words, which brings in the rest.
    rdp.loadTile(7, 0, 0, uint16_t((words * 16 - 16) & 0xFFF0), lrt);
}

void GBI_S2DEX::bg1CycTMEMSetAndLoadTile(RDP& rdp, const BandLoad& band, uint32_t address, int32_t rows, int32_t tmem,
                                         int32_t words) {
    rdp.setTile(7, 0, band.siz16, uint16_t(band.N), uint16_t(tmem), 0, 0, 0, 0, 0, 0, 0);
    bg1CycTMEMLoadTile(rdp, band, address, rows, words);
}

// Loads rowsToLoad rows, plus one more when bilerp is set so that the band's last line can blend
// into the next row. That extra row is not counted in the advance, so the next band loads it again
// as its first.
void GBI_S2DEX::bg1CycTMEMLoad(RDP& rdp, BandLoad& b, int32_t rowsToLoad) {
    const int32_t need = s16(rowsToLoad + b.bilerp);
    // With wrapX set, a row runs past the right edge into the row below it. The image's last row
    // has none below, so it does not count as available and is put together from two pieces.
    const int32_t avail = s16(b.remaining - b.wrapX);
    if (avail >= need) {
        bg1CycTMEMLoadTile(rdp, b, b.load, need, b.N);
        b.load += wrapMultiply(rowsToLoad, b.stride);
        b.remaining = s16(b.remaining - rowsToLoad);
        return;
    }

    // The band reaches the bottom of the image and wraps to its top: the top
    // rows go after the rows still to come, from one row early when that
    // row is odd.
    const uint32_t imageStart = b.base + uint32_t(b.start);
    const int32_t over = s16(need - b.remaining);
    if (over >= 1) {
        // TMEM swaps the halves of words on odd lines, so each load must begin on an even one. The
        // surplus row this brings in is overwritten by the loads below, which therefore must come
        // later.
        const int32_t odd = b.remaining & 1;
        const uint32_t address =
            odd ? (((imageStart - uint32_t(b.stride)) & 0xFFFFFF) | (b.base & 0xFF000000)) : imageStart;
        bg1CycTMEMSetAndLoadTile(rdp, b, address, over + odd, b.N * (b.remaining - odd), b.N);
    }
    if (b.wrapX) {
        const int32_t oddA = avail & 1;
        const int32_t r = avail - oddA;
        // The last row's right part takes e words, and the remaining N - e come from the image's
        // first row, since a step past the right edge continues one row down.
        const int32_t e = (b.stride - b.start) >> 3; // words up to the image's right edge
        const uint32_t left = oddA ? (((b.base - uint32_t(b.stride)) & 0xFFFFFF) | (b.base & 0xFF000000)) : b.base;
        bg1CycTMEMSetAndLoadTile(rdp, b, left, 1 + oddA, r * b.N + e, b.N - e);
        bg1CycTMEMSetAndLoadTile(rdp, b, b.load + wrapMultiply(avail, b.stride) - (oddA ? uint32_t(b.stride) : 0),
                                 1 + oddA, r * b.N, e);
    }
    if (avail >= 1) {
        bg1CycTMEMSetAndLoadTile(rdp, b, b.load, avail, 0, b.N);
    } else {
        // Later calls that take the short path above load through tile 7 as they find it, so it
        // must be left at TMEM address 0 even when no rows are available.
        rdp.setTile(7, 0, b.siz16, uint16_t(b.N), 0, 0, 0, 0, 0, 0, 0, 0);
    }
    const int32_t oldRemaining = b.remaining;
    b.remaining = s16(b.remaining - rowsToLoad);
    if (b.remaining >= 1) {
        b.load += wrapMultiply(rowsToLoad, b.stride);
    } else {
        // k rows of the top are already used. In the example above k is 6 - 4 = 2, so the next
        // band starts at row 2 with imageRows - 2 remaining.
        const int32_t k = rowsToLoad - oldRemaining;
        b.remaining = s16(b.imageRows - k);
        b.load = imageStart + wrapMultiply(k, b.stride);
    }
}

// Frame and image sizes are in quarter pixels, imageX and imageY in 1/32 texel, and the scales in
// 1/1024 texel per pixel, so 1024 means 1:1.
void GBI_S2DEX::bg1Cyc(State* state, DisplayList** dl) {
    uObjScaleBg_t bg;
    if (!readBackground(state, **dl, bg)) {
        return;
    }
    RDP& rdp = *state->rdp;
    RSP& rsp = *state->rsp;
    const bool flip = bg.imageFlip & 1;
    // A scale of zero is raised to one, because both scales are used as divisors below.
    const int64_t sW = std::max<int32_t>(bg.scaleW, 1);
    const int64_t sH = std::max<int32_t>(bg.scaleH, 1);

    // The frame against the image, then against the scissor.
    const int64_t overW = std::max<int64_t>(0, bg.frameW - (((bg.imageW * 1024) / sW - 1) & ~int64_t(3)));
    const int64_t overH = std::max<int64_t>(0, bg.frameH - (((bg.imageH * 1024) / sH - 1) & ~int64_t(3)));
    const int64_t fW = bg.frameW - overW;
    const int64_t fH = bg.frameH - overH;
    const int64_t x0 = s16(bg.frameX + (flip ? overW : 0));
    const FixedRect& scissor = rdp.scissorRectStack[rdp.scissorStackSize - 1];
    const int64_t cL = std::max<int64_t>(0, int64_t(scissor.ulx) - x0);
    const int64_t cT = std::max<int64_t>(0, int64_t(scissor.uly) - bg.frameY);
    const int64_t cR = std::max<int64_t>(0, x0 + fW - scissor.lrx);
    const int64_t cB = std::max<int64_t>(0, bg.frameY + fH - scissor.lry);
    const int32_t visW = s16(fW - cL - cR);
    const int32_t visH = s16(fH - cT - cB);
    if (visW < 1 || visH < 1) {
        return;
    }

    // Bilinear filtering reads one row beyond each band. With the fix enabled, that row is dropped
    // when the RDP's filter mode is not bilinear.
    int32_t bilerp = (rsp.objRenderMode & 0x08) ? 1 : 0;
    if ((rdp.otherMode.H & 0x3000) != bilinearFilter && state->ext.enhancementConfig->s2dex.fixBilerpMismatch) {
        bilerp = 0;
    }

    // Where the texture starts: wrapped into the image across and down.
    const int32_t W8 = s16(bg.imageW * 8);
    const int32_t H8 = s16(bg.imageH * 8);
    // The shift by 7 turns quarter pixels times scale into 1/32 texels: 40 * 1024 >> 7 is 320, or
    // ten texels. A flipped image begins at its right side, so the right clip counts instead.
    int32_t sx = s16(bg.imageX + (((flip ? cR : cL) * sW) >> 7));
    int64_t ty = bg.imageY + ((cT * sH) >> 7);
    int64_t yo = bg.imageYorig;
    // Passing the right edge continues one row lower. The origin moves along, which keeps ty - yo,
    // and with it the band layout, unchanged. The test for a positive size prevents an endless
    // loop.
    while (W8 > 0 && sx >= W8) {
        sx = s16(sx - W8);
        ty += 32;
        yo += 32;
    }
    while (H8 > 0 && s16(ty) >= H8) {
        ty -= H8;
        yo -= H8;
    }
    const int32_t x1 = int32_t(x0 + cL);
    const uint32_t span = uint32_t(uint64_t(int64_t(visW) * sW) << 9);
    // The upper half of span is the visible width in 1/32 texels. A visW of 1276 at 1:1 gives
    // 10208; bilerp adds 32 and reaches a W8 of 10240, so even sx 0 wraps.
    const int32_t wrapX = sx + int32_t(((span & 0xFFFF0000u) + (uint32_t(bilerp) << 21)) >> 16) >= W8 ? 1 : 0;

    // The TMEM shape of a band: words per line and image rows per band.
    int32_t tmemSize = bg.imageFmt == 2 ? 256 : 512;
    int32_t widthNeeded = std::min<int32_t>(int32_t(bilerp * 32 + ((bg.frameW * sW) >> 7)), W8);
    if (bg.imageSiz == 3) {
        tmemSize = 480;
        widthNeeded = 10240;
    }
    const int32_t L = 512 >> bg.imageSiz;
    // L is the number of 1/32 texels in a TMEM word, 128 for 16-bit images. A width of 10240 needs
    // 80 words, plus one because the first texel may lie inside a word.
    const int32_t N = (widthNeeded + L - 1) / L + 1;
    // An imageW of 4096 makes W8 wrap to -32768 and N negative; the test also keeps zero out of
    // the division below.
    if (N < 1) {
        state->reportBadCommand("A background needs no TMEM words per line; it is skipped.");
        return;
    }
    // For N 81 and bilerp 1, 512 / 81 - 1 gives 5 rows per band; at 1:1 P is then 5120, or five
    // screen lines.
    const int32_t O = tmemSize / N - bilerp;
    const int64_t P = (int64_t(O) << 20) / sH; // band height in 1/1024 screen lines

    // The first image row on screen and its fraction.
    const int64_t Q = floorDivide((ty - yo) * 32, sH);
    const int64_t q = Q * 1024;
    const int64_t S = P > 0 ? floorDivide(q, P) : 0;
    const int64_t rem = q - ((S * P) & ~int64_t(0x3FF));
    const int64_t sub = (rem >> 10) * sH;
    const int32_t tFrac = int32_t((sub >> 5) & 0x1F);
    const int32_t skip = int32_t(sub >> 10);
    const int32_t rows = bg.imageH >> 2;
    // The unsigned shift still works for a negative origin: -32 becomes 0x07FFFFFF, which s16
    // turns into -1. The result is folded into the image once in either direction.
    int32_t row = s16(S * O + (uint32_t(yo) >> 5) + skip);
    if (row < 0) {
        row = s16(row + rows);
    }
    if (row >= rows) {
        row = s16(row - rows);
    }

    const uint32_t base = rsp.fromSegmented(bg.imagePtr);
    // Loads start at whole words, and the rest becomes the rectangle's S coordinate: for 16-bit
    // texels, sx 330 gives byte offset 16 and a remainder of 74.
    const int32_t start = (sx / L) << 3;
    const int32_t stride = ((W8 / L) & 0x1FFF) << 3;
    const uint32_t rowStart = base + uint32_t(start & 0xFFF8);
    const uint32_t first = rowStart + wrapMultiply(row, stride);
    // Tile 0 mirrors, so a flipped image starts at a negative S and counts up toward zero, reading
    // the texels backwards with a positive step.
    const int32_t sS = flip ? s16(-(sx & (L - 1)) - int32_t(span >> 16)) : (sx & (L - 1));

    const uint8_t siz16 = bg.imageSiz == 3 ? 3 : 2;
    const uint8_t palette = uint8_t(bg.imagePal & 0xFF);
    // Loading as 16-bit texels moves the same words whatever the image's own size is; only 32-bit
    // images need their own load size. Tile 0 then reads the words in the true format.
    rdp.setTile(7, 0, siz16, uint16_t(N), 0, 0, 0, 0, 0, 0, 0, 0);
    rdp.setTile(0, bg.imageFmt, bg.imageSiz, uint16_t(N), 0, palette, 1, 1, 15, 15, 0, 0);

    const int16_t dsdx = int16_t(sW);
    const int16_t dtdy = int16_t(sH);
    if (state->ext.enhancementConfig->s2dex.framebufferFastPath) {
        const uint16_t uls = uint16_t(sS);
        const uint16_t lrs = uint16_t(bg.imageW + sS);
        const uint16_t lrt = uint16_t(bg.imageH + tFrac);
        rdp.setTextureImage(0, siz16, uint16_t(stride / 2), first);
        rdp.setTileSize(0, uls, uint16_t(tFrac), lrs, lrt);
        uint64_t hash = 0;
        bool drawNow = rdp.loadTileReplacementCheck(7, uls, uint16_t(tFrac), lrs, lrt, bg.imageSiz, bg.imageFmt,
                                                    bg.imageLoad, bg.imagePal, hash);
        if (!drawNow) {
            drawNow = rdp.loadTileCopyCheck(7, uls, uint16_t(tFrac), lrs, lrt);
        }
        state->startSpriteCommand(hash);
        if (drawNow) {
            rdp.setTileReplacementHash(0, hash);
            rdp.loadTile(7, uls, uint16_t(tFrac), lrs, lrt);
            const int32_t y0 = int32_t(bg.frameY + cT) & 0xFFFC;
            rdp.drawTexRect(x1, y0, x1 + visW, y0 + visH, 0, int16_t(sS), int16_t(tFrac), dsdx, dtdy, false);
            rdp.clearTileReplacementHash(0);
            state->endSpriteCommand();
            return;
        }
    }

    // The banded path. A band without image rows cannot advance; such a
    // background draws nothing.
    rdp.setTileSize(0, 0, 0, 0, 0);
    // With O at least 1 and a 16-bit scale, P is at least 16, so the division by P further down is
    // defined.
    if (visH < 4 || O < 1) {
        state->endSpriteCommand();
        return;
    }
    BandLoad band = {base, first, s16((H8 >> 5) - row), stride, start, H8 >> 5, N, siz16, bilerp, wrapX};
    int32_t y = s16(bg.frameY + cT) >> 2;
    const int32_t lines = (visH >> 2) & 0x3FFF;
    // Height left in the first band, in 1/1024 lines: P 5120 and rem 2048 leave 3072, or three
    // lines.
    int64_t Y = ((S * P) & 0x3FF) + P - rem;
    const int32_t firstRows = O - skip;
    const int32_t right = s16(x1 + visW);

    int32_t linesLeft;
    if (s16(Y >> 10) >= 1) {
        const int64_t bandLines = Y >> 10;
        const int32_t left = s16(lines - bandLines);
        Y = (((S * P) & 0x3FF) + P) & 0x3FF;
        // When the picture ends inside this band, only the rows it needs are loaded: 3 firstRows
        // and left -2 at 1:1 give 2 rows, one of them spare for rounding.
        const int32_t rowsToLoad =
            left >= 0 ? firstRows : s16(std::min<int64_t>(O, firstRows + ((left * sH) >> 10) + 1));
        const int32_t drawn = left >= 0 ? int32_t(bandLines) : lines;
        bg1CycTMEMLoad(rdp, band, rowsToLoad);
        rdp.drawTexRect(x1, y << 2, right, s16((y + drawn) << 2), 0, int16_t(sS), int16_t(tFrac), dsdx, dtdy, false);
        y += drawn;
        linesLeft = left;
    } else {
        band.remaining = s16(band.remaining - firstRows);
        if (band.remaining > 0) {
            band.load = first + wrapMultiply(firstRows, stride);
        } else {
            // The remaining count is zero or negative here, so subtracting it moves down from the
            // image's top: -2 gives the third row.
            band.load = rowStart - wrapMultiply(band.remaining, stride);
            band.remaining = s16(band.remaining + band.imageRows);
        }
        linesLeft = lines;
    }

    // A band of P/1024 lines needs at most 1024 / P empty steps per line; a
    // record whose values wrap the microcode's 16-bit registers could step
    // forever, so the walk ends after that many steps.
    int64_t stepsLeft = int64_t(lines + 1) * (1024 / P + 2);
    while (linesLeft >= 1 && stepsLeft-- > 0 && !state->frameOverBudget()) {
        // The fraction of a line carries over between bands. With P 3413 the bands cover 3, 3, 3
        // and then 4 lines, so rounding never builds up into a gap.
        Y += P;
        if (s16(Y >> 10) <= 0) {
            // The band covers no whole screen line: skip its rows.
            band.remaining = s16(band.remaining - O);
            if (band.remaining >= 1) {
                band.load += wrapMultiply(O, stride);
            } else {
                band.load = rowStart - wrapMultiply(band.remaining, stride);
                band.remaining = s16(band.remaining + band.imageRows);
            }
            continue;
        }
        const int64_t bandLines = Y >> 10;
        const int32_t left = s16(linesLeft - bandLines);
        const int32_t drawn = left >= 0 ? int32_t(bandLines) : linesLeft;
        const int32_t rowsToLoad = left >= 0 ? O : s16(std::min<int64_t>(O, O + 1 + ((left * sH) >> 10)));
        Y &= 0x3FF;
        bg1CycTMEMLoad(rdp, band, rowsToLoad);
        // Only the first band starts at a fraction of a row; the later ones begin on a whole row,
        // hence T is 0.
        rdp.drawTexRect(x1, y << 2, right, (y + drawn) << 2, 0, int16_t(sS), 0, dsdx, dtdy, false);
        y += drawn;
        linesLeft = left;
    }
    state->endSpriteCommand();
}

void GBI_S2DEX2::setup(GBI* gbi) {
    GBIFunction* f = gbi->functions;
    f[0x05] = &GBI_S2DEX::objLoadTxtr;
    f[0x06] = &GBI_S2DEX::objLoadTxSprite;
    f[0x07] = &GBI_S2DEX::objLoadTxRect;
    f[0x08] = &GBI_S2DEX::objLoadTxRectR;
    f[0x09] = &GBI_S2DEX::bg1Cyc;
    f[0x0A] = &GBI_S2DEX::bgCopy;
    f[0x0B] = &GBI_S2DEX::objRenderMode;
    f[0xDB] = &moveWord;
    f[0xDD] = &GBI_F3DEX::loadUCode;
    f[0xDE] = &GBI_F3D::runDl;
    f[0xDF] = &GBI_F3D::endDl;
    f[0xE0] = &GBI_EXTENDED::noOpHook;
    // This is the half command that GBI_S2DEX2::rdpHalf0 expects next, in place of 0xB4.
    f[0xE1] = &GBI_F3D::rdpHalf1;
    f[0xE2] = &GBI_F3DEX2::setOtherModeL;
    f[0xE3] = &GBI_F3DEX2::setOtherModeH;
    f[0xE4] = &rdpHalf0;
    f[0xEF] = &GBI_F3DEX2::setOtherMode;
    f[0xF1] = &GBI_F3D::rdpHalf2;
    f[0xFD] = &GBI_F3D::setTextureImage;
    f[0xFE] = &GBI_F3D::setDepthImage;
    f[0xFF] = &GBI_F3D::setColorImage;
    gbi->resetFromTask = &reset;
    gbi->resetFromLoad = &resetFromLoad;
    GBI_F3DEX2::setConstants(gbi);
}

void GBI_S2DEX2::reset(State* state) {
    RSP& rsp = *state->rsp;
    rsp.setObjRenderMode(0);
    std::fill(std::begin(rsp.objScratch), std::end(rsp.objScratch), uint8_t(0));
    // Clearing the status words forgets which textures are loaded, so a record whose flag has bits
    // set under its mask loads again.
    std::fill(std::begin(rsp.objStatus), std::end(rsp.objStatus), 0u);
}

void GBI_S2DEX2::resetFromLoad(State* state) { reset(state); }

void GBI_S2DEX2::moveWord(State* state, DisplayList** dl) {
    // The index is in bits 16-23 here, not in the low byte; index 8 is dropped as in
    // GBI_S2DEX::moveWord.
    if ((*dl)->p0(16, 8) != 8) {
        GBI_F3DEX2::moveWord(state, dl);
    }
}

void GBI_S2DEX2::rdpHalf0(State* state, DisplayList** dl) { rdpHalf0Common(state, dl, 0xE1); }

} // namespace Lantern
