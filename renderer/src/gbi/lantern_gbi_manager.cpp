/*
 * Finds which microcode a task uses and returns the command table for it. The text and data
 * segments in console memory are hashed and looked up in two tables, and the variant both matches
 * have in common picks an entry of gbiCache. That entry is filled on first use, RDP handlers first
 * and then the family's, and is reused afterwards. If no variant is found the result is null; when
 * a segment matched nothing, hints about the microcode are also printed.
 */
#include "lantern/gbi/lantern_gbi_manager.hpp"

#include "lantern/gbi/lantern_gbi_extended.hpp"
#include "lantern/gbi/lantern_gbi_families.hpp"
#include "lantern/gbi/lantern_gbi_s2dex.hpp"
#include "lantern/gbi/lantern_gbi_rdp.hpp"

#include <xxhash.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

namespace Lantern {

namespace {

struct HashStateDeleter {
    void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

// The index of the segment whose size and digest match the bytes at base,
// or -1. Segments come sorted by size, so each byte is hashed once: a
// segment costs only the bytes beyond the previous one's size.
int findSegment(const uint8_t* rdram, uint64_t rdramSize, uint32_t address, std::span<const GBISegment> segments) {
    // An address outside console memory leaves nothing available, so no byte is hashed and only an
    // entry of size 0 could match.
    const uint64_t available = address < rdramSize ? rdramSize - address : 0;
    const uint8_t* base = available > 0 ? rdram + address : rdram;
    std::unique_ptr<XXH3_state_t, HashStateDeleter> state(XXH3_createState());
    XXH3_64bits_reset(state.get());
    uint64_t count = 0;
    uint64_t digest = XXH3_64bits_digest(state.get());
    int found = -1;
    for (size_t i = 0; i < segments.size(); i++) {
        const GBISegment& segment = segments[i];
        // Later segments are at least as large, so none of them would fit either. Stopping here
        // also keeps the hash from reading past the end of console memory.
        if (segment.size > available) {
            break;
        }
        if (segment.size > count) {
            // The state carries on from the earlier bytes: after a segment of 0x800, one of 0xC00
            // adds only the last 0x400. An entry of equal size reuses the digest.
            XXH3_64bits_update(state.get(), base + count, segment.size - count);
            digest = XXH3_64bits_digest(state.get());
            count = segment.size;
        }
        // The search goes on after a match, so the last matching entry wins, which is the largest
        // one.
        if (digest == segment.hash) {
            found = int(i);
        }
        // An entry without a measured hash prints the digest found for its size, ready to be
        // copied into the table.
        if (segment.hash == GBISegmentHashUnmeasured) {
            std::printf("HASH: 0x%016llXULL SIZE: 0x%X\n", static_cast<unsigned long long>(digest),
                        static_cast<unsigned>(count));
        }
    }
    return found;
}

void setupFamily(GBI* gbi) {
    switch (gbi->ucode) {
    case GBIUCode::F3D:
        GBI_F3D::setup(gbi);
        break;
    case GBIUCode::F3DGOLDEN:
        GBI_F3DGOLDEN::setup(gbi);
        break;
    case GBIUCode::F3DPD:
        GBI_F3DPD::setup(gbi);
        break;
    case GBIUCode::F3DWAVE:
        GBI_F3DWAVE::setup(gbi);
        break;
    case GBIUCode::F3DEX:
        GBI_F3DEX::setup(gbi);
        break;
    case GBIUCode::F3DEX2:
        GBI_F3DEX2::setup(gbi);
        break;
    case GBIUCode::F3DZEX2:
        GBI_F3DZEX2::setup(gbi);
        break;
    case GBIUCode::S2DEX:
        GBI_S2DEX::setup(gbi);
        break;
    case GBIUCode::S2DEX2:
        GBI_S2DEX2::setup(gbi);
        break;
    case GBIUCode::L3DEX2:
        GBI_L3DEX2::setup(gbi);
        break;
    default:
        break;
    }
}

} // namespace

GBIManager::GBIManager() {
    GBI_EXTENDED::initialize();
    // The tables are shared by the process and sorted once; the application
    // builds a single interpreter, so this needs no lock.
    if (!textAndDataSegmentsSorted) {
        // findSegment depends on this order. The stable sort keeps entries that compare equal in
        // their table order, so which of them wins does not change between runs.
        std::stable_sort(textSegments.begin(), textSegments.end());
        std::stable_sort(dataSegments.begin(), dataSegments.end());
        textAndDataSegmentsSorted = true;
    }
}

GBI* GBIManager::getGBIForUCode(const uint8_t* rdram, uint64_t rdramSize, uint32_t textAddress, uint32_t dataAddress) {
    return getGBIForUCode(rdram, rdramSize, textAddress, dataAddress, textSegments, dataSegments);
}

GBI* GBIManager::getGBIForUCode(const uint8_t* rdram, uint64_t rdramSize, uint32_t textAddress, uint32_t dataAddress,
                                std::span<const GBISegment> texts, std::span<const GBISegment> datas) {
    const int textIndex = findSegment(rdram, rdramSize, textAddress, texts);
    const int dataIndex = findSegment(rdram, rdramSize, dataAddress, datas);
    if (textIndex < 0 || dataIndex < 0) {
        std::fprintf(stderr,
                     "Unable to find a matching GBI in the current database. This game is not supported in HLE.\n");
        deduceGBIInformation(rdram, rdramSize, textAddress, dataAddress);
        return nullptr;
    }

    const GBIInfo* variant = nullptr;
    const std::vector<const GBIInfo*>& dataVariants = datas[size_t(dataIndex)].gbis;
    for (const GBIInfo* candidate : texts[size_t(textIndex)].gbis) {
        // Variants are compared by address, so both tables have to point at the same GBIInfo
        // object. If several are shared, the last one in the text entry's list is taken.
        if (std::find(dataVariants.begin(), dataVariants.end(), candidate) != dataVariants.end()) {
            variant = candidate;
        }
    }
    if (variant == nullptr) {
        std::fprintf(stderr, "Unable to find a GBI that is shared between the text and data segment. Is the GBI "
                             "database configured incorrectly?\n");
        return nullptr;
    }

    GBI* gbi = &gbiCache[uint32_t(variant->ucode)];
    // Unsupported marks a cache entry that has not been filled yet. The family setup has to follow
    // the RDP setup because it replaces some of its slots, such as 0xFF in F3DEX2.
    if (gbi->ucode == GBIUCode::Unsupported) {
        gbi->ucode = variant->ucode;
        GBI_RDP::setup(gbi, true);
        setupFamily(gbi);
    }
    // Variants of one microcode share a cache entry, so these are written on each call. A pointer
    // kept from an earlier call sees the values of the latest variant.
    gbi->flags = variant->flags;
    gbi->pointLighting = variant->pointLighting;
    return gbi;
}

GBI* GBIManager::getGBIForRDP() {
    GBI* gbi = &gbiCache[uint32_t(GBIUCode::RDP)];
    if (gbi->ucode == GBIUCode::Unsupported) {
        gbi->ucode = GBIUCode::RDP;
        // The raw form puts the handlers at the plain command ids instead of from 0xC0 up.
        GBI_RDP::setup(gbi, false);
    }
    return gbi;
}

GBIFunction GBIManager::getExtendedFunction() const { return &GBI_EXTENDED::extendedOp; }

void GBIManager::deduceGBIInformation(const uint8_t* rdram, uint64_t rdramSize, uint32_t, uint32_t dataAddress) {
    // The data segment in console byte order; beyond console memory it reads
    // as zeroes.
    uint8_t data[2048] = {};
    for (uint64_t i = 0; i < sizeof(data) && uint64_t(dataAddress) + i < rdramSize; i++) {
        // Console memory is kept with the bytes of each 32-bit word reversed; the XOR maps offsets
        // 0, 1, 2, 3 to 3, 2, 1, 0.
        data[i] = rdram[(dataAddress + i) ^ 3];
    }
    const auto word = [&data](uint32_t offset) {
        return uint32_t(data[offset]) << 24 | uint32_t(data[offset + 1]) << 16 | uint32_t(data[offset + 2]) << 8 |
               data[offset + 3];
    };
    const auto half = [&data](uint32_t offset) { return uint32_t(data[offset]) << 8 | data[offset + 1]; };

    const std::string_view bytes(reinterpret_cast<const char*>(data), sizeof(data));
    const size_t start = bytes.find("RSP");
    if (start == std::string_view::npos) {
        return;
    }
    size_t end = start;
    // The name runs up to the first byte of 0x0A or less, such as a line feed or a zero, or to the
    // end of the copy.
    while (end < bytes.size() && uint8_t(bytes[end]) > 0x0A) {
        end++;
    }
    const std::string_view name = bytes.substr(start, end - start);
    if (name.empty()) {
        return;
    }
    std::fprintf(stderr, "Detected name in data: %.*s\n", int(name.size()), name.data());
    // The fixed offsets below are read only when the name contains "2."; for other names just the
    // name is printed.
    if (name.find("2.") == std::string_view::npos) {
        return;
    }
    if (name.find("F3DEX") != std::string_view::npos) {
        std::fprintf(stderr, "Detected text size is 0x%X\n", word(0x410) + half(0x414) + 1);
        std::fprintf(stderr, "Estimated data size is 0x%X\n", half(0x380));
    }
    if (name.find("S2DEX") != std::string_view::npos) {
        std::fprintf(stderr, "Detected text size is 0x%X\n", word(0x31C) + half(0x320) + 1);
    }
}

} // namespace Lantern
