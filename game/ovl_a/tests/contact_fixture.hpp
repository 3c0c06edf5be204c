// Players placed for contact on crafted console RAM: a position, a facing,
// the three bones the body centre is made of and an attack's hit segment;
// and the contact process run on the real process manager.
#pragma once

#include "main_console.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/names.hpp>

#include <game_code.hpp>

#include <cstdint>
#include <functional>

namespace contact_test {

struct Place {
    float x;
    float y;
    float z;
};

// A standing player: his root bone 10.0 above his feet and his hips 4.0
// above them, so that his body axis runs from 10.0 down to 6.0 above his
// position.
void place(uint8_t* rdram, uint32_t index, Place at, uint32_t facing = 0);

// An attack of `kind` whose hit segment runs from bone 4 at `from` to bone 7
// at `to`, lengthened by `beyond` past its far end.
void arm(uint8_t* rdram, uint32_t index, uint32_t kind, Place from, Place to, float beyond = 0.0f);

// The contact process created as the match start does, run for `passes`
// passes.
void run_contact(main_test::MainConsole& console, uint32_t passes);

} // namespace contact_test
