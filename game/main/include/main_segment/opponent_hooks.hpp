// The product's CPU opponent choice: in a one-player Arcade game the humans
// pick the CPU's team at team select, with their own controller, on a list
// that starts on a suggested team. The front end's team-select, join-panel
// and uniform-picker processes call these hooks on the game thread, and so
// do the product's uniform picker and crew page.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// Team select starts: the chooser closes and both sides are without a team.
void quarn_opp_reset(uint8_t* rdram);
// Nonzero keeps team select waiting for the humans' pick of the CPU's team.
int32_t quarn_opp_hold(uint8_t* rdram);
// Team select, after the game picked the CPU's team: the chosen one goes in.
void quarn_opp_restore(uint8_t* rdram);
// Nonzero: the port's join panel leaves its port to the chooser.
int32_t quarn_opp_panel_off(uint32_t port);
// A side's uniform picker waits for a human: nonzero opens it for the chooser.
int32_t quarn_opp_wake(uint8_t* rdram, uint32_t side);
// The picker's controlling port (s7) and team (s6) registers.
void quarn_opp_setup(uint8_t* rdram, uint32_t side, uint64_t* port, uint64_t* team);
// The picker's side is in s5: the controller it reads, its label and list.
void quarn_opp_input(dideve_context* ctx);
void quarn_opp_uniform(uint8_t* rdram, dideve_context* ctx);
void quarn_opp_label_off(uint8_t* rdram, dideve_context* ctx);
// For the uniform picker and the crew page: the side and port the chooser
// drives (-1 while closed) and the CPU team to show before it is final.
int32_t quarn_opp_choosing_side();
int32_t quarn_opp_choosing_port();
int32_t quarn_opp_preview(uint8_t* rdram);
}
