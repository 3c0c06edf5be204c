// Console RAM that the game fills as its DMA routine does: the front-end
// overlay copied from the runtime's ROM image, then the routine's hook.
#pragma once

#include <velmor_test/console_ram.hpp>

#include <main_segment/names.hpp>

#include <cstdint>

namespace content_test {

inline constexpr uint32_t front_end_rom = 0xDE350;
inline constexpr uint32_t front_end_rom_end = 0x129A90;
using main_segment::overlay_region;

// Copies ROM bytes to console RAM as one transfer and tells the hook where
// it ended.
void transfer(velmor_test::ConsoleView& ram, uint32_t rom, uint32_t address, uint32_t size);
void load_front_end(velmor_test::ConsoleView& ram);
// The test image served and the store built from it: the first load of the
// process builds it, any later one finds it built. The neighbours answer
// "nothing active" afterwards.
void build_store_from_test_image();

} // namespace content_test
