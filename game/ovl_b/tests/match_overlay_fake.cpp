/*
 * Stands in for the match overlay's routines, so that selection code can call them without a match
 * being run. Each fake notes its call in a list, some with the console state found at that moment,
 * and returns at once; tests read the lists through the accessors. The lists are static and
 * nothing here empties them, so entries stay from one test to the next unless a caller clears them
 * through the returned reference.
 */
#include "match_overlay_fake.hpp"

#include <ovl_a/functions.hpp>
#include <main_segment/flow_names.hpp>
#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/selection_names.hpp>

namespace selection_test {

std::vector<MatchEntry>& match_entries() {
    static std::vector<MatchEntry> entries;
    return entries;
}

std::vector<TestDrive>& test_drives() {
    static std::vector<TestDrive> drives;
    return drives;
}

// Set through the reference before the play choice runs; it stays 0 until then and keeps its value
// afterwards.
uint32_t& chosen_play() {
    static uint32_t play = 0;
    return play;
}

std::vector<std::string>& match_calls() {
    static std::vector<std::string> calls;
    return calls;
}

} // namespace selection_test

using dideve::memory::byte;
using dideve::memory::word;

extern "C" {
// Adds to match_entries only, so an entry does not show up in the order kept by match_calls. The
// team words are read as signed: 0xFFFFFFFF is recorded as -1.
void ovl_a_func_802FEEC4(uint8_t* rdram, dideve_context*) {
    selection_test::match_entries().push_back({static_cast<int32_t>(word(rdram, main_segment::team_id)),
                                               static_cast<int32_t>(word(rdram, main_segment::team_b)),
                                               word(rdram, main_segment::match_team_copies + ovl_b::team_players_word),
                                               word(rdram, ovl_b::right_team_copy + ovl_b::team_players_word),
                                               byte(rdram, ovl_b::uniform_clash)});
}
void ovl_a_func_80302410(uint8_t*, dideve_context*) { selection_test::match_calls().push_back("demo"); }
void ovl_a_func_80332B4C(uint8_t*, dideve_context*) { selection_test::match_calls().push_back("joint effects stop"); }
void ovl_a_func_80332B90(uint8_t* rdram, dideve_context* ctx) {
    selection_test::match_calls().push_back("test routine");
    std::vector<uint32_t> ports;
    // The port words are copied now, since the caller may change them after the return.
    for (uint32_t player = 0; player < 4; ++player)
        ports.push_back(word(rdram, boot::port_players + 4 * player));
    selection_test::test_drives().push_back(
        {static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5), static_cast<uint32_t>(ctx->r6), ports,
         word(rdram, main_segment::human_slots), dideve::memory::half(rdram, boot::custom_mapping_on)});
}
// The one fake that writes to console memory: the caller finds the test's play in side_play as if
// it had been picked.
void ovl_a_func_8032B330(uint8_t* rdram, dideve_context*) {
    selection_test::match_calls().push_back("play choice");
    word(rdram, main_segment::side_play) = selection_test::chosen_play();
}
}
