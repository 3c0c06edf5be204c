// Save states and the game's file table: a state holds the table as the
// game read it in its run, where added files may have lain elsewhere in the
// image. A state of other game files is refused; one of the same files gets
// its entries pointed at this run's image after the load.
#include "ram_file_table.hpp"
#include "toc.hpp"

#include <content/file_table.hpp>
#include <content/game_files.hpp>

#include <dideve/rom.hpp>
#include <saves/state_modules.hpp>

#include <xxhash.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using dideve::memory::word;

struct HashStateFree {
    void operator()(XXH64_state_t* state) const { XXH64_freeState(state); }
};

// An empty answer lets the state load. A stored value that is not exactly eight bytes is not
// compared at all.
std::string check_files(const quarn::StateBytes& stored) {
    uint64_t saved = 0;
    if (stored.size() != sizeof saved)
        return {};
    std::memcpy(&saved, stored.data(), sizeof saved);
    if (saved == quarn::fs_names_hash())
        return {};
    return "This state was saved with other Add-Ons (art, uniforms or a different 2026 Season), so it can't be "
           "loaded now.";
}

// Registration happens while this constant is initialised, before main runs. The load callback has
// nothing to restore, because the stored hash is only compared.
const bool files_module = [] {
    quarn::savestate_register(
        "files",
        [] {
            const uint64_t hash = quarn::fs_names_hash();
            quarn::StateBytes bytes(sizeof hash);
            std::memcpy(bytes.data(), &hash, sizeof hash);
            return bytes;
        },
        [](const quarn::StateBytes&) {}, check_files);
    return true;
}();

} // namespace

// Hashes the name fields in table order but not the sizes or offsets, so the same files lying
// elsewhere in the image give the same value. Without a readable table the result is 0.
uint64_t quarn::fs_names_hash() {
    const std::span<const uint8_t> rom = dideve::get_rom();
    const std::optional<toc::Toc> table = toc::read_toc(rom);
    if (!table)
        return 0;
    const std::unique_ptr<XXH64_state_t, HashStateFree> state(XXH64_createState());
    // The entry count is the seed, so it affects the hash as well as the names.
    XXH64_reset(state.get(), table->count);
    for (uint32_t i = 0; i < table->count; ++i)
        XXH64_update(state.get(), rom.data() + table->entry(i), table->name_size());
    return XXH64_digest(state.get());
}

// Copies the part after the name from the ROM's entry into the RAM entry with the same index. True
// means that at least one word changed; an entry that already matches gives false, just as one
// that can't be restored does.
bool quarn::fs_restore_entry(uint8_t* rdram, int index) {
    const std::span<const uint8_t> rom = dideve::get_rom();
    const std::optional<toc::Toc> table = toc::read_toc(rom);
    const uint32_t header = ram_table::header(rdram);
    const uint32_t ram = ram_table::table(rdram);
    // The index must lie within both tables, and the negative test comes before the casts that
    // would turn -1 into a huge number.
    if (index < 0 || !table || static_cast<uint32_t>(index) >= table->count || header == 0 ||
        static_cast<uint32_t>(index) >= word(rdram, header + ram_table::header_count) || ram == 0)
        return false;
    // Worked out in 64 bits so that a large index cannot wrap round to a valid-looking address;
    // the second test below checks the part the 32-bit cast would lose. With 40-byte entries,
    // index 3 lies 120 bytes into the table.
    const uint64_t entry = ram + table->entry_size() * static_cast<uint64_t>(index);
    if (!ram_table::valid(static_cast<uint32_t>(entry), table->entry_size()) || entry >= ram_table::ram_end)
        return false;
    const uint8_t* rom_entry = rom.data() + table->entry(static_cast<uint32_t>(index));
    const auto at = static_cast<uint32_t>(entry);
    // The whole name is compared before anything is written, so an entry of another file stays
    // untouched.
    for (std::size_t offset = 0; offset < table->name_size(); offset += 4) {
        if (word(rdram, at + offset) != rd32(rom_entry, offset))
            return false;
    }
    bool changed = false;
    for (std::size_t offset = table->name_size(); offset < table->entry_size(); offset += 4) {
        const uint32_t value = rd32(rom_entry, offset);
        if (word(rdram, at + offset) != value) {
            word(rdram, at + offset) = value;
            changed = true;
        }
    }
    return changed;
}

// Returns how many entries changed, 0 when the game's table is not in RAM yet.
int quarn::fs_sync_ram_toc(uint8_t* rdram) {
    const uint32_t count = fs_ram_count(rdram);
    if (count == 0)
        return 0;
    // Entries beyond the ROM's table cannot be restored: the walk stops there.
    const std::optional<toc::Toc> table = toc::read_toc(dideve::get_rom());
    const uint32_t walked = table ? std::min(count, table->count) : 0;
    int changed = 0;
    for (uint32_t i = 0; i < walked; ++i)
        changed += fs_restore_entry(rdram, static_cast<int>(i)) ? 1 : 0;
    if (changed > 0)
        std::fprintf(stderr, "[savestate] file table: %d of %u entries moved to this run's ROM image\n", changed,
                     count);
    return changed;
}
