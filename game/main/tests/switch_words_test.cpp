// Switch words on crafted RAM: the poll's debounced edges over sequences of
// polls, the player word's layout and the callback passes.
#include "fakes.hpp"
#include "main_console.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::byte;
using dideve::memory::word;

std::vector<std::pair<uint32_t, uint32_t>>& handler_calls() {
    static std::vector<std::pair<uint32_t, uint32_t>> calls;
    return calls;
}

void record_handler(uint8_t*, dideve_context* ctx) {
    handler_calls().emplace_back(static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5));
}

class SwitchWords : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        handler_calls().clear();
        for (uint32_t i = 0; i < 256; ++i)
            byte(rdram(), main_segment::switch_translation + i) = static_cast<uint8_t>(i);
    }

    uint8_t* rdram() { return console.rdram(); }

    // Pads that the boot segment's input decoding turns into these words:
    // each port's player is its own; button A maps to the high byte of the
    // player's word and the port's stick lies in a cell of its own whose
    // table entry is the low byte; player 0 holds C-down, whose word is the
    // system word.
    void poll(uint32_t players_01, uint32_t players_23, uint32_t system) {
        const uint32_t words[4] = {players_01 & 0xFFFF, players_01 >> 16, players_23 & 0xFFFF, players_23 >> 16};
        console.call(func_80000CDC);
        word(rdram(), boot::button_masks) = button_a;
        for (uint32_t port = 0; port < 4; ++port) {
            const uint32_t pad = boot::pad_records + 6 * port;
            byte(rdram(), boot::port_flags + port) = 1;
            dideve::memory::half(rdram(), pad) = static_cast<uint16_t>(port == 0 ? button_a | c_down : button_a);
            byte(rdram(), pad + 2) = static_cast<uint8_t>(-60 + 20 * static_cast<int32_t>(port));
            byte(rdram(), pad + 3) = 60;
            byte(rdram(), pad + 4) = 0;
            word(rdram(), boot::builtin_mappings + boot::mapping_bytes * port) = words[port] >> 8;
            dideve::memory::half(rdram(), boot::stick_directions + 2 * port) =
                static_cast<uint16_t>(words[port] & 0xFF);
        }
        word(rdram(), boot::c_button_words) = system;
        console.call(func_80276CE0);
    }

    static constexpr uint16_t button_a = 0x8000;
    static constexpr uint16_t c_down = 0x0004;

    MainConsole console{{record_handler}};
};

struct DebounceCase {
    const char* name;
    std::string closed; // one poll each: 'C' closed, 'O' open
    std::string edges;  // from the third poll on: 'P' press, 'R' release, '.' none
};

class Debounce : public SwitchWords, public testing::WithParamInterface<DebounceCase> {};

// A press is the first closed poll after two open ones, a release the first
// open poll after two closed ones; the player word and the system word
// follow the same rule.
TEST_P(Debounce, EdgesNeedTwoPollsOfTheOtherStateBefore) {
    const DebounceCase& test = GetParam();
    std::string player_edges;
    std::string system_edges;
    for (size_t i = 0; i < test.closed.size(); ++i) {
        const uint32_t bit = test.closed[i] == 'C' ? 1 : 0;
        poll(bit, 0, bit << 4);
        if (i < 2)
            continue;
        auto edge = [&](uint32_t presses, uint32_t releases, uint32_t mask) {
            const bool pressed = (word(rdram(), presses) & mask) != 0;
            const bool released = (word(rdram(), releases) & mask) != 0;
            return pressed ? 'P' : released ? 'R' : '.';
        };
        player_edges += edge(main_segment::player_presses, main_segment::player_releases, 1);
        system_edges += edge(main_segment::system_presses, main_segment::system_releases, 0x10);
    }
    EXPECT_EQ(player_edges, test.edges);
    EXPECT_EQ(system_edges, test.edges);
}

INSTANTIATE_TEST_SUITE_P(Cases, Debounce,
                         testing::Values(DebounceCase{"closed_for_one_poll", "OOCOO", "P.."},
                                         DebounceCase{"held_then_opened", "OOCCCO", "P..R"},
                                         DebounceCase{"opened_after_two_closed", "OOCCO", "P.R"},
                                         DebounceCase{"alternating", "OOCOCOC", "P...."}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SwitchWords, PlayerWordTranslatesTheLowBytesAndKeepsTheHighNibbles) {
    byte(rdram(), main_segment::switch_translation + 0x05) = 0x09;
    poll(0x7F31A005, 0x00420006, 0x1234);
    // Byte 0: T[0x05] | 0xA0; byte 1: T[0x31] | 0x70; byte 2: T[0x06] | 0x00;
    // byte 3: T[0x42] | 0x00.
    EXPECT_EQ(console.call(func_80276ED8), 0x420671A9u);
    EXPECT_EQ(console.call(func_80276ECC), 0x42063105u);
    EXPECT_EQ(console.call(func_80276EF8), 0x1234u);
    EXPECT_EQ(console.call(func_80276EE8), 0xFFFFFFFFu);
    EXPECT_EQ(console.call(func_80276F08), word(rdram(), main_segment::player_presses));
    EXPECT_EQ(console.call(func_80276F20), word(rdram(), main_segment::system_presses));
}

TEST_F(SwitchWords, PassesCallEachSwitchsHandlerPressFirstInSwitchOrder) {
    const uint32_t handler = console.address_of(record_handler);
    EXPECT_EQ(console.call(func_80276A50, {3, handler}), main_segment::empty_handler);
    EXPECT_EQ(console.call(func_80276A50, {3, handler}), handler);
    console.call(func_80276A6C, {0, handler});
    word(rdram(), main_segment::player_presses) = 0x08;
    word(rdram(), main_segment::player_releases) = 0x09;
    word(rdram(), main_segment::system_presses) = 0;
    word(rdram(), main_segment::system_releases) = 0x01;
    console.call(func_80276BC0);
    console.call(func_80276C50);
    EXPECT_EQ(handler_calls(), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 3}, {0, 3}, {0, 0}}));
}

} // namespace
