// What the receiver buttons read of the game: who may pass now, and the
// three receivers left to right.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace quarn::receivers {

struct Passer {
    int carrier;
    // The controller number that steers him, 0 to 3.
    int controller;
};

struct Look {
    // The player table holds its fourteen records in order.
    bool valid = false;
    std::optional<Passer> passer;
};

// The line of scrimmage along the field and the direction of play (+1 or
// -1, 0 until known), kept from the last look before the snap.
extern std::atomic<float> line_x;
extern std::atomic<float> downfield;

// Before the snap this also records the line and the direction. Null RAM
// means no passer.
Look look_at_game(const uint8_t* rdram);
bool table_valid(const uint8_t* rdram);
// The carrier's team's three receivers by projected horizontal position;
// equal positions keep record order.
std::array<int, 3> receiver_order(const uint8_t* rdram, int carrier);
// The stick toward the receiver; false when the two stand on one point or
// a position is not a number.
bool aim_at(const uint8_t* rdram, int passer, int receiver, float& x, float& y);

} // namespace quarn::receivers
