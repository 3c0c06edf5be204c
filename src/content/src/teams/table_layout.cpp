#include "team_addresses.hpp"

#include <content/engine32_tables.hpp>

#include <atomic>

namespace quarn::teamdata::original {

namespace {

thread_local int game_depth = 0;
thread_local int cart_depth = 0;
// Set once, before the game first reads the moved tables; other threads
// read it while the game runs.
std::atomic<bool> engine32_layout{false};

} // namespace

GameLayout::GameLayout() { ++game_depth; }
GameLayout::~GameLayout() { --game_depth; }
CartLayout::CartLayout() { ++cart_depth; }
CartLayout::~CartLayout() { --cart_depth; }

void use_engine32_layout() { engine32_layout.store(true, std::memory_order_relaxed); }

Layout layout_in_force() {
    if (cart_depth > 0)
        return Layout::cart;
    if (game_depth != 0)
        return Layout::game;
    return engine32_layout.load(std::memory_order_relaxed) ? Layout::moved : Layout::game;
}

int slot_count() { return layout_in_force() == Layout::game ? tables::game_teams : 32; }

uint32_t at(uint32_t game_address) {
    switch (layout_in_force()) {
    case Layout::cart:
        return engine32::cart::now(game_address);
    case Layout::moved: {
        const engine32::Table* table = engine32::table_of(game_address);
        return table == nullptr ? game_address : table->moved;
    }
    case Layout::game:
        break;
    }
    return game_address;
}

} // namespace quarn::teamdata::original

namespace quarn::teamdata::tables {

namespace {

// A table the team record points at: packed after the moved tables in the
// moved layout; in the cart where the game keeps it, but for the 32nd team.
uint32_t pointed_table(int slot, uint32_t game, uint32_t moved, uint32_t cart_last, uint32_t bytes) {
    const auto s = static_cast<uint32_t>(slot);
    switch (original::layout_in_force()) {
    case original::Layout::moved:
        return moved + bytes * s;
    case original::Layout::cart:
        if (slot == game_teams)
            return cart_last;
        break;
    case original::Layout::game:
        break;
    }
    return game + bytes * s;
}

} // namespace

uint32_t players_of(int slot) {
    return pointed_table(slot, rom_team_rosters, main_segment::team_rosters, cart_last_players, players_bytes);
}

uint32_t art_pair_of(int slot) {
    return pointed_table(slot, rom_team_title_pictures, main_segment::team_title_pictures, cart_last_art_pair,
                         art_pair_bytes);
}

} // namespace quarn::teamdata::tables
