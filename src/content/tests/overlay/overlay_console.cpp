/*
 * Copies ROM bytes into test RAM and then calls the load hook, which is given the end of both
 * ranges, not the start.
 */
#include "overlay_console.hpp"
#include "neighbours.hpp"
#include "team_rom.hpp"

#include <content/overlay_hooks.hpp>

#include <dideve/rom.hpp>

#include <vector>

namespace content_test {

void transfer(velmor_test::ConsoleView& ram, uint32_t rom, uint32_t address, uint32_t size) {
    std::vector<uint8_t> bytes(size);
    dideve::read_rom(rom, bytes);
    ram.write_bytes(address, bytes);
    quarn_on_dma_done(ram.rdram(), rom + size, address + size);
}

void load_front_end(velmor_test::ConsoleView& ram) {
    transfer(ram, front_end_rom, overlay_region, front_end_rom_end - front_end_rom);
}

void build_store_from_test_image() {
    neighbours().reset();
    dideve::set_rom_contents(team_rom());
    velmor_test::ConsoleRam first;
    load_front_end(first);
    // The load above left its season step in the notes; clearing them lets a test count only its
    // own.
    neighbours().reset();
}

} // namespace content_test
