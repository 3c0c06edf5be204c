/*
 * Builds a ROM image holding a sorted file table and the files' data, installs it as the console's
 * ROM, and can then start the console's file system on it. The image must be installed before
 * fs_init runs, since that call is given its ROM offset. Both entry points return where each
 * file's data lies in ROM, in the caller's file order.
 */
#include "rom_image.hpp"

#include "library_data.hpp"

#include <boot/names.hpp>

#include <dideve/rom.hpp>
#include <divederirid/message_queues.hpp>
#include <velmor_test/synthetic_rom.hpp>

#include <algorithm>
#include <stdexcept>

namespace boot_test {

namespace {

// Stores big-endian, high byte first: 0x0A000002 becomes 0A 00 00 02.
void put_word(std::vector<uint8_t>& rom, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        rom[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

} // namespace

std::vector<uint32_t> load_file_system_rom(const std::vector<RomFile>& files, uint32_t magic) {
    std::vector<size_t> order(files.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices rather than files, so each table slot still leads back to the caller's
    // position.
    std::ranges::sort(order, [&](size_t a, size_t b) { return files[a].name < files[b].name; });
    const uint32_t table = 0x10;
    // Data follows the 40-byte entries: two files put it at 0x10 + 80 = 0x60.
    uint32_t data = table + static_cast<uint32_t>(files.size()) * 40;
    size_t total = file_system_rom + data;
    for (const RomFile& file : files)
        total += (file.stored.size() + 7) & ~size_t{7};
    std::vector<uint8_t> rom = velmor_test::make_synthetic_rom(total + 0x100);
    put_word(rom, file_system_rom, magic);
    put_word(rom, file_system_rom + 8, table);
    put_word(rom, file_system_rom + 12, static_cast<uint32_t>(files.size()));
    std::vector<uint32_t> offsets(files.size());
    for (size_t slot = 0; slot < order.size(); ++slot) {
        const RomFile& file = files[order[slot]];
        const size_t entry = file_system_rom + table + slot * 40;
        // Zeroes the whole name field first; names up to 23 characters keep a terminating zero.
        std::fill_n(rom.begin() + static_cast<ptrdiff_t>(entry), 24, 0);
        std::ranges::copy(file.name, rom.begin() + static_cast<ptrdiff_t>(entry));
        put_word(rom, entry + 0x18, file.size);
        // Relative to the file system's start, unlike the returned offset, which counts from the
        // start of the ROM.
        put_word(rom, entry + 0x1C, data);
        put_word(rom, entry + 0x20, file.kind);
        put_word(rom, entry + 0x24, static_cast<uint32_t>(file.stored.size()));
        std::ranges::copy(file.stored, rom.begin() + file_system_rom + data);
        offsets[order[slot]] = file_system_rom + data;
        data += static_cast<uint32_t>((file.stored.size() + 7) & ~size_t{7});
    }
    dideve::set_rom_contents(std::move(rom));
    return offsets;
}

std::vector<uint32_t> start_file_system(BootConsole& console, const std::vector<RomFile>& files) {
    const std::vector<uint32_t> offsets = load_file_system_rom(files);
    uint8_t* rdram = console.rdram();
    plant_character_classes(rdram);
    osCreateMesgQueue(rdram, static_cast<int32_t>(boot::dma_queue), static_cast<int32_t>(boot::dma_queue_messages), 1);
    if (console.call_on_console_thread(fs_init, {file_system_rom}) != 0)
        throw std::runtime_error("the file system did not start");
    return offsets;
}

} // namespace boot_test
