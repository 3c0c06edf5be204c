// Fuzz target for the low-mip cache reader, with the libFuzzer entry point.
// The input is a cache file: its records are read, and every level of a
// file that is accepted must lie within it and hold its rows.
#include <lantern/textures/lantern_low_mip_cache.hpp>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A copy, so that a read past the input meets the end of its own
    // allocation.
    const std::vector<uint8_t> bytes(data, data + size);
    std::vector<Lantern::LowMipCacheRecord> records;
    if (!Lantern::readLowMipCacheRecords(bytes.data(), bytes.size(), records)) {
        return 0;
    }
    for (const Lantern::LowMipCacheRecord& record : records) {
        if (record.levels.size() != record.header.mipCount || record.format == gpu::RenderFormat::UNKNOWN) {
            std::abort();
        }
        for (const Lantern::LowMipCacheRecord::Level& level : record.levels) {
            if (level.offset % 512 != 0 || level.offset + level.size > bytes.size() || level.rowPitch == 0) {
                std::abort();
            }
        }
    }
    return 0;
}
