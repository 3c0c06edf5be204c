// Console RAM that the game fills as its DMA routine does: the front-end
// overlay copied from the runtime's ROM image, then the routine's hook.
#pragma once

#include <velmor_test/console_ram.hpp>

#include <cstdint>

namespace content_test {

inline constexpr uint32_t front_end_rom = 0xDE350;
inline constexpr uint32_t front_end_rom_end = 0x129A90;
inline constexpr uint32_t overlay_address = 0x802EFE70;
inline constexpr uint32_t front_end_ram_end = 0x8033B5B0;

// Copies ROM bytes to console RAM as one transfer and tells the hook where
// it ended.
void transfer(velmor_test::ConsoleView& ram, uint32_t rom, uint32_t address, uint32_t size);
void load_front_end(velmor_test::ConsoleView& ram);
// The test image served and the store built from it: the first load of the
// process builds it, any later one finds it built. The neighbours answer
// "nothing active" afterwards.
void build_store_from_test_image();

} // namespace content_test
