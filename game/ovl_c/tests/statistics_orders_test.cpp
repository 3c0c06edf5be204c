// The statistics pages' orders on crafted entrant records: each page's key,
// the direction of the order, the key of an entrant without games, and the
// tie-breaks, as a table.
#include "main_console.hpp"

#include <ovl_c/functions.hpp>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr uint32_t first = 0x806E0000;
constexpr uint32_t second = 0x806E0100;

// One crafted record, all zero unless a test sets a field, so each case names only what its order
// should look at.
struct Entrant {
    int16_t games = 0;
    int16_t wins = 0;
    int8_t tie_break = 0;
    uint16_t scored = 0;
    uint16_t allowed = 0;
    int32_t yards = 0;     // +0x1C
    int32_t statistic = 0; // +0x20
    int32_t attempts = 0;
    int32_t completions = 0;
    int32_t touchdowns = 0;
    int32_t interceptions = 0;

    void write(velmor_test::ConsoleView& ram, uint32_t address) const {
        // Clearing the whole record first leaves zero in the bytes that no field below covers,
        // such as those from +0x14 to +0x1B.
        ram.write_bytes(address, std::vector<uint8_t>(60, 0));
        // The casts keep the bit pattern, so a negative value is stored in two's complement.
        ram.write_half(address + 0x0A, static_cast<uint16_t>(games));
        ram.write_half(address + 0x0C, static_cast<uint16_t>(wins));
        ram.write_byte(address + 0x0E, static_cast<uint8_t>(tie_break));
        ram.write_half(address + 0x10, scored);
        ram.write_half(address + 0x12, allowed);
        ram.write_word(address + 0x1C, static_cast<uint32_t>(yards));
        ram.write_word(address + 0x20, static_cast<uint32_t>(statistic));
        ram.write_word(address + 0x28, static_cast<uint32_t>(attempts));
        ram.write_word(address + 0x2C, static_cast<uint32_t>(completions));
        ram.write_word(address + 0x30, static_cast<uint32_t>(touchdowns));
        ram.write_word(address + 0x34, static_cast<uint32_t>(interceptions));
    }
};

Entrant played(int16_t games, int16_t wins = 0, int8_t tie_break = 0) {
    Entrant entrant;
    entrant.games = games;
    entrant.wins = wins;
    entrant.tie_break = tie_break;
    return entrant;
}
// Takes the entrant by value and returns the changed copy, so the helpers can be nested around
// played() inside the table.
Entrant with_points(Entrant entrant, uint16_t scored, uint16_t allowed) {
    entrant.scored = scored;
    entrant.allowed = allowed;
    return entrant;
}
// Yards come first and the statistic second: page 3's cases fill only the former, page 2's only
// the latter.
Entrant with_statistics(Entrant entrant, int32_t yards, int32_t statistic) {
    entrant.yards = yards;
    entrant.statistic = statistic;
    return entrant;
}
// Interceptions are not set here and stay zero in every case.
Entrant with_passing(Entrant entrant, int32_t attempts, int32_t completions, int32_t touchdowns) {
    entrant.attempts = attempts;
    entrant.completions = completions;
    entrant.touchdowns = touchdowns;
    return entrant;
}

// A negative result puts a before b and a positive one puts b first. Where higher goes first the
// result is b's key less a's: 20 points in 2 games give 1000, 13 in one give 1300, so 300. Page 1
// subtracts the other way round: 500 less 1000 is -500.
TEST(StatisticsOrders, EachPageOrdersByItsKeyThenItsTieBreaks) {
    struct Case {
        const char* what;
        dideve_func_t* order;
        Entrant a;
        Entrant b;
        int32_t result;
    };
    // Keys are whole numbers: 10 points in 3 games and 20 in 6 both give 333, so the wins decide,
    // 1 less 2. Without games the divisor is 500, so 50 points give 5000 / 500 = 10. On page 1 an
    // entrant without games and with nothing allowed has the key 99900 instead, which puts it
    // behind 900 allowed in 10 games, a key of 9000.
    const Case cases[] = {
        // Page 0: points scored · 100 a game, higher first.
        {"more points a game first", ovl_c_func_802F3EF8, with_points(played(2), 20, 0), with_points(played(1), 13, 0),
         300},
        {"keys truncate, then more wins first", ovl_c_func_802F3EF8, with_points(played(3, 2), 10, 0),
         with_points(played(6, 1), 20, 0), -1},
        {"no games: key 0, wins equal, larger byte first", ovl_c_func_802F3EF8, played(0, 0, 3), played(0, 0, 5), 2},
        {"no games counts 500 games", ovl_c_func_802F3EF8, with_points(played(0), 50, 0), with_points(played(1), 0, 0),
         -10},
        // Page 1: points allowed · 100 a game, lower first; ties the other way.
        {"no games sorts after anyone who played", ovl_c_func_802F3FD0, with_points(played(0), 0, 0),
         with_points(played(10), 0, 900), 99900 - 9000},
        {"fewer allowed first", ovl_c_func_802F3FD0, with_points(played(2), 0, 10), with_points(played(1), 0, 10),
         -500},
        {"equal keys: fewer wins first", ovl_c_func_802F3FD0, with_points(played(1, 3), 0, 10),
         with_points(played(2, 1), 0, 20), 2},
        {"equal wins: the smaller byte first", ovl_c_func_802F3FD0, with_points(played(1, 1, 1), 0, 10),
         with_points(played(1, 1, 4), 0, 10), -3},
        // Pages 2 and 3: their statistic · 1000 a game, higher first.
        {"page 2's statistic", ovl_c_func_802F40B0, with_statistics(played(2), 0, 500),
         with_statistics(played(2), 0, 501), 500},
        {"page 2 below its resolution ties, then wins", ovl_c_func_802F40B0, with_statistics(played(3, 4), 0, 1),
         with_statistics(played(3, 2), 0, 1), -2},
        {"page 3's yards", ovl_c_func_802F4188, with_statistics(played(4), 400, 0), with_statistics(played(4), 200, 0),
         -50000},
        {"page 3 without games counts 500", ovl_c_func_802F4188, with_statistics(played(0), 1000, 0),
         with_statistics(played(0), 0, 0), -2000},
        // Page 4: the rating's whole part, higher first, then more games.
        {"equal ratings: more games first", ovl_c_func_802F4260, with_passing(played(3), 20, 12, 2),
         with_passing(played(5), 20, 12, 2), 2},
    };
    for (const Case& test : cases) {
        // A new console for each case keeps the records and any other RAM of one case out of the
        // next.
        main_test::MainConsole console{};
        test.a.write(console.ram(), first);
        test.b.write(console.ram(), second);
        // The order's result carries its meaning in the sign, so it is compared as a signed
        // number.
        EXPECT_EQ(static_cast<int32_t>(console.call(test.order, {first, second})), test.result) << test.what;
    }
}

// An entrant without games has rating key 0: anyone with a positive
// rating goes before it, whatever its own passing.
TEST(StatisticsOrders, PageFourRanksAnEntrantWithoutGamesAfterAPositiveRating) {
    main_test::MainConsole console{};
    // The better passing goes to the entrant without games, 20 of 20 with ten touchdowns, so only
    // the missing games can put it second.
    with_passing(played(0), 20, 20, 10).write(console.ram(), first);
    with_passing(played(1), 20, 15, 1).write(console.ram(), second);
    // Only the sign is checked, once in each argument order, so the test does not depend on the
    // exact rating and also shows that swapping the entrants turns the result round.
    EXPECT_GT(static_cast<int32_t>(console.call(ovl_c_func_802F4260, {first, second})), 0);
    EXPECT_LT(static_cast<int32_t>(console.call(ovl_c_func_802F4260, {second, first})), 0);
}

} // namespace
