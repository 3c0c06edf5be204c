// The Advanced season's week: every game of the week in the 22-week
// calendar played or simulated through the game's own season-game routine,
// the playoff seeds after the last regular week, the game's result screens,
// and the move to the next week.
#include "adv_week_driver.hpp"

#include "adv_game_record.hpp"
#include "adv_league.hpp"
#include "adv_season_rating.hpp"
#include "season_ram.hpp"

#include <boot/functions.hpp>
#include <content/neighbours.hpp>
#include <content/overlay_hooks.hpp>
#include <content/team_live.hpp>
#include <game_code.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/season_names.hpp>
#include <resumable/site_stack.hpp>
#include <season/adv_season.hpp>
#include <season/adv_week_hooks.hpp>

#include <algorithm>
#include <cstdio>

namespace quarn {
namespace {

using game_code::byte;
using game_code::call_with;
using game_code::word;
namespace ram = season_ram;

using ovl_b::week_driver_routine;
// The driver's call of a game's play.
constexpr uint32_t play_call_site = ovl_b::week_driver_routine + 0x19C;
// 1 when the player quit the match, the player's port value, and the flag of
// a week without the player's games.
using main_segment::quit_word;
using main_segment::season_no_user_games;
using ovl_b::season_port;
// The played game's statistics block.
using ovl_b::game_stat_blocks;
constexpr uint32_t play_frame = 0x20;
// In the o32 calling convention the first 16 bytes of a frame belong to the four register
// arguments, so the fifth and sixth arguments sit at 0x10 and 0x14.
constexpr uint32_t home_skill_slot = 0x10;
constexpr uint32_t away_skill_slot = 0x14;
// Weeks count from 0, so 22 is one past the last week and run_week returns at once when it finds
// it.
constexpr uint8_t after_final = 22;
constexpr int last_regular_week = 17;

// run_week fills this for the user's own week only; nested weeks leave it alone. resume compares
// it with console memory before it goes on.
AdvLive live;

uint32_t play_site() {
    // Looked up on the first call and kept, a 0 included. With 0, play records nothing and resume
    // refuses.
    static const uint32_t site = quarn_ss_site(week_driver_routine, play_call_site);
    return site;
}

int current_week(uint8_t* rdram) { return byte(rdram, ram::season_week); }

void set_week(uint8_t* rdram, int week) { byte(rdram, ram::season_week) = static_cast<uint8_t>(week); }

void screen(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, int32_t param) {
    call_with(rdram, ctx, function, static_cast<uint32_t>(param));
}

// The season-game routine plays the user's match or simulates the game; its
// call is recorded under the game week driver's own row so that a save
// state taken inside it resumes here.
void play(uint8_t* rdram, dideve_context* ctx, const adv::Game& game, int32_t option) {
    // The frame must stay open across the call because the last two arguments live in it. After a
    // resume this function's own close never runs, so resume closes a frame of the same size
    // itself.
    game_code::open_frame(ctx, play_frame);
    game_code::frame_word(rdram, ctx, home_skill_slot) = teamdata::live::cpu_skill(rdram, game.home);
    game_code::frame_word(rdram, ctx, away_skill_slot) = teamdata::live::cpu_skill(rdram, game.away);
    game_code::set_arguments(ctx, static_cast<uint32_t>(game.home), static_cast<uint32_t>(game.away), game_stat_blocks,
                             static_cast<uint32_t>(option));
    SiteStack* stack = ss_current_stack();
    const uint32_t site = play_site();
    // The push and the pop share this test so that they stay balanced, and the entry is on the
    // stack only while the game runs.
    if (site != 0)
        resumable::site_push(stack, site, 0);
    ovl_b_func_802FD094(rdram, ctx);
    if (site != 0)
        resumable::site_pop(stack);
    game_code::close_frame(ctx, play_frame);
}

// The option is the upper half of the second routine's result, read as a signed 16-bit number:
// 0x00030000 gives 3 and 0xFFFF0000 gives -1.
int32_t week_option(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, ovl_b_func_802FBAAC, 0);
    const uint32_t option = call_with(rdram, ctx, func_8025A26C);
    const uint32_t packed = call_with(rdram, ctx, func_8025F098, option, 1);
    return static_cast<int16_t>(packed >> 16);
}

// Gives the seed counted from 1, so index 4 in either conference is seed 5, and 0 for a team
// without one. Empty places hold -1, which can't match a user read from a byte.
int user_seed(const adv::Seeds& seeds, int32_t user) {
    for (const auto& conference : seeds)
        for (size_t s = 0; s < conference.size(); ++s)
            if (conference[s] == user)
                return static_cast<int>(s) + 1;
    return 0;
}

// Ranks both conferences and writes seven bytes for each, so index 2 of conference 1 lands at
// offset 9. An empty place is -1 in the returned seeds but 0xFF in console memory. The list must
// hold at least seven entries, as it is indexed without a check.
adv::Seeds store_seeds(uint8_t* rdram, const adv::Results& results) {
    AdvancedLeague& state = advanced_league();
    state.league.seed = adv_season_seed();
    adv::Seeds seeds{};
    for (int c = 0; c < 2; ++c) {
        const std::vector<int32_t> list = adv::conference_seeds(state.league, results, c, 7);
        for (size_t s = 0; s < 7; ++s) {
            seeds[static_cast<size_t>(c)][s] = list[s];
            byte(rdram, ram::playoff_seeds + 7 * static_cast<uint32_t>(c) + static_cast<uint32_t>(s)) =
                list[s] < 0 ? 0xFF : static_cast<uint8_t>(list[s]);
        }
    }
    return seeds;
}

// Declared early because run_week and finish_playoffs call each other. The recursion stays one
// level deep: nested playoff weeks return before they could reach finish_playoffs.
bool run_week(uint8_t* rdram, dideve_context* ctx, int32_t param, bool nested, bool resuming);

// A user out of the playoffs watches nothing more: the rest is simulated.
bool finish_playoffs(uint8_t* rdram, dideve_context* ctx, int32_t param, int from) {
    for (int week = from; week <= adv::championship_week; ++week) {
        // run_week takes its week from console memory and a nested run doesn't advance it, so the
        // loop must set it each time. After a quit, memory still names the week that was broken
        // off.
        set_week(rdram, week);
        if (!run_week(rdram, ctx, param, true, false))
            return false;
    }
    set_week(rdram, after_final);
    return true;
}

bool week_end(uint8_t* rdram, int week) {
    // A quit keeps the week number, so the next run enters the same week and skips the games that
    // already have a score.
    if (word(rdram, quit_word) == 1)
        return false;
    set_week(rdram, week + 1);
    return true;
}

// Returns false when the player quit and true when the week is over. A nested run shows no screens
// and leaves the live record and the week number to its caller; a resuming one continues after a
// restored game.
bool run_week(uint8_t* rdram, dideve_context* ctx, int32_t param, bool nested, bool resuming) {
    const int week = current_week(rdram);
    if (week > adv::championship_week)
        return true;
    // A resumed week takes the option from the live record, which must be read before the
    // assignment below overwrites it.
    const int32_t option = resuming ? live.option_value : week_option(rdram, ctx);
    if (!nested)
        live = {week, -1, option, param};
    const int32_t user = byte(rdram, ram::running_season);
    const bool interactive = word(rdram, season_no_user_games) == 0 && !nested;
    adv::Results results = read_results(rdram);
    const std::vector<adv::Game> games = games_of(rdram, week, results);
    // The iterator's offset in games is also the game's slot in the results, so the list must keep
    // its order and stay unchanged until the winner is looked up.
    const auto user_game = std::find_if(games.begin(), games.end(),
                                        [&](const adv::Game& game) { return game.home == user || game.away == user; });
    const bool user_plays = user_game != games.end();
    // Shown before the championship game; a resumed week is already past this point.
    if (!resuming && week == adv::championship_week && user_plays && interactive)
        screen(rdram, ctx, ovl_b_func_8030050C, param);
    for (size_t k = 0; k < games.size() && k < adv::week_slots; ++k) {
        // Lets a week that was broken off or resumed carry on with its first unplayed game.
        if (results.weeks[static_cast<size_t>(week)][k].played())
            continue;
        // Set before the game starts, so that a save state taken inside it names the right slot.
        if (!nested)
            live.game = static_cast<int32_t>(k);
        play(rdram, ctx, games[k], option);
        // Recording comes before the quit test, so a match the player quit passes through
        // record_game too.
        record_game(rdram, week, static_cast<int>(k), games[k]);
        if (word(rdram, quit_word) != 0)
            return false;
    }
    // The first copy was read before the games were played, so the seeds and the winner need a
    // fresh one.
    results = read_results(rdram);
    if (week <= last_regular_week) {
        if (!user_plays && interactive)
            screen(rdram, ctx, ovl_b_func_803003AC, param);
        if (week == last_regular_week) {
            // The seeds must be in console memory before any playoff week runs, including those
            // finish_playoffs runs a few lines below.
            const int seed = user_seed(store_seeds(rdram, results), user);
            if (seed >= 1 && seed <= 4 && interactive)
                screen(rdram, ctx, ovl_b_func_8030046C, param);
            if (seed >= 5 && interactive)
                screen(rdram, ctx, ovl_b_func_803004AC, param);
            if (seed == 0) {
                if (interactive)
                    screen(rdram, ctx, ovl_b_func_8030040C, param);
                return finish_playoffs(rdram, ctx, param, adv::wild_card_week);
            }
        }
        return nested || week_end(rdram, week);
    }
    if (nested)
        return true;
    // Without a user game this equals the size of the list; the user_plays test on the next line
    // keeps it from being used as an index.
    const auto slot = static_cast<size_t>(user_game - games.begin());
    const bool user_won = user_plays && adv::winner(*user_game, results.weeks[static_cast<size_t>(week)][slot]) == user;
    if (week == adv::championship_week && user_plays && interactive) {
        if (user_won)
            season_rating(rdram, ctx, option);
        else
            screen(rdram, ctx, ovl_b_func_8030044C, param);
    }
    if (week < adv::championship_week && user_plays) {
        if (!user_won) {
            if (interactive)
                screen(rdram, ctx, ovl_b_func_8030042C, param);
            // A loss in week 19, for example, simulates weeks 20 and 21 and leaves the week at 22,
            // so week_end isn't called here.
            return finish_playoffs(rdram, ctx, param, week + 1);
        }
        // One screen for each round before the championship. The enclosing test shuts out the
        // championship week, which keeps the index within 0 to 2.
        dideve_func_t* const won[] = {ovl_b_func_8030048C, ovl_b_func_803004CC, ovl_b_func_803004EC};
        if (interactive)
            screen(rdram, ctx, won[week - adv::wild_card_week], param);
    }
    if (week == adv::wild_card_week && !user_plays && interactive)
        screen(rdram, ctx, ovl_b_func_803003DC, param);
    return week_end(rdram, week);
}

// The league is rebuilt at each load of the front-end overlay; a state
// loaded before that has happened in this run builds it here.
void resume(uint8_t* rdram, dideve_context* ctx) {
    AdvancedLeague& state = advanced_league();
    if (!state.ok)
        adv_on_ovl_b(rdram, team_franchises());
    const uint32_t site = play_site();
    SiteStack* stack = ss_current_stack();
    uint32_t entry = 0;
    // Reading the entry also moves the cursor past it. The cursor is checked against both the
    // recorded depth and the array's capacity.
    if (state.ok && site != 0 && stack->cursor < stack->depth && stack->cursor < site_stack_capacity)
        entry = stack->entries[stack->cursor++].site;
    const int week = current_week(rdram);
    // The stack entry, the live record and the week in console memory must all agree, or the
    // result would be filed under the wrong game.
    if (entry != site || site == 0 || live.week != week || live.game < 0) {
        std::fprintf(stderr, "[adv] can't resume the week (league %d, site %u, week %d vs %d, game %d)\n",
                     state.ok ? 1 : 0, site, week, live.week, live.game);
        ss_resume_fail(ctx, week_driver_routine, site);
    }
    state.league.seed = adv_season_seed();
    // No frame is opened and no arguments are set: play did both before the state was taken. The
    // close and the pop below finish what play had begun.
    ovl_b_func_802FD094(rdram, ctx);
    game_code::close_frame(ctx, play_frame);
    resumable::site_pop(stack);
    const adv::Results results = read_results(rdram);
    const std::vector<adv::Game> games = games_of(rdram, week, results);
    if (static_cast<size_t>(live.game) < games.size())
        record_game(rdram, week, live.game, games[static_cast<size_t>(live.game)]);
    std::fprintf(stderr, "[adv] resumed week %d game %d from a save state\n", week, live.game);
    // The game just recorded now counts as played, so run_week moves on to the next slot.
    if (word(rdram, quit_word) == 0)
        run_week(rdram, ctx, live.param, false, true);
}

} // namespace

AdvLive* adv_live_record() { return &live; }

} // namespace quarn

using namespace quarn;

extern "C" void quarn_adv_week_driver(uint8_t* rdram, dideve_context* ctx) {
    // Tested before r4 is read, because a resumed week takes its parameter from the live record.
    if (ss_current_stack()->resuming != 0) {
        resume(rdram, ctx);
        return;
    }
    // r4 holds the address of the parameter, not its value.
    const int32_t param = game_code::as_signed(word(rdram, game_code::low(ctx->r4)));
    word(rdram, season_port) = static_cast<uint32_t>(param);
    AdvancedLeague& state = advanced_league();
    if (!state.ok)
        return;
    state.league.seed = adv_season_seed();
    run_week(rdram, ctx, param, false, false);
}
