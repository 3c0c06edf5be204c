// The game's team tables: where they lie in the ROM image and in console
// RAM, and moving the store's teams between them.
//
// The tables lie in three code segments (the main segment and the two
// front-end overlays, which share one load address). The 32-team game moves
// them into the top of console RAM and the ROM export places them in a cart
// image, so every relocatable table has three addresses; the layout in force
// is chosen per thread, so that an export never moves the game thread's.
#pragma once

#include <content/team_store.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quarn::teamdata::original {

enum class Segment : int { main = 0, match = 1, front_end = 2 };

enum class Layout { game, moved, cart };

// Scopes: while one is alive on a thread, that thread uses the layout.
// A cart scope wins over a game scope.
class GameLayout {
public:
    GameLayout();
    ~GameLayout();
    GameLayout(const GameLayout&) = delete;
    GameLayout& operator=(const GameLayout&) = delete;
};

class CartLayout {
public:
    CartLayout();
    ~CartLayout();
    CartLayout(const CartLayout&) = delete;
    CartLayout& operator=(const CartLayout&) = delete;
};

// From now on every thread outside a scope uses the moved layout.
void use_engine32_layout();
Layout layout_in_force();
// 31 in the game layout, 32 in the others.
int slot_count();
// A relocatable table's address of slot 0 (given by its game address) in
// the layout in force; any other address comes back unchanged.
uint32_t at(uint32_t game_address);

// Reads the game's 31 teams and their clash matrix from the ROM image into
// the store. Team i's franchise is franchise_ids[i], or empty. Bytes beyond
// the image read as zero.
void load(Store& store, std::span<const uint8_t> rom, const std::vector<std::string>& franchise_ids);
// The team's fields that live in the segment; a slot outside the layout
// writes nothing.
void write_team(uint8_t* rdram, Segment segment, int slot, const Team& team);
// The store's teams (as many as the layout holds) and the segment's shared
// lists.
void write(uint8_t* rdram, Segment segment, const Store& store);
// The right-side VS helmet lists, from the teams in slot order.
void write_right_helmets(uint8_t* rdram, const std::vector<const Team*>& teams);

} // namespace quarn::teamdata::original
