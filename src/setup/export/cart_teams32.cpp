#include "cart_teams32.hpp"
#include "cart_code.hpp"
#include "cart_image.hpp"
#include "cart_patch.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <algorithm>

namespace quarn::cart {
namespace {

struct Word {
    std::size_t rom;
    uint32_t value;
};

// Words of the supported ROM that the 32-team changes rewrite or rely on.
// The team select entry must be a call, since the team code continues at
// its target.
constexpr Word teams32_check_words[] = {
    {0x1E60, 0x3C050005},  {0x1E64, 0x34A53C00},  {0x20A8, 0x0C00129E},  {0xE8054, 0x00168400},
    {0xE8888, 0x27D3FFFF}, {0x333A0, 0x28820009}, {0xE8934, 0x2673FFFF}, {0xE895C, 0x27D30001},
    {0xE8A1C, 0xC6E20000}, {0xE89E4, 0x2A31001F}, {0xE3A44, 0x90420000}, {0xE3A48, 0x3C01802E},
};

constexpr std::size_t team_select_entry = 0xE6AC0;

// The game's team list in the main segment: when its last row is still
// unset (-1), team 31 takes it and the next word ends the list.
using main_segment::team_list_row;
// The clash matrix, in the block beside the tables.
constexpr uint32_t clash_matrix = table_block_address + 0x2610;

constexpr std::size_t heap_size_high = 0x1E60;
constexpr std::size_t heap_size_low = 0x1E64;
constexpr std::size_t team_slot_bound = 0x333A0;
constexpr std::size_t boot_code = 0x25AC0;
constexpr std::size_t sched_init_call = 0x20A8;
constexpr std::size_t table_load_block = 0x25B6C;
using boot::cartridge_boot_loader;

// Offsets of the 32-team code in the block, and of its data.
constexpr std::size_t code32 = 0x2A10;
constexpr std::size_t code32_saved = 0x2B78;
constexpr std::size_t code32_order = 0x2B7E;
constexpr std::size_t code32_inverse = 0x2B9E;
// The 31-team code's data in the boot segment.
constexpr std::size_t code31_saved = 0x25BF8;
constexpr std::size_t code31_order = 0x25BFE;
constexpr std::size_t code31_inverse = 0x25C1D;

// The game's team select words that the A-Z code takes over, the same in
// both variants; the entries lie at the same offsets in both.
struct Entry {
    std::size_t rom;
    uint32_t game;
    uint32_t offset;
};
constexpr Entry order_entries[] = {
    {team_select_entry, 0, 0x54}, // reset, then the saved target
    {0xE8054, 0x00168400, 0x7C},  // store the picked team
    {0xE8888, 0x27D3FFFF, 0xF0},  // step back from fp
    {0xE8934, 0x2673FFFF, 0xFC},  // step back from s3
    {0xE895C, 0x27D30001, 0x108}, // step on from fp
    {0xE8A1C, 0xC6E20000, 0x114}, // the replaced lwc1, then step on from s1
};
constexpr uint32_t clash_entry_offset = 0x138;
constexpr std::size_t team_bound = 0xE89E4;
constexpr std::size_t clash_load = 0xE3A44;

void write_order(std::vector<uint8_t>& image, std::size_t order_at, std::size_t inverse_at,
                 const std::vector<uint8_t>& order) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        image[order_at + i] = order[i];
        image[inverse_at + order[i]] = static_cast<uint8_t>(i);
    }
}

void install_order_code(std::vector<uint8_t>& image, std::size_t at, uint32_t address, std::span<const uint8_t> code,
                        std::size_t saved_at) {
    const uint32_t saved = jal_target(read_word(image, team_select_entry));
    write_bytes(image, at, code);
    write_word(image, saved_at, saved);
    for (const Entry& entry : order_entries)
        write_word(image, entry.rom, jal_to(address + entry.offset));
}

} // namespace

std::optional<std::vector<AddressSite>> teams32_check(std::span<const uint8_t> image) {
    for (const Word& word : teams32_check_words) {
        if (!holds(image, word.rom, word.value))
            return std::nullopt;
    }
    if (!is_jal(read_word(image, team_select_entry)))
        return std::nullopt;
    return find_address_sites(image);
}

void join_team_list(uint8_t* scratch) {
    if (ram_word(scratch, team_list_row) != 0xFFFFFFFFu)
        return;
    set_ram_word(scratch, team_list_row, 31);
    set_ram_word(scratch, team_list_row + 4, 0xFFFFFFFFu);
}

std::vector<uint8_t> table_block(uint8_t* scratch, const teamdata::ClashMatrix& clash) {
    const std::size_t n = clash.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n && j < clash[i].size(); ++j)
            ram_byte(scratch, clash_matrix + static_cast<uint32_t>(i * n + j)) = clash[i][j] ? 1 : 0;
    }
    std::vector<uint8_t> block(table_block_size);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = ram_byte(scratch, table_block_address + static_cast<uint32_t>(i));
    return block;
}

std::size_t move_team_tables(std::vector<uint8_t>& image, const std::vector<AddressSite>& sites, bool lean,
                             std::span<const uint8_t> block) {
    for (const AddressSite& site : sites)
        write_word(image, site_offset(site), moved_word(site));
    write_word(image, team_slot_bound, 0x28820020);
    // The heap ends where the table block starts, or where the lean season
    // engine starts below it.
    write_word(image, heap_size_high, 0x3C050004);
    write_word(image, heap_size_low, lean ? 0x34A55C00 : 0x34A5FC00);
    write_bytes(image, boot_code, cart32_boot_code());
    write_word(image, sched_init_call, jal_to(cartridge_boot_loader));
    const std::size_t block_offset = align_for_append(image);
    image.insert(image.end(), block.begin(), block.end());
    write_word(image, table_load_block, static_cast<uint32_t>(block_offset));
    write_word(image, table_load_block + 4, table_block_address);
    write_word(image, table_load_block + 8, static_cast<uint32_t>(table_block_size));
    return block_offset;
}

void install_team_order_32(std::vector<uint8_t>& image, std::size_t block_offset, const std::vector<uint8_t>& order) {
    const uint32_t code_address = table_block_address + static_cast<uint32_t>(code32);
    install_order_code(image, block_offset + code32, code_address, cart32_team_code(), block_offset + code32_saved);
    write_order(image, block_offset + code32_order, block_offset + code32_inverse, order);
    write_word(image, team_bound, 0x2A310020);
    write_word(image, clash_load, 0x08000000u | ((code_address + clash_entry_offset) >> 2 & 0x03FFFFFFu));
}

bool install_team_order_31(std::vector<uint8_t>& image, const std::vector<uint8_t>& order) {
    const bool game_code = std::all_of(std::begin(order_entries) + 1, std::end(order_entries),
                                       [&](const Entry& entry) { return holds(image, entry.rom, entry.game); });
    if (!game_code || !is_jal(read_word(image, team_select_entry)) || order.size() != 31)
        return false;
    install_order_code(image, boot_code, cartridge_boot_loader, order_orig_code(), code31_saved);
    write_order(image, code31_order, code31_inverse, order);
    return true;
}

} // namespace quarn::cart
