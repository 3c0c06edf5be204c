// What the tests of the game start set besides the start itself: the
// "rules" settings the uniform code reads, registered once for the program
// as the product registers them, and the game's file table in console RAM.
#pragma once

#include <velmor_test/console_ram.hpp>

#include <cstdint>
#include <string>

namespace content_test {

// "Unpicked Uniforms": 0 "1999", 1 "2026", 2 "Random".
void set_unpicked(int mode);
void set_uniform_picker(bool on);
// The game's own file table in console RAM, holding `count` entries.
void put_ram_file_count(velmor_test::ConsoleRam& ram, uint32_t count);

// The store built, with the franchise of each slot that the game's first
// load of its front end gives.
void build_store_with_franchises();
// The team index of a franchise, and the team-select slot showing it; -1
// for none.
int team_index(const std::string& code);
int slot_of_team(int team);
// The art id of an added game file.
uint16_t art_of(const std::string& name);

} // namespace content_test
