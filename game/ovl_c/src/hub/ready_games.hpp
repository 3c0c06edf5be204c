// The ready-games list as the hub and its editing screens read it: game g's
// node is the g-th word of the list, and its side s is the child node its
// byte 2 + s names, whose entrant sits in its byte 0.
#pragma once

#include "../ovl_c_code.hpp"

#include <ovl_c/names.hpp>

namespace ovl_c {

inline constexpr uint32_t ready_game_place_size = 24;

inline Place ready_game_place(uint8_t* rdram, uint32_t game, uint32_t side) {
    return read_place(rdram, ready_game_places + ready_game_place_size * game + screen::place_size * side);
}

inline uint32_t ready_game_node(uint8_t* rdram, uint32_t game) {
    return word(rdram, tournament::open_matches + 4 * game);
}

// The side's slot (a node's address), or 0 when there is no such game or
// its byte names no node of the bracket.
inline uint32_t side_slot(uint8_t* rdram, uint32_t game, uint32_t side) {
    const uint32_t node = ready_game_node(rdram, game);
    if (node == 0)
        return 0;
    const int32_t index = tournament::child(rdram, node, tournament::first_child + side);
    return index == tournament::none ? 0 : tournament::node_address(static_cast<uint32_t>(index));
}

// The side's entrant, or none while it is undecided (or names nobody).
inline int32_t side_entrant(uint8_t* rdram, uint32_t game, uint32_t side) {
    const uint32_t slot = side_slot(rdram, game, side);
    return slot == 0 ? tournament::none : tournament::occupant_of(rdram, slot);
}

} // namespace ovl_c
