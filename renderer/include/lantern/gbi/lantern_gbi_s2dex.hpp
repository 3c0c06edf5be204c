// The 2D object microcodes: object texture loads, and full-screen
// backgrounds cut into bands that fit TMEM, each loaded and drawn as a
// texture rectangle inside one sprite command. Object rectangles and
// sprites are not decoded.
#pragma once

#include "lantern/gbi/lantern_gbi.hpp"
#include "lantern/interpreter/lantern_display_list.hpp"

#include <cstdint>

namespace Lantern {

class State;
struct RDP;

struct GBI_S2DEX {
    // A background record (40 bytes in console memory). Coordinates are
    // 10.2 and texture positions 10.5 fixed point; scales are 5.10.
    struct uObjScaleBg_t {
        uint16_t imageX;
        uint16_t imageW;
        int16_t frameX;
        uint16_t frameW;
        uint16_t imageY;
        uint16_t imageH;
        int16_t frameY;
        uint16_t frameH;
        uint32_t imagePtr;
        uint16_t imageLoad;
        uint8_t imageFmt;
        uint8_t imageSiz;
        uint16_t imagePal;
        uint16_t imageFlip; // bit 0: mirror horizontally
        uint16_t scaleW;
        uint16_t scaleH; // the unscaled copy reads this as rows per TMEM load
        int32_t imageYorig;
    };

    // A texture-load record (24 bytes in console memory).
    struct uObjTxtr {
        uint32_t type; // low 6 bits: 0x30 palette, 0x33 block, 0x34 tile
        uint32_t image;
        uint16_t tmem;
        uint16_t tsize;
        uint16_t tline;
        uint16_t sid; // status slot: 0, 4, 8 or 12
        uint32_t flag;
        uint32_t mask;
    };

    // What one band load of a background needs.
    struct BandLoad {
        uint32_t base;
        uint32_t load;
        int32_t remaining;
        int32_t stride;
        int32_t start;
        int32_t imageRows;
        int32_t N;
        uint8_t siz16;
        int32_t bilerp;
        int32_t wrapX;
    };

    static void setup(GBI* gbi);
    static void reset(State* state);

    static void objRenderMode(State* state, DisplayList** dl);
    static void moveWord(State* state, DisplayList** dl);
    static void rdpHalf0(State* state, DisplayList** dl);
    static void bg1Cyc(State* state, DisplayList** dl);
    static void bgCopy(State* state, DisplayList** dl);
    static void objLoadTxtr(State* state, DisplayList** dl);
    static void objLoadTxSprite(State* state, DisplayList** dl);
    static void objLoadTxRect(State* state, DisplayList** dl);
    static void objLoadTxRectR(State* state, DisplayList** dl);

    static void doLoadTxtr(State* state, const uObjTxtr* txtr);
    // Copies size & 0xFF bytes of console memory at the 8-byte aligned
    // address into the RSP's object scratch area; false when they do not
    // lie inside console memory.
    static bool readS2DStruct(State* state, uint32_t address, uint32_t size);
    static uint32_t extractBits(uint32_t value, uint32_t position, uint32_t count);
    static uObjScaleBg_t scaleBgFromScratch(const uint8_t* scratch);
    static uObjTxtr txtrFromScratch(const uint8_t* scratch);

    static void bg1CycTMEMLoad(RDP& rdp, BandLoad& band, int32_t rowsToLoad);
    static void bg1CycTMEMLoadTile(RDP& rdp, const BandLoad& band, uint32_t address, int32_t rows, int32_t words);
    static void bg1CycTMEMSetAndLoadTile(RDP& rdp, const BandLoad& band, uint32_t address, int32_t rows, int32_t tmem,
                                         int32_t words);
};

struct GBI_S2DEX2 {
    static void setup(GBI* gbi);
    static void reset(State* state);
    static void resetFromLoad(State* state);
    static void moveWord(State* state, DisplayList** dl);
    static void rdpHalf0(State* state, DisplayList** dl);
};

} // namespace Lantern
