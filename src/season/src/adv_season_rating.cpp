/*
 * Goes through the user's season game by game, has a game function turn the totals into a rating,
 * and shows it with a sound. summarise supplies losses, margin and points allowed, averages_ratio
 * a percentage, and the returned rating picks one of two screen functions.
 */
#include "adv_season_rating.hpp"

#include "adv_league.hpp"
#include "season_ram.hpp"

#include <boot/functions.hpp>
#include <game_code.hpp>
#include <main_segment/functions.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/season_names.hpp>

namespace quarn {
namespace {

// The bank of the rating's sound.
using ovl_b::fanfare_bank;
constexpr uint32_t sound_frame = 0x20;
constexpr uint32_t sound_argument = 0x10;
constexpr int32_t calendar = adv::calendar_weeks;
constexpr int32_t best_ratings = 900;

struct Summary {
    int32_t losses = 0;
    int32_t margin = 0;
    int32_t allowed = 0;
};

// Points allowed are weighed by the game's option value; an option below 2
// would divide by zero and weighs them as they are.
Summary summarise(uint8_t* rdram, int32_t user, int32_t option) {
    Summary summary;
    const adv::Results results = read_results(rdram);
    // The halving is in whole numbers: options 2 and 3 both weigh 1, while 4 weighs 2, so 30
    // points allowed count as 15.
    const float weight = option / 2 > 0 ? static_cast<float>(option / 2) : 1.0f;
    for (int week = 0; week < calendar; ++week) {
        const std::vector<adv::Game> games = games_of(rdram, week, results);
        // Games and scores are paired by position, so k must stay inside both the week's list and
        // the score table.
        for (size_t k = 0; k < games.size() && k < adv::week_slots; ++k) {
            const adv::Score& score = results.weeks[static_cast<size_t>(week)][k];
            if (!score.played() || (games[k].home != user && games[k].away != user))
                continue;
            const int32_t own = games[k].home == user ? score.home : score.away;
            const int32_t other = games[k].home == user ? score.away : score.home;
            // A 20-27 loss adds to losses and leaves the margin alone; a tie adds nothing to
            // either.
            if (own < other)
                ++summary.losses;
            else
                summary.margin += own - other;
            // The total is cut to a whole number after each game, not once at the end: at weight
            // 2, allowing 7 points twice gives 3, then 6, not 7.
            summary.allowed =
                game_code::truncate_to_word(static_cast<float>(summary.allowed) + static_cast<float>(other) / weight);
        }
    }
    return summary;
}

// Statistic 2 against statistic 3 of the user's running averages, converted
// as the console's FPU would, so a tiny divisor cannot overflow the word.
uint32_t averages_ratio(uint8_t* rdram, int32_t user) {
    // Slot 31 has its block at an address of its own, not after the other 31.
    const uint32_t block = user < 31
                               ? ovl_b::season_team_averages + season_ram::team_block_size * static_cast<uint32_t>(user)
                               : season_ram::last_team_averages;
    const float second = game_code::read_float(rdram, block + 8);
    const float third = game_code::read_float(rdram, block + 12);
    // 45 against 60 gives 75; a zero divisor gives 0.
    return third == 0.0f ? 0u : static_cast<uint32_t>(game_code::truncate_to_word(second / third * 100.0f));
}

} // namespace

void season_rating(uint8_t* rdram, dideve_context* ctx, int32_t option) {
    const int32_t user = game_code::byte(rdram, season_ram::running_season);
    const Summary summary = summarise(rdram, user, option);
    // Margin and points allowed are divided by the whole 22-week calendar, not by games played: a
    // margin of 230 becomes 10.
    const uint32_t rating =
        game_code::call_with(rdram, ctx, ovl_b_func_80300FA0, static_cast<uint32_t>(summary.losses),
                             static_cast<uint32_t>(summary.margin / calendar),
                             static_cast<uint32_t>(summary.allowed / calendar), averages_ratio(rdram, user));
    game_code::call_with(rdram, ctx, func_8027BF50, fanfare_bank);
    // The fifth argument travels on the console's stack, so the frame must be open before the word
    // is stored and stay open until the call returns.
    game_code::open_frame(ctx, sound_frame);
    game_code::frame_word(rdram, ctx, sound_argument) = 0x8000;
    game_code::call_with(rdram, ctx, func_8027BF6C, fanfare_bank, 0, 255, 127);
    game_code::close_frame(ctx, sound_frame);
    game_code::call_with(
        rdram, ctx, game_code::as_signed(rating) < best_ratings ? ovl_b_func_80300858 : ovl_b_func_8030052C, rating);
    game_code::call_with(rdram, ctx, func_80005718, 0);
    game_code::call_with(rdram, ctx, func_8027BCF4, fanfare_bank);
}

} // namespace quarn
