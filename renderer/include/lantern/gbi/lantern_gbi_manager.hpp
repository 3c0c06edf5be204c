// Recognises which microcode a graphics task loaded, by hashing its text and
// data segments, and hands out the command table of that microcode's family.
#pragma once

#include "lantern/gbi/lantern_gbi.hpp"
#include "lantern/gbi/lantern_gbi_database.hpp"

#include <cstdint>
#include <span>

namespace Lantern {

class GBIManager {
public:
    GBIManager();

    // The command table for the microcode whose segments lie at these 8-byte
    // aligned addresses of console memory (rdramSize bytes), or null when no
    // known variant matches. Segments that would run past the end of console
    // memory never match.
    GBI* getGBIForUCode(const uint8_t* rdram, uint64_t rdramSize, uint32_t textAddress, uint32_t dataAddress);
    // The same lookup in the given segment tables, sorted by size.
    GBI* getGBIForUCode(const uint8_t* rdram, uint64_t rdramSize, uint32_t textAddress, uint32_t dataAddress,
                        std::span<const GBISegment> texts, std::span<const GBISegment> datas);
    // The table for raw RDP command lists.
    GBI* getGBIForRDP();
    GBIFunction getExtendedFunction() const;
    // Prints what the data segment tells about an unknown microcode.
    void deduceGBIInformation(const uint8_t* rdram, uint64_t rdramSize, uint32_t textAddress, uint32_t dataAddress);

private:
    GBI gbiCache[GBIUCodeCount];
};

} // namespace Lantern
