// The tournament overlay's data image as the tests plant it in crafted RAM:
// the standard eight-entrant bracket (node k's games are 2k + 1 and 2k + 2,
// the final first), seeding rows that put the entrants on the leaves of
// each count's bracket in a known order, and the overlay's formats.
#pragma once

#include "tournament_fixture.hpp"

#include <velmor_test/console_ram.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace tournament_test {

inline constexpr uint32_t bracket_template = 0x802F4320;
inline constexpr uint32_t seeding_table = 0x802F451A;
inline constexpr uint32_t name_format = 0x802F4B30;
inline constexpr uint32_t side_half = 0x8028BF40;

// The leaves of an n-entrant bracket, in the order the test's seeding row
// fills them: the nodes n - 1 .. 2n - 2.
std::vector<uint32_t> leaves(uint32_t count);
// The entrant the test's seeding row puts on each node for a count: on the
// leaves the entrants in reverse order, elsewhere -1.
std::array<int8_t, 15> seeding_row(uint32_t count);

// The template, the seeding rows of counts 2..8 and the default-name format
// "P%d".
void plant_overlay_data(velmor_test::ConsoleView& ram);

Node read_node(velmor_test::ConsoleView& ram, uint32_t index);
// The entrant byte of every node.
std::array<int8_t, 15> occupants(velmor_test::ConsoleView& ram);

} // namespace tournament_test
