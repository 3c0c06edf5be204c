// Custom playbooks on crafted RAM: the slots and the key search, grid
// headings and distances, routes compiled into command lists (with the
// bounded cases) and sides built from a custom play.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"

#include <main_segment/flow_functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
namespace ms = main_segment;

// The tests fill a play like this: from byte 20, eight 4-byte waypoints for each of seven players,
// ending at 20 + 7 · 32 = 244; then seven halfwords at 244, seven bytes at 258, seven more at 265
// and the formation byte at 272.
constexpr uint32_t play = 0x806F5000;
constexpr uint32_t list = 0x806F6000;
constexpr uint32_t source = 0x806F7001; // any alignment

struct Waypoint {
    uint8_t g0;
    uint8_t g1;
    uint16_t flags;
};

// Calls return a raw 32-bit register, so signed expectations are compared by their bits: neg(-256)
// is 0xFFFFFF00.
uint32_t neg(int32_t value) { return static_cast<uint32_t>(value); }

class Playbooks : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        for (uint32_t k = 0; k <= 256; ++k)
            single(rdram(), ms::sine_table + 4 * k) = static_cast<float>(std::sin(k / 256.0 * std::numbers::pi / 2));
    }

    uint8_t* rdram() { return console.rdram(); }
    uint32_t waypoint_at(uint32_t player, uint32_t index) { return play + 20 + 32 * player + 4 * index; }
    // Writes only the points given. Waypoints of a longer earlier route stay in memory behind
    // them, so a route needs its own end unless running on is what the test checks.
    void route(uint32_t player, std::vector<Waypoint> points) {
        for (uint32_t i = 0; i < points.size(); ++i) {
            byte(rdram(), waypoint_at(player, i)) = points[i].g0;
            byte(rdram(), waypoint_at(player, i) + 1) = points[i].g1;
            half(rdram(), waypoint_at(player, i) + 2) = points[i].flags;
        }
    }
    // The call returns the list's length in words, the closing 5 included.
    std::vector<uint32_t> compile(uint32_t player) {
        const uint32_t count = console.call(func_80250884, {waypoint_at(player, 0), list});
        return words(list, count);
    }
    std::vector<uint32_t> words(uint32_t at, uint32_t count) {
        std::vector<uint32_t> result;
        for (uint32_t i = 0; i < count; ++i)
            result.push_back(word(rdram(), at + 4 * i));
        return result;
    }

    MainConsole console{};
};

TEST_F(Playbooks, SlotsAndTheKeySearchWithSpacesForZeroBytes) {
    EXPECT_EQ(console.call(func_80250ED0, {2}), ms::playbook_slots + 2 * 4984);
    for (uint32_t i = 0; i < 4984; ++i)
        byte(rdram(), source + i) = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(console.call(func_80250DEC, {1, source}), 0u);
    const uint32_t slot1 = ms::playbook_slots + 4984;
    EXPECT_EQ(byte(rdram(), slot1 + 4983), static_cast<uint8_t>(4983 * 7));
    EXPECT_EQ(byte(rdram(), slot1 + 4984), 0u) << "the next slot is untouched";

    // A slot starts with its key: six name characters padded with spaces, then four PIN digits.
    console.ram().write_string(ms::playbook_slots + 3 * 4984, "AB    1234");
    console.ram().write_string(ms::playbook_slots + 2 * 4984, "ZED   0000");
    const uint32_t name = 0x806F4000;
    const uint32_t pin = 0x806F4100;
    console.ram().write_string(pin, "1234");
    for (const char* written : {"AB", "AB    "}) {
        // Zeros first, so that "AB" is followed by zero bytes, which must compare equal to the
        // spaces in the slot's key.
        for (uint32_t i = 0; i < 8; ++i)
            byte(rdram(), name + i) = 0;
        console.ram().write_string(name, written);
        EXPECT_EQ(console.call(func_80250EFC, {name, pin}), 3u) << written;
    }
    console.ram().write_string(pin, "1235");
    EXPECT_EQ(console.call(func_80250EFC, {name, pin}), 0xFFFFFFFFu);
}

TEST_F(Playbooks, GridHeadingsAndDistances) {
    struct Case {
        Waypoint b;
        int32_t heading;
        uint32_t distance;
    };
    // From (20, 10).
    const Case cases[] = {
        {{20, 15, 0}, 0, 5},                                               // 5 · 0.909 + 0.5 = 5.05
        {{25, 10, 0}, -256, 5},                                            // positive d0 turns the heading negative
        {{15, 10, 0}, 256, 5},  {{20, 5, 0}, 512, 5}, {{20, 10, 0}, 0, 0}, // no distance, no heading
        {{23, 14, 0}, -105, 5},                                            // the arc cosine of 0.8
        {{20, 21, 0}, 0, 10},                                              // 11 · 0.909 + 0.5 = 10.5
    };
    route(0, {{20, 10, 0}});
    for (const Case& test : cases) {
        route(1, {test.b});
        EXPECT_EQ(console.call(func_80250D30, {waypoint_at(0, 0), waypoint_at(1, 0)}), neg(test.heading))
            << int(test.b.g0) << "," << int(test.b.g1);
        EXPECT_EQ(console.call(func_80250CA4, {waypoint_at(0, 0), waypoint_at(1, 0)}), test.distance);
    }
}

TEST_F(Playbooks, RoutesCompileIntoCommandLists) {
    struct Case {
        const char* name;
        std::vector<Waypoint> points;
        std::vector<uint32_t> commands;
    };
    // In these lists 1 opens and 5 closes, 2 is followed by a heading and 4 by a distance. The
    // second case therefore reads 1 | 2, 0 | 4, 5 | 5, where the first 5 is a distance and the
    // last one the end. A waypoint's flags act on the segment that starts there.
    const Case cases[] = {
        {"an end marker first", {{30, 10, 0x80}}, {1, 5}},
        {"the first segment always turns", {{30, 10, 0}, {30, 15, 0x80}}, {1, 2, 0, 4, 5, 5}},
        {"mirrored below grid line 20", {{10, 10, 0}, {10, 5, 0x80}}, {1, 2, neg(-512), 4, 5, 5}},
        {"a cut", {{30, 10, 0x01}, {30, 15, 0x80}}, {1, 9, 10, 0, 35, 45, 4, 5, 5}},
        {"a block adds to the turn", {{30, 10, 0x40}, {30, 15, 0x80}}, {1, 16, 20, 2, 0, 4, 5, 5}},
        {"a hook then a marked turn",
         {{30, 10, 0x02}, {30, 15, 0x20}, {25, 15, 0x80}},
         {1, 14, 10, 0, 25, 30, 4, 5, 10, neg(-256), 45, 0, 2, 256, 13, 4, 5, 5}},
        {"a delay over two segments",
         {{30, 10, 0x10}, {30, 15, 0}, {25, 15, 0x80}},
         {1, 11, 4, 5, 10, neg(-256), 45, 0, 2, 256, 4, 5, 12, 5}},
        {"a delay longer than the route", {{30, 10, 0x10}, {30, 15, 0x80}}, {1, 11, 4, 5, 12, 5}},
        {"an action ending the route", {{30, 10, 0}, {30, 15, 0x08}, {30, 20, 0}}, {1, 2, 0, 4, 5, 8, 4, 5, 5}},
    };
    // From (30, 15) to (25, 15) the heading changes from 0 to 256, which puts 10, -256, 45, 0
    // ahead of the turn 2, 256. Where the heading stays the same, as in the last case, the second
    // segment has no turn. The delay's 12 comes after two segments, or before the closing 5 if the
    // route is shorter.
    for (const Case& test : cases) {
        route(0, test.points);
        EXPECT_EQ(compile(0), test.commands) << test.name;
    }

    // Eight waypoints without an end would run on into the next player's:
    // the route is refused and stands still.
    route(0, {{30, 10, 0}, {30, 12, 0}, {30, 14, 0}, {30, 16, 0}, {30, 18, 0}, {30, 20, 0}, {30, 22, 0}, {30, 24, 0}});
    // A walk without a bound would find this end marker right behind player 0's eighth waypoint
    // and compile eight segments.
    route(1, {{30, 26, 0x80}});
    // The word just past the two of a standing route; it must survive the refusal.
    word(rdram(), list + 8) = 0xDDDD;
    EXPECT_EQ(compile(0), (std::vector<uint32_t>{1, 5}));
    EXPECT_EQ(word(rdram(), list + 8), 0xDDDDu);
    // Ending on the eighth waypoint is in bounds.
    route(0,
          {{30, 10, 0}, {30, 12, 0}, {30, 14, 0}, {30, 16, 0}, {30, 18, 0}, {30, 20, 0}, {30, 22, 0}, {30, 24, 0x80}});
    // The opening 1, one turn of two words, seven distances of two words and the closing 5: 18
    // words. The heading is constant, so no second turn appears.
    EXPECT_EQ(compile(0).size(), 1u + 2 + 7 * 2 + 1);
}

TEST_F(Playbooks, OffenseGetsFormationHeaderAndThreeRoutesFromTheReceiverBase) {
    for (uint32_t player = 0; player < 7; ++player) {
        route(player, {{static_cast<uint8_t>(20 + player), static_cast<uint8_t>(10 + player), 0},
                       {static_cast<uint8_t>(20 + player), static_cast<uint8_t>(15 + player), 0x80}});
        // Players 0 and 3 both hold 6, yet the receiver base expected below is player 3.
        byte(rdram(), play + 258 + player) = player == 0 || player == 3 ? 6 : 1;
        byte(rdram(), play + 265 + player) = static_cast<uint8_t>(player % 2);
        // Negative halfwords test the sign extension: player 2's 0xFFFC becomes 0xFFFFFFFC in its
        // record.
        half(rdram(), play + 244 + 2 * player) = static_cast<uint16_t>(-2 - static_cast<int32_t>(player));
    }
    word(rdram(), ms::player_type_words) = 0xA0;
    word(rdram(), ms::player_type_words + 4) = 0xA1;
    // These stores replace the whole halfword, 0x80 included. Players 3 to 5, whose routes are
    // compiled, keep their end markers.
    half(rdram(), waypoint_at(0, 1) + 2) = 0x800;  // blocking
    half(rdram(), waypoint_at(1, 1) + 2) = 0x1000; // short
    half(rdram(), waypoint_at(2, 1) + 2) = 0x3000; // left as it was
    byte(rdram(), play + 272) = 16;
    const uint32_t header = ms::own_play_records;
    word(rdram(), header + 16) = 0x5151;

    EXPECT_EQ(console.call(func_8025032C, {play, 0}), 0u);
    const uint32_t record = ms::formation_records;
    EXPECT_EQ(single(rdram(), record + 0), 0.0f);
    EXPECT_EQ(single(rdram(), record + 4), (20.0f - 20.5f) * 7.09f + 2.5f);
    EXPECT_EQ(single(rdram(), record + 20 + 4), (21.0f - 20.5f) * 7.09f);
    EXPECT_EQ(single(rdram(), record + 20 * 3), -65.6f) << "formation 16 moves player 3";
    EXPECT_EQ(word(rdram(), record + 20 + 8), 0xA1u);
    EXPECT_EQ(word(rdram(), record + 12), 6u);
    EXPECT_EQ(word(rdram(), record + 20 * 2 + 16), neg(-4));

    EXPECT_EQ(word(rdram(), header), record);
    EXPECT_EQ(word(rdram(), header + 4), 16u | 0x40);
    EXPECT_EQ(word(rdram(), header + 8), 0x8028CE64u);
    EXPECT_EQ(word(rdram(), header + 12), 0x8028CE70u);
    EXPECT_EQ(word(rdram(), header + 16), 0x5151u);
    EXPECT_EQ(word(rdram(), header + 20), 0x8028F650u);
    // Receivers 3, 4 and 5, each list 1, 2, h, 4, d, 5, one after the other.
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(word(rdram(), header + 24 + 4 * k), ms::route_buffers + 24 * k);
        EXPECT_EQ(words(ms::route_buffers + 24 * k, 6), (std::vector<uint32_t>{1, 2, 0, 4, 5, 5})) << k;
    }

    // A base whose third receiver would be past the seventh player is
    // refused; that receiver stands still.
    byte(rdram(), play + 258 + 3) = 1;
    // The receivers would now be players 5, 6 and 7. A player 7 would have its waypoints at 20 + 7
    // · 32 = 244, where the attribute halfwords begin.
    byte(rdram(), play + 258 + 5) = 6;
    EXPECT_EQ(console.call(func_8025032C, {play, 0}), 0xFFFFFFFFu);
    EXPECT_EQ(words(word(rdram(), header + 32), 2), (std::vector<uint32_t>{1, 5}));
}

TEST_F(Playbooks, DefenseGetsAssignmentsAndRushBits) {
    for (uint32_t i = 0; i < 3; ++i)
        word(rdram(), ms::assignment_bits + 4 * i) = 0x100u << i;
    for (uint32_t k = 0; k < 12; ++k)
        word(rdram(), ms::zone_assignments + 4 * k) = 0xC000 + k;
    const uint16_t first_flags[] = {0, 0x100, 0x100, 0x100, 0x100, 0x200, 0x400};
    for (uint32_t player = 0; player < 7; ++player) {
        route(player, {{30, static_cast<uint8_t>(12 + player), 0x80}, {0, 0, first_flags[player]}, {0, 0, 0}});
        byte(rdram(), play + 258 + player) = player == 0 ? 2 : 1;
        half(rdram(), play + 244 + 2 * player) = 0x47 | 0x1000;
    }
    // Bit 11 is set too but lies outside that range. Bit 3 selects entry 4, hence 0xC004 below.
    half(rdram(), waypoint_at(5, 2) + 2) = 0x0808; // lowest of bits 0-10: bit 3
    byte(rdram(), play + 272) = 32;

    EXPECT_EQ(console.call(func_8025032C, {play, 1}), 0u);
    // Side 1 uses the second block of seven 20-byte records; its header likewise follows side 0's
    // 36 bytes.
    const uint32_t record = ms::formation_records + 140;
    EXPECT_EQ(single(rdram(), record + 20), -(13.0f - 10.0f) * 7.09f) << "the defense's x is negated";
    EXPECT_EQ(single(rdram(), record + 20 * 3), -99.0f);
    // The 0x100 flags take rush bits in player order: players 1 to 3 get the three table entries,
    // and player 4, the fourth, gets 0x80. Players 1 to 6 lose the low 0x47 and keep 0x1000, while
    // player 0, without a flag, keeps the halfword whole.
    const uint32_t attributes[] = {0x1047, 0x1100, 0x1200, 0x1400, 0x1080, 0x1000, 0x1000};
    const uint32_t assignments[] = {0x8028CE64, 0x8028CE5C, 0x8028CE5C, 0x8028CE5C, 0x8028CE5C, 0xC004, 0x8028CE60};
    const uint32_t header = ms::own_play_records + 36;
    for (uint32_t player = 0; player < 7; ++player) {
        EXPECT_EQ(word(rdram(), record + 20 * player + 16), attributes[player]) << player;
        EXPECT_EQ(word(rdram(), header + 8 + 4 * player), assignments[player]) << player;
    }
    EXPECT_EQ(word(rdram(), header), record);
    EXPECT_EQ(word(rdram(), header + 4), 32u | 0x40);
}

} // namespace
