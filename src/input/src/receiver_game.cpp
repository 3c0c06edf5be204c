/*
 * Reads the play from game memory and decides who may pass, who the receivers are and where they
 * stand. look_at_game is the entry point: before the snap it notes the line and direction, and
 * during the play live_passer measures the ball carrier against them. receiver_order and aim_at
 * then work from that carrier's record. Records 0 to 6 are treated as one team and 7 to 13 as the
 * other, with quarterbacks 3 and 10.
 */
#include "receiver_game.hpp"

#include "game_words.hpp"

#include <algorithm>
#include <cmath>

namespace quarn::receivers {

std::atomic<float> line_x{0};
std::atomic<float> downfield{0};

namespace {

using namespace quarn::game;

float position_of(const uint8_t* rdram, int record) {
    return read_f32(rdram, player_record(record) + player::field_position);
}

// Unknown positions sort last, which keeps the order a strict one.
float sort_key(const uint8_t* rdram, int record) {
    const float x = read_f32(rdram, player_record(record) + player::screen_x);
    return std::isnan(x) ? INFINITY : x;
}

bool in_table(int32_t record) { return record >= 0 && record < player_count; }

// With the ball at 40 and the quarterback at 35, the line is 40 and downfield is +1. Equal or
// non-finite positions give no direction, so the last known values stay.
void note_line(const uint8_t* rdram, int carrier) {
    const float ball = position_of(rdram, carrier);
    const float quarterback = position_of(rdram, carrier < 7 ? 3 : 10);
    if (!std::isfinite(ball) || !std::isfinite(quarterback) || ball == quarterback)
        return;
    line_x = ball;
    downfield = ball > quarterback ? 1.0f : -1.0f;
}

std::optional<Passer> live_passer(const uint8_t* rdram) {
    if ((read_u8(rdram, no_pass_flags) & 0x04) != 0)
        return std::nullopt;
    const int32_t carrier = read_i32(rdram, game::ball_carrier);
    if (!in_table(carrier) || carrier != read_i32(rdram, ball_target))
        return std::nullopt;
    const float direction = downfield;
    // Until a direction is known, only the two quarterback records may pass.
    if (direction == 0) {
        if (carrier != 3 && carrier != 10)
            return std::nullopt;
    } else if (!((position_of(rdram, carrier) - line_x) * direction < 0)) {
        // The passer must be behind the line. With the line at 40 and direction +1, 35 passes the
        // test while 40 and 41 do not. The negated comparison also rejects a position that is not
        // a number.
        return std::nullopt;
    }
    const auto controller = static_cast<uint32_t>(read_i32(rdram, player_record(carrier) + player::controller));
    if (controller > 3)
        return std::nullopt;
    return Passer{carrier, static_cast<int>(controller)};
}

} // namespace

// Each record carries its own index, so one mismatch shows that memory does not hold the table
// now.
bool table_valid(const uint8_t* rdram) {
    for (int record = 0; record < player_count; record++) {
        if (read_i32(rdram, player_record(record) + player::record_number) != record)
            return false;
    }
    return true;
}

Look look_at_game(const uint8_t* rdram) {
    Look look;
    if (rdram == nullptr || !table_valid(rdram))
        return look;
    look.valid = true;
    const int32_t state = read_i32(rdram, play_state);
    if (state == 1) {
        const int32_t carrier = read_i32(rdram, game::ball_carrier);
        if (in_table(carrier))
            note_line(rdram, carrier);
    } else if (state == 2) {
        look.passer = live_passer(rdram);
    }
    return look;
}

// Takes the four records from the base on and leaves out the carrier: carrier 3 gives 4, 5 and 6,
// carrier 11 gives 10, 12 and 13. With 4, 5 and 6 at x 200, 90 and 150, the result is 5, 6, 4.
std::array<int, 3> receiver_order(const uint8_t* rdram, int carrier) {
    const int base = carrier < 7 ? 3 : 10;
    std::array<int, 3> order{};
    size_t taken = 0;
    for (int record = base; record <= base + 3 && taken < order.size(); record++) {
        if (record != carrier)
            order[taken++] = record;
    }
    std::stable_sort(order.begin(), order.end(),
                     [rdram](int a, int b) { return sort_key(rdram, a) < sort_key(rdram, b); });
    return order;
}

bool aim_at(const uint8_t* rdram, int passer, int receiver, float& x, float& y) {
    const uint32_t from = player_record(passer);
    const uint32_t to = player_record(receiver);
    const float dx =
        (read_f32(rdram, to + player::screen_x) - read_f32(rdram, from + player::screen_x)) * 266.66666f / 282;
    // Subtracted the other way round from dx, so a receiver higher on the screen, with the smaller
    // y, gives an upward stick. A raw x difference of 282 and a dy of 200 give d 333.3 and a stick
    // of 0.8, 0.6.
    const float dy = read_f32(rdram, from + player::screen_y) - read_f32(rdram, to + player::screen_y);
    const float d = std::sqrt(dx * dx + dy * dy);
    // On failure x and y are left untouched, so the caller's own values remain.
    if (!std::isfinite(d) || d < 0.001f)
        return false;
    x = dx / d;
    y = dy / d;
    return true;
}

} // namespace quarn::receivers
