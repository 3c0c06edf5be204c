// The party's bracket in the game: handed to the game's tournament menu,
// restored from tournament.bin in a later run, and saved after every match.
#include "party_state.hpp"

#include <ui/party.hpp>
#include <ui/services.hpp>

#include <divederirid/context.hpp>
#include <main_segment/menu_names.hpp>
#include <main_segment/names.hpp>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

namespace quarn::party {
namespace {

// Guards pending, the block that waits for the game's menu; latest, the copy for readers outside
// the game, has its own lock, so neither holds up the other.
std::mutex pending_mutex;
std::optional<Block> pending;
std::mutex snapshot_mutex;
Block latest;

} // namespace

void set_pending(Block block) {
    std::lock_guard lock(pending_mutex);
    pending = std::move(block);
}

std::optional<Block> take_pending() {
    std::lock_guard lock(pending_mutex);
    // Reads and empties under one lock, so a new bracket is handed over once.
    return std::exchange(pending, std::nullopt);
}

void set_snapshot(Block block) {
    std::lock_guard lock(snapshot_mutex);
    latest = std::move(block);
}

Block snapshot() {
    std::lock_guard lock(snapshot_mutex);
    // The copy is made while the lock is held, so the caller can read it at leisure.
    return latest;
}

} // namespace quarn::party

namespace {

using namespace quarn::party;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

namespace tournament = main_segment::tournament;
// The bit of the state word that says the record holds a tournament.
constexpr uint32_t block_loaded = 0x8000;
using main_segment::tournament_menu_cursor;
// The game's settings halfword; bits 4-6 are the quarter length, cleared
// for the shortest quarters a party plays.
constexpr uint32_t game_settings = main_segment::rule_halfwords + 2;
constexpr uint16_t quarter_length_bits = 0x0070;
using main_segment::period_points;

bool loaded(uint8_t* rdram) { return (word(rdram, tournament::state) & block_loaded) != 0; }

Block block_from_console(uint8_t* rdram) {
    Block block(block_size);
    for (uint32_t i = 0; i < block_size; ++i)
        block[i] = byte(rdram, tournament::record + i);
    return block;
}

void block_to_console(uint8_t* rdram, const Block& block) {
    for (uint32_t i = 0; i < block_size; ++i)
        byte(rdram, tournament::record + i) = block[i];
}

int side_total(uint8_t* rdram, uint32_t side) {
    int total = 0;
    for (uint32_t period = 0; period < 7; ++period)
        total += static_cast<int32_t>(word(rdram, period_points + 4 * (7 * side + period)));
    return total;
}

} // namespace

// Picks the tournament in a fixed order: a newly created one replaces whatever the console holds,
// else a loaded one stays, and only when there is neither is the file read. Whatever is loaded at
// the end becomes the snapshot.
extern "C" void quarn_tournament_menu(uint8_t* rdram) {
    std::optional<Block> block = take_pending();
    const bool created = block.has_value();
    if (!created && !loaded(rdram)) {
        Block stored = read_file();
        if (!stored.empty()) {
            std::printf("[party] tournament restored from %s\n", file_path().string().c_str());
            block = std::move(stored);
        }
    }
    if (block) {
        block_to_console(rdram, *block);
        // Set after the record is copied, and it makes the loaded test below succeed.
        word(rdram, tournament::state) = block_loaded;
        // A new bracket is saved at once and puts the cursor on the first entry; a restored one
        // came from the file and needs neither.
        if (created) {
            save_image(*block);
            std::printf("[party] tournament created\n");
            word(rdram, tournament_menu_cursor) = 0;
        }
    }
    if (!loaded(rdram))
        return;
    Block current = block_from_console(rdram);
    // Has to be worked out before the next line, which moves the block away.
    const bool party = std::memcmp(current.data(), "PARTY", 5) == 0 && current[5] == 0;
    set_snapshot(std::move(current));
    // Clears the length bits and keeps the other settings in the halfword. Tournaments without the
    // party tag keep their own quarter length.
    if (party)
        half(rdram, game_settings) &= static_cast<uint16_t>(~quarter_length_bits);
}

// Saves whatever tournament is loaded, with or without the party tag. The file is written first
// because the snapshot then takes the block over.
extern "C" void quarn_tournament_recorded(uint8_t* rdram) {
    if (!loaded(rdram))
        return;
    Block current = block_from_console(rdram);
    save_image(current);
    set_snapshot(std::move(current));
    const int a = side_total(rdram, 0);
    const int b = side_total(rdram, 1);
    // A tie changes nothing in the record here; the players are just told why the match comes up
    // again.
    if (a == b)
        quarn::product_ui_services().post_notice(
            "Tie game: tournament games can't end in a tie, so this match is played again.");
    std::printf("[party] tournament saved after a game (%d-%d)\n", a, b);
}
