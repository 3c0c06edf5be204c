// Fuzz target for the BPS reader, with the libFuzzer entry point. The first
// two input bytes choose the size of the image the patch is applied to (up
// to 4 KiB), the rest is the patch. A patch must either apply or fail
// without touching the caller's vector; the sanitizers catch any read or
// write out of bounds.
#include <dideve/bps_patch.hpp>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t rom_size = (data[0] | static_cast<std::size_t>(data[1]) << 8) % 4097;
    std::vector<uint8_t> rom(rom_size);
    for (std::size_t i = 0; i < rom_size; i++) {
        rom[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    const std::vector<uint8_t> untouched = {0xEE, 0xEE};
    std::vector<uint8_t> patched = untouched;
    const auto result = dideve::patcher::patch_rom(rom, std::span<const uint8_t>(data + 2, size - 2), patched);
    if (result != dideve::patcher::PatcherResult::Success && patched != untouched) {
        std::abort();
    }
    if (patched.size() > dideve::patcher::max_target_size) {
        std::abort();
    }
    return 0;
}
