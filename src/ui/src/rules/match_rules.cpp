/*
 * Applies the latched realism rules while a match is played. After each play the game's ball
 * position, first-down line and on-screen text are rewritten in its memory, while the other hooks
 * answer a question with a number. The play clock is the exception to the latch: it reads the live
 * setting, so a change takes effect at the next call.
 */
#include "realism_in_force.hpp"
#include "rules_live.hpp"
#include "rules_words.hpp"

#include <ui/house_rules.hpp>

#include <divederirid/context.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

using dideve::memory::byte;
using dideve::memory::word;
namespace words = quarn::rules::words;

int32_t signed_word(uint8_t* rdram, uint32_t address) { return static_cast<int32_t>(word(rdram, address)); }

void set_signed_word(uint8_t* rdram, uint32_t address, int32_t value) {
    word(rdram, address) = static_cast<uint32_t>(value);
}

// Only the tens digit is replaced: 10 writes '1' and 25 writes '2', while the units digit on
// screen stays.
void write_tens_digit(uint8_t* rdram, int32_t first_down) {
    byte(rdram, words::first_down_distance_tens) = static_cast<uint8_t>('0' + first_down / 10);
}

void set_extra_point_text(uint8_t* rdram, bool can_miss) {
    const char* text = can_miss ? "1 PT" : "FREE";
    for (uint32_t i = 0; i < 4; i++)
        byte(rdram, words::try_pop_up_letters + i) = static_cast<uint8_t>(text[i]);
}

bool no_first_downs(uint8_t* rdram) { return word(rdram, words::no_first_downs_code) != 0; }

void kickoff_touchback(uint8_t* rdram, const quarn::rules::Realism& rules) {
    if (rules.touchback == 20 || word(rdram, words::end_reason) != 15 || word(rdram, words::previous_play_kind) != 1)
        return;
    set_signed_word(rdram, words::scrimmage_yard, rules.touchback);
    // The cap at 70 keeps the line from passing the goal at 100: a touchback at 25 puts it at 55,
    // one at 75 puts it at 100.
    const int32_t line = no_first_downs(rdram) ? 100 : std::min(rules.touchback, 70) + 30;
    set_signed_word(rdram, words::first_down_yard, line);
}

void try_spot_and_distance(uint8_t* rdram, const quarn::rules::Realism& rules) {
    const uint32_t snap = word(rdram, words::play_kind);
    if (rules.two_point != 90 && snap == words::snap_try) {
        set_signed_word(rdram, words::scrimmage_yard, rules.two_point);
        if (rules.first_down != 30)
            write_tens_digit(rdram, rules.first_down);
        return;
    }
    if (rules.first_down == 30)
        return;
    if (snap == words::snap_scrimmage && word(rdram, words::down) == 1 && !no_first_downs(rdram)) {
        // Measured from the new spot and stopped at the goal: 25 with 10 to go gives 35, and 95
        // gives 100 rather than 105.
        const int32_t line = std::min(signed_word(rdram, words::scrimmage_yard) + rules.first_down, 100);
        set_signed_word(rdram, words::first_down_yard, line);
    }
    write_tens_digit(rdram, rules.first_down);
}

} // namespace

extern "C" int quarn_play_clock_seconds(uint8_t*, int seconds) {
    switch (quarn::rules::live::play_clock()) {
    case 1:
        return 15;
    case 2:
        return 20;
    default:
        return seconds;
    }
}

extern "C" void quarn_rules_play_ended(uint8_t* rdram) {
    if (word(rdram, words::game_phase) != words::phase_match)
        return;
    const quarn::rules::Realism& rules = quarn::rules::realism_in_force();
    // The touchback goes first because the first-down line is measured from the yard it sets. With
    // a touchback at 25 and 10 to go, the line is first 55 and then, on a first-down scrimmage
    // snap, 35.
    kickoff_touchback(rdram, rules);
    try_spot_and_distance(rdram, rules);
    set_extra_point_text(rdram, rules.pat_miss);
}

extern "C" int quarn_pat_missed() {
    if (!quarn::rules::realism_in_force().pat_miss)
        return 0;
    static const bool always_miss = std::getenv("QUARN_TEST_PAT_MISS") != nullptr;
    if (!always_miss) {
        static std::mt19937 rng{std::random_device{}()};
        const int draw = std::uniform_int_distribution<int>(0, 99)(rng);
        // Draws 0 to 5 miss, which is 6 in 100. Setting the variable skips the draw, but pat_miss
        // must still be on.
        if (draw > 5)
            return 0;
    }
    std::fprintf(stderr, "[rules] extra point no good\n");
    return 1;
}

// With the single overtime rule on, period 4 gives 1 and period 3 gives 0; with it off the answer
// is 0.
extern "C" int quarn_rules_end_tied_game(uint8_t*, int period) {
    return quarn::rules::realism_in_force().overtime_one && period > 3 ? 1 : 0;
}
