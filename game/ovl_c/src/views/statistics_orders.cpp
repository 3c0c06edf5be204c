// The orders of the entrants on the five statistics pages: each compares
// two entrant records by a per-game key and breaks ties by wins (or games)
// and the tie-break byte; the sort places the first record after the
// second when the result is positive.
#include "../ovl_c_code.hpp"

#include <initializer_list>

using namespace ovl_c;

namespace {

namespace entrant {
inline constexpr uint32_t games = 0x0A;
inline constexpr uint32_t wins = 0x0C;
inline constexpr uint32_t tie_break = 0x0E;
inline constexpr uint32_t points_scored = 0x10;
inline constexpr uint32_t points_allowed = 0x12;
inline constexpr uint32_t yards = 0x1C;
inline constexpr uint32_t second_statistic = 0x20;
inline constexpr uint32_t attempts = 0x28;
inline constexpr uint32_t completions = 0x2C;
inline constexpr uint32_t touchdowns = 0x30;
inline constexpr uint32_t interceptions = 0x34;
} // namespace entrant

// Games counted for an entrant that has played none, so that its key is
// small; page 1 gives such an entrant the key of 999 points in one game.
constexpr int32_t games_when_none = 500;
constexpr int32_t allowed_key_when_none = 99900;

int32_t games_of(uint8_t* rdram, uint32_t record) { return signed_half(rdram, record + entrant::games); }
int32_t wins_of(uint8_t* rdram, uint32_t record) { return signed_half(rdram, record + entrant::wins); }
int32_t tie_break_of(uint8_t* rdram, uint32_t record) {
    return static_cast<int8_t>(byte(rdram, record + entrant::tie_break));
}

// The key `value` · scale per game, with the games of an entrant that has
// played none counted as 500.
int32_t per_game(uint8_t* rdram, uint32_t record, int32_t value, int32_t scale) {
    const int32_t games = games_of(rdram, record);
    // A damaged record's -2^31 over -1 wraps as the console's quotient does.
    return wrapping_divide(wrapping_multiply(value, scale), games == 0 ? games_when_none : games);
}

// The first difference that is not 0, in the order given.
int32_t first_difference(std::initializer_list<int32_t> differences) {
    for (int32_t difference : differences)
        if (difference != 0)
            return difference;
    return 0;
}

// Higher keys first, then more wins, then the larger tie-break byte.
void order_higher_first(uint8_t* rdram, dideve_context* ctx, int32_t key_a, int32_t key_b) {
    const uint32_t a = low(ctx->r4);
    const uint32_t b = low(ctx->r5);
    set_result(ctx, static_cast<uint32_t>(
                        first_difference({wrapping_subtract(key_b, key_a), wins_of(rdram, b) - wins_of(rdram, a),
                                          tie_break_of(rdram, b) - tie_break_of(rdram, a)})));
}

int32_t scored_key(uint8_t* rdram, uint32_t record) {
    return per_game(rdram, record, half(rdram, record + entrant::points_scored), 100);
}
int32_t allowed_key(uint8_t* rdram, uint32_t record) {
    if (games_of(rdram, record) == 0)
        return allowed_key_when_none;
    return per_game(rdram, record, half(rdram, record + entrant::points_allowed), 100);
}
int32_t statistic_key(uint8_t* rdram, uint32_t record, uint32_t field) {
    return per_game(rdram, record, as_signed(word(rdram, record + field)), 1000);
}

// The passer rating's whole part; 0 for an entrant that has played none.
int32_t rating_key(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (games_of(rdram, record) == 0)
        return 0;
    set_arguments(ctx, word(rdram, record + entrant::attempts), word(rdram, record + entrant::completions),
                  word(rdram, record + entrant::yards), word(rdram, record + entrant::touchdowns));
    set_stack_arguments(rdram, ctx, {word(rdram, record + entrant::interceptions)});
    func_8024AD48(rdram, ctx);
    return truncate_to_word(ctx->f0.fl);
}

} // namespace

// Page 0: points scored a game, higher first.
extern "C" void ovl_c_func_802F3EF8(uint8_t* rdram, dideve_context* ctx) {
    order_higher_first(rdram, ctx, scored_key(rdram, low(ctx->r4)), scored_key(rdram, low(ctx->r5)));
}

// Page 1: points allowed a game, lower first, and ties the other way too:
// fewer wins first, then the smaller tie-break byte.
extern "C" void ovl_c_func_802F3FD0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = low(ctx->r4);
    const uint32_t b = low(ctx->r5);
    set_result(ctx, static_cast<uint32_t>(first_difference(
                        {wrapping_subtract(allowed_key(rdram, a), allowed_key(rdram, b)),
                         wins_of(rdram, a) - wins_of(rdram, b), tie_break_of(rdram, a) - tie_break_of(rdram, b)})));
}

// Page 2: the statistic at +0x20 a game, higher first.
extern "C" void ovl_c_func_802F40B0(uint8_t* rdram, dideve_context* ctx) {
    order_higher_first(rdram, ctx, statistic_key(rdram, low(ctx->r4), entrant::second_statistic),
                       statistic_key(rdram, low(ctx->r5), entrant::second_statistic));
}

// Page 3: the yards at +0x1C a game, higher first.
extern "C" void ovl_c_func_802F4188(uint8_t* rdram, dideve_context* ctx) {
    order_higher_first(rdram, ctx, statistic_key(rdram, low(ctx->r4), entrant::yards),
                       statistic_key(rdram, low(ctx->r5), entrant::yards));
}

// Page 4: the passer rating's whole part, higher first, then more games.
extern "C" void ovl_c_func_802F4260(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = low(ctx->r4);
    const uint32_t b = low(ctx->r5);
    open_frame(ctx, outgoing_area);
    const int32_t key_a = rating_key(rdram, ctx, a);
    const int32_t key_b = rating_key(rdram, ctx, b);
    close_frame(ctx, outgoing_area);
    set_result(ctx, static_cast<uint32_t>(
                        first_difference({wrapping_subtract(key_b, key_a), games_of(rdram, b) - games_of(rdram, a)})));
}
