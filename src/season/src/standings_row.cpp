/*
 * Writes one team's standings line into the game's memory as a 40-byte row: twelve count bytes,
 * two point totals and five win percentages. The percentages are worked out here from wins, losses
 * and ties, since the row has no place for the ties themselves.
 */
#include "standings_row.hpp"

#include <game_code.hpp>

#include <bit>

namespace quarn {
namespace {

// Ties count half a win and enter only the percentages.
float percentage(int32_t wins, int32_t losses, int32_t ties) {
    // A 9-7-1 record gives 9.5 / 17, about 0.559. No games gives 0 instead of a division by zero.
    const int32_t games = wins + losses + ties;
    return games == 0 ? 0.0f : static_cast<float>((wins + 0.5 * ties) / games);
}

void put_byte(uint8_t* rdram, uint32_t at, int32_t value) { game_code::byte(rdram, at) = static_cast<uint8_t>(value); }

void put_float(uint8_t* rdram, uint32_t at, float value) {
    // The float's bits are stored unchanged, so 0.5 becomes 0x3F000000; a plain conversion to an
    // integer would store 0.
    game_code::word(rdram, at) = std::bit_cast<uint32_t>(value);
}

} // namespace

void write_standings_row(uint8_t* rdram, uint32_t at, const adv::TeamLine& line) {
    // The order of this array is the byte order of the row, and the last byte is written as zero.
    // Each value keeps only its low eight bits.
    const int32_t counts[] = {line.team,
                              line.wins,
                              line.losses,
                              line.home_wins,
                              line.home_losses,
                              line.away_wins,
                              line.away_losses,
                              line.division_wins,
                              line.division_losses,
                              line.conference_wins,
                              line.conference_losses,
                              0};
    for (uint32_t i = 0; i < 12; ++i)
        put_byte(rdram, at + i, counts[i]);
    game_code::word(rdram, at + 12) = static_cast<uint32_t>(line.points_for);
    game_code::word(rdram, at + 16) = static_cast<uint32_t>(line.points_against);
    // Five floats of four bytes run from offset 20 to 39, which ends the row exactly at
    // standings_row_size.
    put_float(rdram, at + 20, percentage(line.wins, line.losses, line.ties));
    put_float(rdram, at + 24, percentage(line.home_wins, line.home_losses, line.home_ties));
    put_float(rdram, at + 28, percentage(line.away_wins, line.away_losses, line.away_ties));
    put_float(rdram, at + 32, percentage(line.division_wins, line.division_losses, line.division_ties));
    put_float(rdram, at + 36, percentage(line.conference_wins, line.conference_losses, line.conference_ties));
}

} // namespace quarn
