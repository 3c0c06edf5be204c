#include "season_ram.hpp"
#include "season_seed.hpp"
#include "week_skills.hpp"

#include <game_code.hpp>
#include <season/adv_mode.hpp>
#include <season/adv_save.hpp>
#include <season/adv_season.hpp>
#include <season/season32.hpp>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace quarn {
namespace {

namespace ram = season_ram;

unsigned long long season_seed = 0;

// The Wild Card round is week 18 of the Advanced calendar, the final 21.
constexpr uint32_t first_playoff_week = 18;
constexpr uint32_t last_playoff_week = 21;

} // namespace

unsigned long long* season_seed_record() { return &season_seed; }

unsigned long long adv_season_seed() { return season_seed; }

void adv_set_season_seed(unsigned long long seed) { season_seed = seed; }

} // namespace quarn

using namespace quarn;

// Every game of the 22 weeks unplayed, the 32nd team's averages empty, no
// playoff seeds, and a fresh seed from the system's random source.
extern "C" void quarn_adv_new_season(uint8_t* rdram) {
    game_code::fill_bytes(rdram, ram::season_results, 0xFF, ram::results_size);
    game_code::clear_bytes(rdram, ram::last_team_averages, ram::team_block_size);
    game_code::fill_bytes(rdram, ram::playoff_seeds, 0xFF, ram::playoff_seeds_size);
    std::random_device source;
    const unsigned long long high = source();
    season_seed = high << 32 | static_cast<uint32_t>(source());
    std::fprintf(stderr, "[adv] new season, seed %016llX\n", season_seed);
    adv_save_new_season();
}

// The game's routine for 32 slots, seeded by the season and the week so
// that a reloaded week plays the same upsets; the playoff bonus counts from
// the Wild Card round of the longer calendar.
extern "C" void quarn_adv_cpu_skill(uint8_t* rdram, dideve_context* ctx) {
    week_skills::fill(rdram);
    const uint32_t week = game_code::byte(rdram, ram::season_week);
    if (week == 0)
        return;
    const uint32_t seed =
        static_cast<uint32_t>(season_seed) ^ static_cast<uint32_t>(season_seed >> 32) ^ (week * 0x9E3779B9u);
    week_skills::flip_four(rdram, ctx, seed);
    if (week >= first_playoff_week && week <= last_playoff_week)
        week_skills::playoff_bonus(rdram, static_cast<int32_t>(week - (first_playoff_week - 1)));
}

// A development switch that lets the game simulate the player's games too.
extern "C" uint32_t quarn_adv_autosim() {
    static const bool on = [] {
        const char* value = std::getenv("QUARN_ADV_AUTOSIM");
        return value != nullptr && value[0] == '1';
    }();
    return on && (quarn_adv != 0 || quarn_s32 != 0) ? 1 : 0;
}
