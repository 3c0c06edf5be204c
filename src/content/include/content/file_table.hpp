// The game's copy of its file table in console RAM: the hooks that let the
// game's own lookups find added files, the extra entries of the 32-byte
// layout, and bringing the copy in line with this run's ROM image after a
// save state of another run is loaded.
#pragma once

#include <divederirid/context.hpp>

#include <array>
#include <cstdint>

extern "C" {
// After the game's binary search by name failed (s3 = 0): a linear search
// of the whole table for the name on the game's stack, for the added files
// the sorted search cannot find. A find sets s3 = 1 and s0 = its index.
void quarn_fs_scan(uint8_t* rdram, dideve_context* ctx);
// The same over the extra entries, for game code on the 32-byte layout.
void quarn_fs_lookup_extra(uint8_t* rdram, dideve_context* ctx);
bool quarn_fs_is_extra(int index);
// The console address of the extra entry with that index.
uint32_t quarn_fs_extra_entry(int index);
}

namespace quarn {

// Extra entries of the 32-byte layout: added files the game's table lacks.
// Filled at game start, before the game reads its files.
void fs_add_extra_entry(const std::array<uint8_t, 32>& entry);
// Copies the extra entries where the game looks for them.
void art_install_extras(uint8_t* rdram);
// The entry count of the game's table in RAM; 0 before the game read it.
uint32_t fs_ram_count(uint8_t* rdram);
// Points the RAM entry at this run's data when its name matches the ROM's;
// true when a word changed.
bool fs_restore_entry(uint8_t* rdram, int index);
// Every entry of the RAM table; how many changed.
int fs_sync_ram_toc(uint8_t* rdram);
// XXH64 of the names of the current image's table, in order, seeded with
// the entry count; 0 without a usable table.
uint64_t fs_names_hash();

} // namespace quarn
