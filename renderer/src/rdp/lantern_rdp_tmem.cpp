#include "lantern/config/lantern_configuration.hpp"
#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/state/lantern_state.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <xxhash.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Lantern {

namespace {

constexpr const char* tileOutOfRange = "A tile command names a tile beyond the eight descriptors; it is skipped.";
constexpr const char* sizeOutOfRange = "An image or tile command has a pixel size beyond 32 bits; it is skipped.";
constexpr const char* loadOutsideRDRAM = "A texture load reads outside console memory; it is skipped.";

// Values every load derives from its tile descriptor T and texture image X.
struct LoadGeometry {
    uint32_t rowBytes; // bytes per row of the image
    bool rgba32;       // 32-bit RGBA tiles are split across both TMEM halves
    uint32_t mask;     // TMEM words one half (or the whole) can hold, minus one
    uint32_t base;     // TMEM byte address
    uint32_t stride;   // TMEM bytes per row

    LoadGeometry(const LoadTile& tile, const LoadTexture& texture, uint32_t strideUnit)
        : rowBytes((uint32_t(texture.width) << texture.siz) >> 1), rgba32(tile.fmt == 0 && tile.siz == 3),
          mask(rgba32 ? 255 : 511), base(uint32_t(tile.tmem) * 8), stride(uint32_t(tile.line) * strideUnit) {}
};

// The part of the texture image a load reads, from its corners: whole
// texels of 10.2 coordinates for tile and palette loads, texels as they
// stand (fraction bits 0) for block loads.
struct LoadSpan {
    uint32_t source; // console address of the first texel read
    int32_t rows;    // rows read; none when the lower corner lies above the upper
    int32_t span;    // texels of a row after the first; negative when the corners are reversed

    LoadSpan(const LoadGeometry& g, const LoadTexture& x, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt,
             uint32_t fractionBits)
        : source(x.address + ((uint32_t(uls >> fractionBits) << x.siz) >> 1) +
                 g.rowBytes * uint32_t(ult >> fractionBits)),
          rows(int32_t(lrt >> fractionBits) - int32_t(ult >> fractionBits) + 1),
          span(int32_t(lrs >> fractionBits) - int32_t(uls >> fractionBits)) {}

    // The 64-bit words of a row of texels of the given size.
    uint32_t words(uint8_t siz) const { return (uint32_t(span) >> (4 - siz)) + 1; }
};

// Console memory read byte by byte in the console's order: byte a of the
// console lies at a XOR 3 of the host-order words.
struct ConsoleBytes {
    const uint8_t* rdram;
    uint8_t operator[](uint64_t address) const { return rdram[address ^ 3]; }
};

// Where the next row of a load starts in TMEM and how much of the load is
// left after the rows that later rows would overwrite anyway are skipped.
struct RowCursor {
    uint32_t rowStart;
    uint64_t source;
    uint32_t swap;
    int32_t rows;
};

RowCursor skipOverwrittenRows(const LoadGeometry& g, uint32_t line, uint64_t source, int32_t rows, uint32_t rowWrite) {
    const uint32_t halfBytes = g.rgba32 ? 2048 : 4096;
    const uint32_t alignMask = halfBytes - 8;
    RowCursor cursor = {g.base & alignMask, source, 0, rows};
    if (line == 0 || rowWrite > g.stride) {
        return cursor;
    }
    const int32_t maxRows = int32_t((g.stride + halfBytes - 1) / g.stride);
    const int32_t skip = rows - maxRows;
    if (skip >= 1) {
        cursor.rowStart = (g.base + uint32_t(skip) * g.stride) & alignMask;
        cursor.source += uint64_t(skip) * g.rowBytes;
        cursor.swap = uint32_t(skip & 1) * 4;
        cursor.rows = maxRows;
    }
    return cursor;
}

// Writes one 64-bit source word to TMEM at d (swapped as the row says);
// 32-bit RGBA splits it into red-green and blue-alpha halves.
void writeWord(uint8_t* tmem, const ConsoleBytes& ram, uint64_t s, uint32_t d, uint32_t swap, bool rgba32) {
    if (!rgba32) {
        for (uint32_t k = 0; k < 8; k++) {
            tmem[(d + k) ^ swap] = ram[s + k];
        }
        return;
    }
    static constexpr uint32_t lowerBytes[4] = {0, 1, 4, 5};
    static constexpr uint32_t upperBytes[4] = {2, 3, 6, 7};
    for (uint32_t k = 0; k < 4; k++) {
        const uint32_t at = (d + k) ^ swap;
        tmem[at] = ram[s + lowerBytes[k]];
        tmem[at | 2048] = ram[s + upperBytes[k]];
    }
}

// The destination after one source word: 8 bytes on, or 4 bytes in each
// half for 32-bit RGBA, wrapping inside TMEM (or the half).
uint32_t nextWord(const LoadGeometry& g, uint32_t d) { return g.rgba32 ? (d + 4) & 0x7FF : (d + 8) & 0xFFF; }

uint32_t rowAdvance(const LoadGeometry& g, uint32_t rowStart) {
    return (rowStart + g.stride) & (g.rgba32 ? 0x7FF : 0xFFF);
}

// Tile size and the load commands store their coordinates in the
// descriptor before anything else; a tile beyond the eight descriptors is
// refused.
LoadTile* storeTileCoordinates(RDP& rdp, uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt) {
    if (tile >= 8) {
        rdp.state->reportBadCommand(tileOutOfRange);
        return nullptr;
    }
    LoadTile& t = rdp.tiles[tile];
    t.uls = uls;
    t.ult = ult;
    t.lrs = lrs;
    t.lrt = lrt;
    return &t;
}

// The index the next recorded load will have.
uint32_t nextLoadIndex(State* state) { return uint32_t(state->currentWorkload().drawData.loadOperations.size()); }

// Attaches a developer-mode warning to the load about to be recorded.
void warnLoad(State* state, CommandWarning warning) {
    warning.kind = CommandWarning::LoadOperation;
    warning.indices[0] = nextLoadIndex(state);
    state->currentWorkload().commandWarnings.push_back(std::move(warning));
}

void warnSizeMismatch(State* state, const char* command, uint8_t imageSiz, uint8_t tile, uint8_t tileSiz) {
    warnLoad(state, CommandWarning::format(
                        "Load Operation #%u: %s called with texture image siz %u and tile descriptor "
                        "#%u with siz %u. Pixel size mismatch might not work correctly.",
                        nextLoadIndex(state), command, unsigned(imageSiz), unsigned(tile), unsigned(tileSiz)));
}

// Appends the load with copies of the descriptor and the image as they are
// now, to be replayed into TMEM at the end of the frame.
void recordLoad(RDP& rdp, LoadOperation::Type type, uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs,
                uint16_t lrt) {
    rdp.state->currentWorkload().drawData.loadOperations.push_back(
        {type, rdp.tiles[tile], rdp.texture, tile, uls, ult, lrs, lrt});
    rdp.state->updateDrawStatusAttribute(DrawAttribute::Texture);
}

} // namespace

void RDP::setTile(uint8_t tile, uint8_t fmt, uint8_t siz, uint16_t line, uint16_t tmemAddress, uint8_t palette,
                  uint8_t cmt, uint8_t cms, uint8_t maskt, uint8_t masks, uint8_t shiftt, uint8_t shifts) {
    if (tile >= 8) {
        state->reportBadCommand(tileOutOfRange);
        return;
    }
    if (siz > 3) {
        state->reportBadCommand(sizeOutOfRange);
        return;
    }
    LoadTile& t = tiles[tile];
    t.fmt = fmt;
    t.siz = siz;
    t.line = line;
    t.tmem = tmemAddress;
    t.palette = palette;
    t.cmt = cmt;
    t.cms = cms;
    t.maskt = maskt;
    t.masks = masks;
    t.shiftt = shiftt;
    t.shifts = shifts;
    state->updateDrawStatusAttribute(DrawAttribute::Texture);
}

void RDP::setTileSize(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt) {
    if (storeTileCoordinates(*this, tile, uls, ult, lrs, lrt) != nullptr) {
        state->updateDrawStatusAttribute(DrawAttribute::Texture);
    }
}

void RDP::setTileReplacementHash(uint8_t tile, uint64_t hash) {
    if (tile >= 8) {
        state->reportBadCommand(tileOutOfRange);
        return;
    }
    tileReplacementHashes[tile] = hash;
    state->updateDrawStatusAttribute(DrawAttribute::Texture);
}

void RDP::clearTileReplacementHash(uint8_t tile) { setTileReplacementHash(tile, 0); }

void RDP::loadTile(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt) {
    LoadTile* t = storeTileCoordinates(*this, tile, uls, ult, lrs, lrt);
    if (t == nullptr || uls > lrs) {
        return;
    }
    if (state->ext.userConfig->developerMode && texture.siz != t->siz) {
        warnSizeMismatch(state, "RDP::loadTile", texture.siz, tile, t->siz);
    }
    loadTileOperation(*t, texture, true);
    recordLoad(*this, LoadOperation::Type::Tile, tile, uls, ult, lrs, lrt);
}

void RDP::loadBlock(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t dxt) {
    LoadTile* t = storeTileCoordinates(*this, tile, uls, ult, lrs, dxt);
    if (t == nullptr || uls > lrs || lrs > 2047) {
        return;
    }
    if (state->ext.userConfig->developerMode && texture.siz != t->siz) {
        warnSizeMismatch(state, "RDP::loadBlock", texture.siz, tile, t->siz);
    }
    loadBlockOperation(*t, texture, true);
    recordLoad(*this, LoadOperation::Type::Block, tile, uls, ult, lrs, dxt);
}

void RDP::loadTLUT(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt) {
    LoadTile* t = storeTileCoordinates(*this, tile, uls, ult, lrs, lrt);
    if (t == nullptr) {
        return;
    }
    if (state->ext.userConfig->developerMode && texture.siz != 2) {
        warnLoad(state,
                 CommandWarning::format("Load Operation #%u: RDP::loadTLUT called with incorrect texture image siz "
                                        "%u. Loading TLUTs that don't use 16-bit formats might not work correctly.",
                                        nextLoadIndex(state), unsigned(texture.siz)));
    }
    if (state->ext.userConfig->developerMode && t->siz != 0) {
        warnLoad(state,
                 CommandWarning::format("Load Operation #%u: RDP::loadTLUT called with incorrect tile descriptor "
                                        "#%u with siz %u. Loading TLUTs that don't use 4-bit formats as their tile "
                                        "size might not work correctly.",
                                        nextLoadIndex(state), unsigned(tile), unsigned(t->siz)));
    }
    loadTLUTOperation(*t, texture, true);
    recordLoad(*this, LoadOperation::Type::TLUT, tile, uls, ult, lrs, lrt);
}

void RDP::replayLoadOperation(const LoadOperation& op) {
    switch (op.type) {
    case LoadOperation::Type::Tile:
        loadTileOperation(op.tile, op.texture, false);
        break;
    case LoadOperation::Type::Block:
        loadBlockOperation(op.tile, op.texture, false);
        break;
    case LoadOperation::Type::TLUT:
        loadTLUTOperation(op.tile, op.texture, false);
        break;
    }
}

void RDP::loadTileOperation(const LoadTile& t, const LoadTexture& x, bool check) {
    const LoadGeometry g(t, x, 8);
    const LoadSpan read(g, x, t.uls, t.ult, t.lrs, t.lrt, 2);
    // A load whose lower-right corner lies above or left of its upper-left
    // has no valid size and writes nothing.
    if (read.rows <= 0 || read.span < 0) {
        return;
    }
    const uint32_t source = read.source;
    const int32_t rows = read.rows;
    const uint32_t words = read.words(t.siz);
    const uint64_t readBytes = uint64_t(g.rowBytes) * uint32_t(rows - 1) + uint64_t(words) * 8;

    if (check) {
        const uint32_t end = source + uint32_t(readBytes);
        checkImageOverlap(source, end);
        const uint32_t tmemWordCount = ((words << (g.rgba32 ? 2 : 3)) + g.stride * uint32_t(rows - 1)) >> 3;
        state->framebufferManager.discardRegionsTMEM(t.tmem, tmemWordCount, g.mask);
        checkFramebufferOverlap(t.tmem, tmemWordCount, g.mask, source, end,
                                uint32_t(t.line) << ((g.rgba32 ? 5 : 4) - t.siz), uint32_t(rows), g.rgba32, true);
        return;
    }

    if (!state->rdramContains(source, readBytes)) {
        state->reportBadCommand(loadOutsideRDRAM);
        return;
    }
    const ConsoleBytes ram = {state->rdram};
    RowCursor cursor = skipOverwrittenRows(g, t.line, source, rows, words * (g.rgba32 ? 4 : 8));
    for (int32_t row = 0; row < cursor.rows; row++) {
        uint32_t d = cursor.rowStart;
        uint64_t s = cursor.source;
        for (uint32_t word = 0; word < words; word++, s += 8) {
            writeWord(tmem, ram, s, d, cursor.swap, g.rgba32);
            d = nextWord(g, d);
        }
        cursor.rowStart = rowAdvance(g, cursor.rowStart);
        cursor.source += g.rowBytes;
        cursor.swap ^= 4;
    }
}

void RDP::loadBlockOperation(const LoadTile& t, const LoadTexture& x, bool check) {
    const LoadGeometry g(t, x, 8);
    // A block has no rows of its own (its fourth coordinate is the row
    // step): only its first texel and span count.
    const LoadSpan read(g, x, t.uls, t.ult, t.lrs, t.lrt, 0);
    if (read.span < 0) {
        return;
    }
    const uint32_t source = read.source;
    const uint32_t words = read.words(t.siz);
    const uint32_t dxt = t.lrt;

    if (check) {
        const uint32_t end = source + words * 8;
        checkImageOverlap(source, end);
        const uint32_t tmemWordCount = (words << (g.rgba32 ? 2 : 3)) >> 3;
        state->framebufferManager.discardRegionsTMEM(t.tmem, tmemWordCount, g.mask);
        checkFramebufferOverlap(t.tmem, tmemWordCount, g.mask, source, end, 0, 0, g.rgba32, true);
        return;
    }

    if (!state->rdramContains(source, uint64_t(words) * 8)) {
        state->reportBadCommand(loadOutsideRDRAM);
        return;
    }
    // The block has no rows of its own: its counter decides where a row ends
    // and the destination moves on by the stride with the halves exchanged.
    const ConsoleBytes ram = {state->rdram};
    uint32_t d = g.base & (g.rgba32 ? 0x7F8 : 0xFF8);
    uint32_t swap = 0;
    uint32_t counter = 0;
    uint64_t s = source;
    for (uint32_t word = 0; word < words; word++, s += 8) {
        writeWord(tmem, ram, s, d, swap, g.rgba32);
        counter += dxt;
        while (counter >= 2048) {
            d += g.stride;
            swap ^= 4;
            counter -= 2048;
        }
        d = nextWord(g, d);
    }
}

void RDP::loadTLUTOperation(const LoadTile& t, const LoadTexture& x, bool check) {
    const LoadGeometry g(t, x, 32);
    const LoadSpan read(g, x, t.uls, t.ult, t.lrs, t.lrt, 2);
    const uint32_t source = read.source;
    const int32_t rows = read.rows;
    const int32_t entries = read.span + 1;
    // Palette loads have no range test of their own: a corner above or left
    // of the other gives no entries and writes nothing.
    if (rows <= 0 || entries <= 0) {
        return;
    }

    if (check) {
        const uint32_t end = source + g.rowBytes * uint32_t(rows - 1) + uint32_t(entries) * 8;
        checkImageOverlap(source, end);
        const uint32_t tmemWordCount = ((uint32_t(entries) << (g.rgba32 ? 0 : 1)) + g.stride * uint32_t(rows - 1)) >> 3;
        state->framebufferManager.discardRegionsTMEM(t.tmem, tmemWordCount, g.mask);
        Framebuffer* framebuffer = state->framebufferManager.findMostRecentContaining(source, end);
        if (framebuffer == nullptr || !state->ext.emulatorConfig->framebuffer.copyWithGPU) {
            return;
        }
        const bool overlap = framebuffer->overlaps(source, end);
        state->framebufferManager.insertRegionsTMEM(framebuffer->addressStart, t.tmem,
                                                    std::min<uint32_t>(tmemWordCount, tmemWords), g.mask, g.rgba32,
                                                    overlap, nullptr);
        return;
    }

    if (!state->rdramContains(source, uint64_t(g.rowBytes) * uint32_t(rows - 1) + uint64_t(entries) * 2)) {
        state->reportBadCommand(loadOutsideRDRAM);
        return;
    }
    // Each 16-bit entry fills a whole TMEM word, four times over (twice in
    // each half for 32-bit RGBA).
    const ConsoleBytes ram = {state->rdram};
    const uint32_t entryBytes = g.rgba32 ? 4 : 8;
    RowCursor cursor = skipOverwrittenRows(g, t.line, source, rows, uint32_t(entries) * entryBytes);
    // A row of more entries than TMEM has words wraps over itself: only its
    // last 512 entries stay, and they cover every word, so only the last
    // such row stays as well.
    constexpr int32_t tmemEntries = 512;
    const int32_t skippedEntries = std::max(entries - tmemEntries, 0);
    if (skippedEntries > 0 && cursor.rows > 1) {
        const int32_t skippedRows = cursor.rows - 1;
        for (int32_t row = 0; row < skippedRows; row++) {
            cursor.rowStart = rowAdvance(g, cursor.rowStart);
        }
        cursor.source += uint64_t(skippedRows) * g.rowBytes;
        cursor.swap ^= uint32_t(skippedRows & 1) * 4;
        cursor.rows = 1;
    }
    for (int32_t row = 0; row < cursor.rows; row++) {
        uint32_t d = (cursor.rowStart + uint32_t(skippedEntries) * entryBytes) & (g.rgba32 ? 0x7FF : 0xFFF);
        uint64_t s = cursor.source + uint64_t(skippedEntries) * 2;
        for (int32_t entry = skippedEntries; entry < entries; entry++, s += 2) {
            const uint8_t pair[2] = {ram[s], ram[s + 1]};
            for (uint32_t k = 0; k < entryBytes; k++) {
                const uint32_t at = (d + k) ^ cursor.swap;
                tmem[at] = pair[k & 1];
                if (g.rgba32) {
                    tmem[at | 2048] = pair[k & 1];
                }
            }
            d = nextWord(g, d);
        }
        cursor.rowStart = rowAdvance(g, cursor.rowStart);
        cursor.source += g.rowBytes;
        cursor.swap ^= 4;
    }
}

bool RDP::loadTileCopyCheck(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt) {
    if (tile >= 8) {
        state->reportBadCommand(tileOutOfRange);
        return false;
    }
    if (uls > lrs || !state->ext.emulatorConfig->framebuffer.copyWithGPU) {
        return false;
    }
    const LoadTile& t = tiles[tile];
    const LoadGeometry g(t, texture, 8);
    const LoadSpan read(g, texture, uls, ult, lrs, lrt, 2);
    if (read.rows <= 0) {
        return false;
    }
    const uint32_t source = read.source;
    const int32_t rows = read.rows;
    const uint32_t end = source + g.rowBytes * uint32_t(rows - 1) + read.words(t.siz) * 8;
    checkImageOverlap(source, end);
    Framebuffer* framebuffer = state->framebufferManager.findMostRecentContaining(source, end);
    if (framebuffer == nullptr) {
        return false;
    }
    FramebufferTile scratch = {};
    return state->framebufferManager.makeFramebufferTile(
        framebuffer, source, end, uint32_t(t.line) << ((g.rgba32 ? 5 : 4) - t.siz), uint32_t(rows), scratch);
}

bool RDP::loadTileReplacementCheck(uint8_t tile, uint16_t uls, uint16_t ult, uint16_t lrs, uint16_t lrt, uint8_t siz,
                                   uint8_t fmt, uint16_t load, uint16_t palette, uint64_t& hash) {
    if (tile >= 8) {
        state->reportBadCommand(tileOutOfRange);
        return false;
    }
    if (uls > lrs) {
        return false;
    }
    const LoadTile& t = tiles[tile];
    const LoadGeometry g(t, texture, 8);
    const LoadSpan read(g, texture, uls, ult, lrs, lrt, 2);
    if (read.rows <= 0) {
        return false;
    }
    const uint32_t source = read.source;
    const uint64_t length = uint64_t(g.rowBytes) * uint32_t(read.rows - 1) + uint64_t(read.words(t.siz)) * 8;
    if (!state->rdramContains(source, length)) {
        state->reportBadCommand(loadOutsideRDRAM);
        return false;
    }
    // The bytes as they lie in the host's RAM block, then the parameters
    // that change how they decode.
    XXH3_state_t* hashState = XXH3_createState();
    XXH3_64bits_reset(hashState);
    XXH3_64bits_update(hashState, state->fromRDRAM(source), length);
    const uint8_t parameters[6] = {
        siz, fmt, uint8_t(load), uint8_t(load >> 8), uint8_t(palette), uint8_t(palette >> 8)};
    XXH3_64bits_update(hashState, parameters, sizeof(parameters));
    hash = XXH3_64bits_digest(hashState);
    XXH3_freeState(hashState);
    return state->ext.textureCache != nullptr && state->ext.textureCache->hasReplacement(hash);
}

} // namespace Lantern
