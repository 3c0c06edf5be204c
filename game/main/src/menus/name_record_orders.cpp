// The orders of the records screens: each compares two name records by one
// category for the library sort. Most categories only rank records with
// enough games to be meaningful: those come first, and two records short
// of it tie whatever their values.
#include "../main_code.hpp"

#include <initializer_list>

using namespace main_segment;

namespace {

// Name record fields besides those of the player record's key and counts.
namespace name_record {
// These are byte offsets from the start of a record. The fields are read as whole words, unlike
// the games and wins, which are signed halves.
inline constexpr uint32_t passing_yards = 0x1C;
inline constexpr uint32_t yardage = 0x20;
inline constexpr uint32_t attempts = 0x28;
inline constexpr uint32_t completions = 0x2C;
inline constexpr uint32_t touchdowns = 0x30;
inline constexpr uint32_t interceptions = 0x34;
} // namespace name_record

// The limit is inclusive: a record with exactly 4 games is ranked, one with 3 is not.
constexpr int32_t qualifying_games = 4;
constexpr uint32_t rating_frame_size = 0x18;
// The fifth argument goes on the stack, just above the 16 bytes that the MIPS calling convention
// sets aside for the four register arguments. That is why the frame needs 0x18 bytes.
constexpr uint32_t rating_interceptions = 0x10;

int32_t games(uint8_t* rdram, uint32_t record) { return signed_half(rdram, record + player_record::played); }
int32_t wins(uint8_t* rdram, uint32_t record) { return signed_half(rdram, record + player_record::won); }
// The byte is sign-extended, so 0xFF counts as -1 and sorts below 0.
int32_t own_value(uint8_t* rdram, uint32_t record) {
    return static_cast<int8_t>(byte(rdram, record + player_record::streak));
}

// A negative result puts a first, a positive one b. The 64-bit parameters hold both signed and
// unsigned 32-bit values exactly, and comparing instead of subtracting avoids overflow.
int32_t larger_first(int64_t a, int64_t b) { return a > b ? -1 : a < b ? 1 : 0; }

// The first key that is not a tie decides.
int32_t first_difference(std::initializer_list<int32_t> keys) {
    // The keys are listed from most to least important: {0, 1, -1} gives 1. They have all been
    // computed before this loop starts, so a tie-breaker must be valid to evaluate even when an
    // earlier key decides.
    for (int32_t key : keys)
        if (key != 0)
            return key;
    return 0;
}

// Records short of the qualifying games go after the others and tie among
// themselves; `order` ranks two qualified records.
template <typename Order>
int32_t qualified(uint8_t* rdram, uint32_t a, uint32_t b, Order order) {
    // `order` runs only when both records reach the limit, so it can divide by the number of games
    // without meeting zero. With 3 games for a and 4 for b the result is 1, and b goes first
    // whatever the values are.
    const bool a_counts = games(rdram, a) >= qualifying_games;
    const bool b_counts = games(rdram, b) >= qualifying_games;
    if (!a_counts)
        return b_counts ? 1 : 0;
    if (!b_counts)
        return -1;
    return order();
}

// The passer rating of a record, truncated to a whole number.
int32_t passer_rating(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // The frame must be open before the interceptions are stored in it, and closed again after the
    // call to restore the stack. The rating comes back in f0. Dropping its fraction makes 85.9 and
    // 85.1 equal, which leaves the decision to the next key.
    open_frame(ctx, rating_frame_size);
    set_arguments(ctx, word(rdram, record + name_record::attempts), word(rdram, record + name_record::completions),
                  word(rdram, record + name_record::passing_yards), word(rdram, record + name_record::touchdowns));
    frame_word(rdram, ctx, rating_interceptions) = word(rdram, record + name_record::interceptions);
    func_8024AD48(rdram, ctx);
    close_frame(ctx, rating_frame_size);
    return truncate_to_word(ctx->f0.fl);
}

// The difference of two per-game yardages, b's less a's, in thousandths:
// positive puts b first.
int32_t yards_per_game(uint8_t* rdram, uint32_t a, uint32_t b, uint32_t field) {
    // The yardage is converted as a signed number, so a negative total gives a negative average
    // and not a huge positive one. Both records must have games, which `qualified` ensures.
    const float per_game_a =
        static_cast<float>(as_signed(word(rdram, a + field))) / static_cast<float>(games(rdram, a));
    const float per_game_b =
        static_cast<float>(as_signed(word(rdram, b + field))) / static_cast<float>(games(rdram, b));
    // With 300 yards for a and 310 for b, over 4 games each, the averages are 75.0 and 77.5 and
    // the result is 2500, so b goes first. A gap of less than a thousandth of a yard becomes 0, a
    // tie.
    return truncate_to_word((per_game_b - per_game_a) * 1000.0f);
}

// The average is in whole hundredths: 50 points in 4 games give 1250. The caller must make sure
// the record has games.
uint32_t points_per_game(uint8_t* rdram, uint32_t record, uint32_t field) {
    return static_cast<uint32_t>(half(rdram, record + field)) * 100u / static_cast<uint32_t>(games(rdram, record));
}

// Ties in the average go to the record with more wins, then to the larger own value.
int32_t yardage_order(uint8_t* rdram, uint32_t a, uint32_t b, uint32_t field) {
    return qualified(rdram, a, b, [&] {
        return first_difference({yards_per_game(rdram, a, b, field), larger_first(wins(rdram, a), wins(rdram, b)),
                                 larger_first(own_value(rdram, a), own_value(rdram, b))});
    });
}

uint32_t record_a(dideve_context* ctx) { return low(ctx->r4); }
uint32_t record_b(dideve_context* ctx) { return low(ctx->r5); }
// The cast keeps the bits of a negative order: -1 is passed on as 0xFFFFFFFF.
void set_order(dideve_context* ctx, int32_t order) { set_result(ctx, static_cast<uint32_t>(order)); }

} // namespace

// This order has no minimum of games; records with equal counts are ranked by games played.
extern "C" void func_80269EC0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = record_a(ctx);
    const uint32_t b = record_b(ctx);
    set_order(ctx, first_difference({larger_first(signed_half(rdram, a + player_record::label_count),
                                                  signed_half(rdram, b + player_record::label_count)),
                                     larger_first(games(rdram, a), games(rdram, b))}));
}

// No minimum applies here either, so a record with a single game is ranked by its wins like the
// others.
extern "C" void func_80269EE8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = record_a(ctx);
    const uint32_t b = record_b(ctx);
    set_order(ctx, first_difference(
                       {larger_first(wins(rdram, a), wins(rdram, b)), larger_first(games(rdram, a), games(rdram, b))}));
}

extern "C" void func_80269F10(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = record_a(ctx);
    const uint32_t b = record_b(ctx);
    set_order(
        ctx, qualified(rdram, a, b, [&] {
            // Each rating is kept in a local because the second call reuses f0. The record
            // addresses were likewise read before these calls load the argument registers.
            const int32_t rating_a = passer_rating(rdram, ctx, a);
            const int32_t rating_b = passer_rating(rdram, ctx, b);
            return first_difference({larger_first(rating_a, rating_b), larger_first(games(rdram, a), games(rdram, b))});
        }));
}

extern "C" void func_80269FD8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = record_a(ctx);
    const uint32_t b = record_b(ctx);
    set_order(ctx, qualified(rdram, a, b, [&] {
                  return first_difference({larger_first(own_value(rdram, a), own_value(rdram, b)),
                                           larger_first(games(rdram, a), games(rdram, b))});
              }));
}

extern "C" void func_8026A024(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = record_a(ctx);
    const uint32_t b = record_b(ctx);
    set_order(ctx, qualified(rdram, a, b, [&] {
                  // The share of wins is in whole thousandths: 3 wins in 4 games give 750, 5 in 7
                  // give 714. Multiplying first keeps the integer division from reducing nearly
                  // every share to 0.
                  return first_difference(
                      {larger_first(wins(rdram, a) * 1000 / games(rdram, a), wins(rdram, b) * 1000 / games(rdram, b)),
                       larger_first(games(rdram, a), games(rdram, b))});
              }));
}

extern "C" void func_8026A0F4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = record_a(ctx);
    const uint32_t b = record_b(ctx);
    set_order(ctx, qualified(rdram, a, b, [&] {
                  // The minimum matters even when ranking by games: records with 3 games and 1
                  // game tie here.
                  return first_difference({larger_first(games(rdram, a), games(rdram, b)),
                                           larger_first(wins(rdram, a), wins(rdram, b)),
                                           larger_first(own_value(rdram, a), own_value(rdram, b))});
              }));
}

extern "C" void func_8026A158(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = record_a(ctx);
    const uint32_t b = record_b(ctx);
    set_order(ctx, qualified(rdram, a, b, [&] {
                  return first_difference({larger_first(points_per_game(rdram, a, player_record::points_for),
                                                        points_per_game(rdram, b, player_record::points_for)),
                                           larger_first(wins(rdram, a), wins(rdram, b)),
                                           larger_first(own_value(rdram, a), own_value(rdram, b))});
              }));
}

// Every key of this order puts the smaller value first.
extern "C" void func_8026A25C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = record_a(ctx);
    const uint32_t b = record_b(ctx);
    set_order(ctx, qualified(rdram, a, b, [&] {
                  // Swapping a and b in each key reverses the order. Averages of 1000 for a and
                  // 1500 for b give -1, so a goes first. `qualified` still gets them unswapped, so
                  // records short of games stay last.
                  return first_difference({larger_first(points_per_game(rdram, b, player_record::points_against),
                                                        points_per_game(rdram, a, player_record::points_against)),
                                           larger_first(wins(rdram, b), wins(rdram, a)),
                                           larger_first(own_value(rdram, b), own_value(rdram, a))});
              }));
}

extern "C" void func_8026A36C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = record_a(ctx);
    const uint32_t b = record_b(ctx);
    set_order(ctx, qualified(rdram, a, b, [&] {
                  set_arguments(ctx, word(rdram, a + player_record::beaten_teams));
                  func_8024A884(rdram, ctx);
                  // The result must be copied out of r2 before the second call overwrites it.
                  const int32_t beaten_a = as_signed(low(ctx->r2));
                  set_arguments(ctx, word(rdram, b + player_record::beaten_teams));
                  func_8024A884(rdram, ctx);
                  const int32_t beaten_b = as_signed(low(ctx->r2));
                  return first_difference({larger_first(beaten_a, beaten_b),
                                           larger_first(wins(rdram, a), wins(rdram, b)),
                                           larger_first(own_value(rdram, a), own_value(rdram, b))});
              }));
}

extern "C" void func_8026A410(uint8_t* rdram, dideve_context* ctx) {
    set_order(ctx, yardage_order(rdram, record_a(ctx), record_b(ctx), name_record::passing_yards));
}

extern "C" void func_8026A4C0(uint8_t* rdram, dideve_context* ctx) {
    set_order(ctx, yardage_order(rdram, record_a(ctx), record_b(ctx), name_record::yardage));
}
