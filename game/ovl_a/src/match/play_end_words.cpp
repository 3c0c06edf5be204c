// The end of a live play: the words the play leaves behind, the dead ball's
// spot in whole yards and the result handler of the play's kind and column.
#include "play_words.hpp"

#include <ovl_a/commentary_names.hpp>
#include <ovl_a/script_routine_names.hpp>

namespace ovl_a {

namespace {

constexpr uint32_t clock_seconds_mask = 0xFFFF00;
constexpr uint32_t handler_rows = 5;

} // namespace

void close_live_play(uint8_t* rdram) {
    word(rdram, clock_word_b9cc) = 0;
    word(rdram, hit_call_done) = 0;
    clear_bytes(rdram, field_zone_called, 16);
    word(rdram, reaction_done) = 0;
    word(rdram, ball_hot_word) = 0;
}

uint32_t end_of_play_spot(uint8_t* rdram) {
    word(rdram, game_clock) &= clock_seconds_mask;
    if (word(rdram, possession_next) != word(rdram, offense_team))
        word(rdram, offense_team) = word(rdram, possession_next);
    if (word(rdram, offense_team) != word(rdram, snap_offense_team))
        word(rdram, play_flags) |= flag_possession_changed;

    // The ball goes to the whole yard toward midfield.
    const int32_t units = truncate_to_word(read_float(rdram, ball_spot_x));
    const int32_t yards = (10 * units) / 78;
    const float x = static_cast<float>(yards) * units_per_yard;
    write_float(rdram, ball_spot_x, x);
    const float from_goal = word(rdram, offense_team) == 0 ? x + half_field : half_field - x;
    const auto spot = static_cast<uint32_t>(truncate_to_word(from_goal * yards_per_unit));

    word(rdram, play_result_aux) = 0;
    word(rdram, previous_play_kind) = word(rdram, play_kind);
    word(rdram, ball_spot) = spot;
    return spot;
}

// The table has rows for the play kinds up to the try; a kind or column
// beyond it has no handler, and the play keeps the result it has.
uint32_t result_handler(uint8_t* rdram) {
    const uint32_t kind = word(rdram, play_kind);
    const uint32_t column = word(rdram, play_result_column);
    if (kind >= handler_rows || column >= result_columns)
        return 0;
    return word(rdram, play_result_handlers + 4 * (result_columns * kind + column));
}

void limit_ball_spot(uint8_t* rdram) {
    const uint32_t result = word(rdram, end_reason);
    if (result == result_touchdown || result == result_two_point_try) {
        word(rdram, ball_spot) = 100;
        return;
    }
    const int32_t spot = signed_word(rdram, ball_spot);
    word(rdram, ball_spot) = static_cast<uint32_t>(spot < 1 ? 1 : (spot > 99 ? 99 : spot));
}

} // namespace ovl_a
