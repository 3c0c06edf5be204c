// The records screens' orders on a crafted name record table: the library
// sort ranks it by each of the eleven comparisons, with the qualification
// rule and the tie-breaking keys.
#include "main_console.hpp"

#include <boot/console_libraries.hpp>
#include <main_segment/mode_functions.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace main_test;

// The records lie back to back from here, 0x3C bytes each, so record i starts at table + 60 * i.
constexpr uint32_t table = 0x80680000;
constexpr uint32_t record_size = 0x3C;

// A host-side copy of the fields the comparisons are tested on, with their widths and signs.
// Everything defaults to 0, so a case names only what decides it. The name has the ten bytes
// before the games at +0x0A, which come before the wins at +0x0C.
struct Record {
    std::string name;
    int16_t games = 0;
    int16_t wins = 0;
    int8_t own = 0;              // +0x0E
    uint16_t points_for = 0;     // +0x10
    uint16_t points_against = 0; // +0x12
    uint32_t beaten = 0;         // +0x14
    int32_t passing_yards = 0;   // +0x1C
    int32_t yardage = 0;         // +0x20
    int32_t attempts = 0;        // +0x28
    int32_t completions = 0;     // +0x2C
    int32_t touchdowns = 0;      // +0x30
    int32_t interceptions = 0;   // +0x34
    int16_t label_count = 0;     // +0x38
};

class NameRecordOrders : public testing::Test {
protected:
    velmor_test::ConsoleView& ram() { return console.ram(); }

    // Clears the whole record first, because cases reuse the same addresses and a longer name or
    // an unset field from the last case would otherwise stay behind. The casts keep the bit
    // pattern: an own value of -1 is stored as 0xFF.
    void plant(uint32_t address, const Record& record) {
        ram().write_bytes(address, std::vector<uint8_t>(record_size, 0));
        ram().write_string(address, record.name);
        ram().write_half(address + 0x0A, static_cast<uint16_t>(record.games));
        ram().write_half(address + 0x0C, static_cast<uint16_t>(record.wins));
        ram().write_byte(address + 0x0E, static_cast<uint8_t>(record.own));
        ram().write_half(address + 0x10, record.points_for);
        ram().write_half(address + 0x12, record.points_against);
        ram().write_word(address + 0x14, record.beaten);
        ram().write_word(address + 0x1C, static_cast<uint32_t>(record.passing_yards));
        ram().write_word(address + 0x20, static_cast<uint32_t>(record.yardage));
        ram().write_word(address + 0x28, static_cast<uint32_t>(record.attempts));
        ram().write_word(address + 0x2C, static_cast<uint32_t>(record.completions));
        ram().write_word(address + 0x30, static_cast<uint32_t>(record.touchdowns));
        ram().write_word(address + 0x34, static_cast<uint32_t>(record.interceptions));
        ram().write_half(address + 0x38, static_cast<uint16_t>(record.label_count));
    }

    // The names in the order the sort leaves them.
    std::vector<std::string> ranked(uint32_t order, const std::vector<Record>& records) {
        for (size_t i = 0; i < records.size(); ++i)
            plant(table + record_size * static_cast<uint32_t>(i), records[i]);
        // The sort takes base, count, record size and comparison, as qsort does, and reorders the
        // records in place. The comparison goes in as a console address, since console code calls
        // it.
        console.call(func_800269B0, {table, static_cast<uint32_t>(records.size()), record_size, order});
        std::vector<std::string> names;
        for (size_t i = 0; i < records.size(); ++i)
            names.push_back(ram().read_string(table + record_size * static_cast<uint32_t>(i)));
        return names;
    }

    // Calls one comparison directly on two neighbouring records. A negative result puts a first, a
    // positive one b, and 0 is a tie, so the returned register has to be read as signed.
    int32_t compare(dideve_func_t* order, const Record& a, const Record& b) {
        plant(table, a);
        plant(table + record_size, b);
        return static_cast<int32_t>(console.call(order, {table, table + record_size}));
    }

    MainConsole console{};
};

// One table to rank and the order expected. The description is printed when the case fails, as the
// address alone would say little.
struct RankCase {
    const char* order_name;
    uint32_t order; // the comparison's console address
    std::vector<Record> records;
    std::vector<std::string> expected;
};

// A good passer (rating about 135), a poor one (about 50) and one without
// attempts (0).
Record passer(std::string name, int16_t games, int quality) {
    // Quality 2 has 70 of 100 passes for 1000 yards, 10 touchdowns and no interceptions: the
    // rating's four parts are 2.0 + 1.75 + 2.0 + 2.375 = 8.125, and 8.125 / 6 * 100 is about
    // 135.4. Quality 1 gives 1.0 + 0.5 + 0.4 + 1.125 = 3.025, about 50.4.
    Record record{.name = std::move(name), .games = games};
    // Quality 0 keeps its completions and yards but has no attempts to divide by. It must still
    // rank as 0, behind the poor passers and ahead of a record with too few games.
    record.attempts = quality == 0 ? 0 : 100;
    record.completions = quality == 2 ? 70 : 50;
    record.passing_yards = quality == 2 ? 1000 : 500;
    record.touchdowns = quality == 2 ? 10 : 2;
    record.interceptions = quality == 2 ? 0 : 5;
    return record;
}

// Runs the comparisons through the sort itself, each on a table given out of its final order or
// with figures that would mislead a wrong rule.
TEST_F(NameRecordOrders, EachOrderRanksATable) {
    // Where at least four games are required, a case holds at most one record with fewer, since
    // two of those tie and the sort could leave them either way. That record often has the best
    // figures: in the winning share case D has 10 wins in 2 games and still comes last, behind A
    // at 750, B and C at 500 (B has more games) and E at 333. In the points scored case A's 40000
    // leads only if read as unsigned; as a signed half it would be negative.
    const std::vector<RankCase> cases{
        {"own count, then games",
         0x80269EC0,
         {{.name = "A", .games = 1, .label_count = 5},
          {.name = "B", .games = 3, .label_count = 5},
          {.name = "C", .games = 0, .label_count = 9},
          {.name = "D", .games = 10, .label_count = 0}},
         {"C", "B", "A", "D"}},
        {"wins, then games",
         0x80269EE8,
         {{.name = "A", .games = 10, .wins = 3},
          {.name = "B", .games = 5, .wins = 3},
          {.name = "C", .games = 7, .wins = 7},
          {.name = "D", .games = 2, .wins = 0}},
         {"C", "A", "B", "D"}},
        {"passer rating, then games",
         0x80269F10,
         {passer("B", 6, 1), passer("C", 3, 2), passer("D", 9, 0), passer("A", 4, 2), passer("E", 8, 1)},
         {"A", "E", "B", "D", "C"}},
        {"own value as a signed byte, then games",
         0x80269FD8,
         {{.name = "A", .games = 5, .own = -1},
          {.name = "B", .games = 4, .own = 3},
          {.name = "C", .games = 6, .own = 3},
          {.name = "D", .games = 3, .own = 100}},
         {"C", "B", "A", "D"}},
        {"winning share in thousandths, then games",
         0x8026A024,
         {{.name = "E", .games = 6, .wins = 2},
          {.name = "C", .games = 4, .wins = 2},
          {.name = "D", .games = 2, .wins = 10},
          {.name = "B", .games = 10, .wins = 5},
          {.name = "A", .games = 4, .wins = 3}},
         {"A", "B", "C", "E", "D"}},
        {"games, wins, own value",
         0x8026A0F4,
         {{.name = "E", .games = 3, .wins = 9},
          {.name = "A", .games = 10, .wins = 2},
          {.name = "D", .games = 4},
          {.name = "B", .games = 10, .wins = 5, .own = 0},
          {.name = "C", .games = 10, .wins = 5, .own = 1}},
         {"C", "B", "A", "D", "E"}},
        {"points scored a game, unsigned, then wins",
         0x8026A158,
         {{.name = "B", .games = 4, .points_for = 99},
          {.name = "C", .games = 4, .wins = 1, .points_for = 100},
          {.name = "E", .games = 3, .points_for = 1000},
          {.name = "D", .games = 5, .wins = 3, .points_for = 125},
          {.name = "A", .games = 4, .points_for = 40000}},
         {"A", "D", "C", "B", "E"}},
        {"points allowed a game, smaller first, then fewer wins",
         0x8026A25C,
         {{.name = "E", .games = 2},
          {.name = "D", .games = 4, .points_against = 40000},
          {.name = "A", .games = 5, .wins = 3, .points_against = 10},
          {.name = "B", .games = 5, .points_against = 20},
          {.name = "C", .games = 4, .wins = 1, .points_against = 8}},
         {"C", "A", "B", "D", "E"}},
        {"teams beaten among bits 0-30, then wins",
         0x8026A36C,
         {{.name = "E", .games = 4, .wins = 9, .beaten = 0x80000000},
          {.name = "B", .games = 4, .wins = 5, .beaten = 0x80000001},
          {.name = "C", .games = 4, .beaten = 0x3},
          {.name = "D", .games = 4, .wins = 6, .beaten = 0x1},
          {.name = "A", .games = 4, .beaten = 0x7FFFFFFF}},
         {"A", "C", "D", "B", "E"}},
        {"passing yards a game, then wins",
         0x8026A410,
         {{.name = "E", .games = 3, .passing_yards = 9000},
          {.name = "D", .games = 5, .passing_yards = -100},
          {.name = "B", .games = 6, .wins = 1, .passing_yards = 1200},
          {.name = "A", .games = 4, .passing_yards = 1000},
          {.name = "C", .games = 4, .wins = 3, .passing_yards = 800}},
         {"A", "C", "B", "D", "E"}},
        {"yardage at +0x20 a game, then wins",
         0x8026A4C0,
         {{.name = "C", .games = 4, .yardage = 10},
          {.name = "A", .games = 5, .yardage = 300},
          {.name = "B", .games = 4, .passing_yards = -5000, .yardage = 250}},
         {"B", "A", "C"}},
    };
    for (const RankCase& test : cases)
        EXPECT_EQ(ranked(test.order, test.records), test.expected) << test.order_name;
}

// Calls the comparisons directly, because a sorted table cannot show that two records tie.
TEST_F(NameRecordOrders, QualificationAndTiesDecideAsTheRulesSay) {
    // The nine comparisons with the four-game rule. The other two, 0x80269EC0 and 0x80269EE8, have
    // none: in the first one's table a record with 0 games ranks on top.
    dideve_func_t* const qualifying[] = {func_80269F10, func_80269FD8, func_8026A024, func_8026A0F4, func_8026A158,
                                         func_8026A25C, func_8026A36C, func_8026A410, func_8026A4C0};
    // Better than the weak record in each figure the nine compare, except games, which are equal.
    // A result of 0 between them therefore shows that the figures are not looked at below four
    // games.
    const Record strong{.name = "S",
                        .games = 3,
                        .wins = 3,
                        .own = 9,
                        .points_for = 90,
                        .beaten = 0x7F,
                        .passing_yards = 900,
                        .yardage = 900,
                        .attempts = 50,
                        .completions = 40,
                        .touchdowns = 9};
    // Points allowed rank smaller first, so the weak record needs some to be worse there too.
    const Record weak{.name = "W", .games = 3, .points_against = 90};
    // Nothing but its games speaks for this record, yet it must come before the strong one.
    const Record four_games{.name = "F", .games = 4};
    // Each pair is compared both ways round, since a sort relies on the two answers agreeing.
    for (dideve_func_t* order : qualifying) {
        EXPECT_EQ(compare(order, strong, weak), 0) << "two records of 3 games tie";
        EXPECT_EQ(compare(order, weak, strong), 0);
        EXPECT_LT(compare(order, four_games, strong), 0) << "4 games come before 3";
        EXPECT_GT(compare(order, strong, four_games), 0);
    }

    // Equal points allowed a game: the record with fewer wins comes first,
    // then the smaller own value.
    EXPECT_GT(compare(func_8026A25C, {.name = "A", .games = 4, .wins = 2, .points_against = 8},
                      {.name = "B", .games = 4, .wins = 1, .points_against = 8}),
              0);
    // Both allow 2 points a game with 1 win each, so the own value decides. It is signed: -3 comes
    // before 2, whereas read as an unsigned byte it would be 253 and come after.
    EXPECT_LT(compare(func_8026A25C, {.name = "A", .games = 4, .wins = 1, .own = -3, .points_against = 8},
                      {.name = "B", .games = 4, .wins = 1, .own = 2, .points_against = 8}),
              0);

    // Bit 31 is not a team: 0x80000000 counts as none, tying with 0 until
    // the wins decide.
    EXPECT_EQ(compare(func_8026A36C, {.name = "A", .games = 4, .beaten = 0x80000000}, {.name = "B", .games = 4}), 0);
    // The single win breaks the tie just shown, so the record with only bit 31 set now comes
    // first.
    EXPECT_LT(
        compare(func_8026A36C, {.name = "A", .games = 4, .wins = 1, .beaten = 0x80000000}, {.name = "B", .games = 4}),
        0);

    // Ratings of about 95.96 and 95.08 truncate alike: games played decide.
    Record high{.name = "H",
                .games = 4,
                .passing_yards = 853,
                .attempts = 100,
                .completions = 60,
                .touchdowns = 5,
                .interceptions = 2};
    // The two differ only in yards. The parts add up to 1.5 + 1.3825 + 1.0 + 1.875 = 5.7575 for
    // high and 5.705 for low, which makes 95.96 and 95.08, both 95 once the fraction is dropped.
    Record low = high;
    low.name = "L";
    // With 5 games against 4 the lower rating must come first, which could not happen if the
    // fractions counted.
    low.games = 5;
    low.passing_yards = 832;
    EXPECT_GT(compare(func_80269F10, high, low), 0);
    // With the games equal as well nothing is left to decide, so the result is a tie.
    low.games = 4;
    EXPECT_EQ(compare(func_80269F10, high, low), 0);
}

} // namespace
