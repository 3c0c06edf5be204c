// Applies BPS patches, the format mods use to change the ROM image.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dideve::patcher {

enum class PatcherResult {
    Success = 0,
    InvalidPatch = 1,
    WrongSourceSize = 2,
};

// No patched image may grow beyond this; a patch that declares or builds a
// larger one is invalid rather than a way to exhaust memory.
inline constexpr uint64_t max_target_size = 0x10000000;

// `patched` is replaced only on success. The footer's checksums are not
// compared, and the output's size is not compared with the declared one.
PatcherResult patch_rom(std::span<const uint8_t> rom, std::span<const uint8_t> patch, std::vector<uint8_t>& patched);

// The standard CRC-32 (reflected 0xEDB88320, all-ones start and end).
uint32_t calculate_crc32(std::span<const uint8_t> bytes);

} // namespace dideve::patcher
