/*
 * Decides, when the game calls quarn_season_pregame, whether a Season game goes on or waits for
 * the pre-game page. decide() first checks that the page is offered, then follows the shared
 * state: an accepted Play lets the game go on, a pending page holds it, and otherwise request()
 * fills in the matchup and asks for the page. A result of 1 holds the game and 0 lets it continue.
 * The matchup is guarded by game_mutex. Separately, pregame_input_filter hides latched buttons
 * from the game.
 */
#include "crew_enabled.hpp"
#include "pregame_state.hpp"

#include <crew/season_pregame.hpp>
#include <crew/team_services.hpp>

#include <content/active_pack.hpp>
#include <content/neighbours.hpp>
#include <content/overlay_hooks.hpp>
#include <content/services.hpp>
#include <main_segment/product_words.hpp>
#include <saves/services.hpp>

#include <divederirid/context.hpp>

#include <cstdio>

namespace quarn::crew::pregame {

namespace {

using dideve::memory::byte;
using dideve::memory::word;

// The page is held up at most this long without a UI tick, and a Play that
// the game does not take within its own window is a new request.
constexpr int64_t hold_limit_ms = 9999;
constexpr int64_t play_window_ms = 4999;

// Team slots run from 0 to 31, and weeks count from 0, so 21 is the week logged as 22. Values
// beyond these get no page.
bool offered(uint8_t* rdram) {
    return word(rdram, ram::game_mode) == 2 && !original_game() && !league_active() &&
           active_pack_id() == "quarn2026" && (uniform_picker_on() || enabled()) &&
           byte(rdram, ram::running_season) <= 31 && byte(rdram, ram::season_week) <= 21;
}

std::string franchise_of(int32_t slot) {
    const std::vector<std::string> names = team_franchises();
    // A slot without a franchise gives an empty name, on which request() gives up.
    const int team = team_of_slot(slot);
    return team >= 0 && static_cast<size_t>(team) < names.size() ? names[static_cast<size_t>(team)] : std::string();
}

// The Standard Season's schedule reads teams by division and place.
void fill_division_table(uint8_t* rdram) {
    const int last = quarn_s32 != 0 ? 31 : 30;
    for (int slot = 0; slot <= last; ++slot) {
        const uint32_t division = byte(rdram, ram::team_alignment + 2 * static_cast<uint32_t>(slot));
        const uint32_t place = byte(rdram, ram::team_alignment + 2 * static_cast<uint32_t>(slot) + 1);
        // Six places to a division and four bytes to an entry: division 2, place 3 is entry 15, at
        // byte 60. Larger values are skipped, which keeps the writes within 36 entries.
        if (division <= 5 && place <= 5)
            word(rdram, ram::division_slot_table + (6 * division + place) * 4) = static_cast<uint32_t>(slot);
    }
}

// The opponent of the team in the week, or -1 when it has no game.
int32_t opponent(uint8_t* rdram, dideve_context* ctx, int32_t team, int32_t week) {
    const ContentServices services = content_services();
    if (services.week_schedule != nullptr) {
        // The schedule function takes its arguments from r4 and r5 and may change other registers,
        // so the whole context is put back for the hook's caller.
        const dideve_context saved = *ctx;
        ctx->r4 = static_cast<uint64_t>(week);
        ctx->r5 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(ram::week_game_table)));
        // The address is sign-extended, as a 64-bit MIPS register holds it: 0x80100000 becomes
        // 0xFFFFFFFF80100000.
        services.week_schedule(rdram, ctx);
        *ctx = saved;
    }
    for (int at = 0; at < ram::week_game_count; ++at) {
        const uint32_t record = ram::week_game_table + 6 * static_cast<uint32_t>(at);
        const uint8_t first = byte(rdram, record);
        const uint8_t second = byte(rdram, record + 1);
        // A record counts only when both team bytes are below 0x80 and its third byte is 0xFF.
        if ((first & 0x80) != 0 || (second & 0x80) != 0 || byte(rdram, record + 2) != 0xFF)
            continue;
        if (first == team)
            return second;
        if (second == team)
            return first;
    }
    return -1;
}

// The first argument of the game's function points at the port that chose
// the week.
int32_t chosen_port(uint8_t* rdram, uint64_t a0) {
    // The cast drops the sign extension. An address outside console memory, or a port above 3,
    // falls back to port 0.
    const auto address = static_cast<uint32_t>(a0);
    if (address < dideve::memory::console_base || address >= dideve::memory::console_end)
        return 0;
    const uint32_t port = word(rdram, address);
    return port <= 3 ? static_cast<int32_t>(port) : 0;
}

// True when the Play of the page is the game now starting.
bool take_play(uint8_t* rdram, int32_t team, int32_t week) {
    set_state(Idle);
    std::lock_guard lock(game_mutex);
    if (game.team != team || game.week != week || now_ms() - state_ms > play_window_ms)
        return false;
    // Index 0 is the season's team and 1 its opponent, the order in which request() filled the
    // uniforms.
    if (uniform_picker_on()) {
        uniform_season_pick(rdram, 0, game.team, game.uniform[0]);
        uniform_season_pick(rdram, 1, game.opp, game.uniform[1]);
    }
    std::fprintf(stderr, "[pregame] play: %s v %s, week %d\n", game.team_name.c_str(), game.opp_name.c_str(), week + 1);
    return true;
}

int32_t request(uint8_t* rdram, dideve_context* ctx, int32_t team, int32_t week) {
    // Both words must match before the page is requested; otherwise the game goes on without it.
    if (word(rdram, ram::front_end_probe[0]) != ram::front_end_words[0] ||
        word(rdram, ram::front_end_probe[1]) != ram::front_end_words[1]) {
        std::fputs("[pregame] ovl_b isn't loaded: no screen this time\n", stderr);
        return 0;
    }
    const uint64_t a0 = ctx->r4;
    // Has to come before opponent(), which runs the schedule.
    if (quarn_adv == 0)
        fill_division_table(rdram);
    const int32_t opp = opponent(rdram, ctx, team, week);
    if (opp < 0)
        return 0;
    // Built apart from the shared `game`, so that giving up on an empty name leaves the earlier
    // matchup and its uniforms untouched.
    Game next;
    next.team = team;
    next.opp = opp;
    next.week = week;
    next.pad = chosen_port(rdram, a0);
    next.team_name = franchise_of(team);
    next.opp_name = franchise_of(opp);
    next.uniform = {uniform_current(0, team), uniform_current(1, opp)};
    if (next.team_name.empty() || next.opp_name.empty())
        return 0;
    {
        std::lock_guard lock(game_mutex);
        // Choices made for this game survive leaving the page and coming
        // back.
        if (game.week == week && game.team == team && game.opp == opp)
            next.uniform = game.uniform;
        game = next;
    }
    // Set after `game` is stored, so that a reader who sees Requested finds this matchup.
    set_state(Requested);
    word(rdram, ram::option_running) = 0;
    std::fprintf(stderr, "[pregame] week %d: %s v %s (pad %d): the pre-game screen\n", week + 1, next.team_name.c_str(),
                 next.opp_name.c_str(), next.pad);
    return 1;
}

int32_t decide(uint8_t* rdram, dideve_context* ctx) {
    if (!offered(rdram))
        return 0;
    const int32_t team = byte(rdram, ram::running_season);
    const int32_t week = byte(rdram, ram::season_week);
    const int32_t now = state;
    // When take_play refuses, `now` still holds PlayPressed, so control passes the hold below and
    // reaches request().
    if (now == PlayPressed && take_play(rdram, team, week))
        return 0;
    if (now == Requested || now == Shown) {
        // Ends a hold that gets no answer: the game goes on without the uniform picks, which
        // take_play alone applies.
        if (now_ms() - state_ms > hold_limit_ms) {
            state = Idle;
            return 0;
        }
        word(rdram, ram::option_running) = 0;
        return 1;
    }
    return request(rdram, ctx, team, week);
}

} // namespace

} // namespace quarn::crew::pregame

// r2 is the MIPS return register, so the game receives 0 or 1 as this function's result.
extern "C" void quarn_season_pregame(uint8_t* rdram, dideve_context* ctx) {
    ctx->r2 = static_cast<uint64_t>(quarn::crew::pregame::decide(rdram, ctx));
}

namespace quarn {

void pregame_input_filter(int port, uint16_t* buttons) {
    using namespace crew::pregame;
    if (port < 0 || port > 3)
        return;
    const int32_t now = state;
    // Refilled whenever port 0 is read while the page is pending or up, so the countdown does not
    // run out meanwhile.
    if (port == 0 && (now == Requested || now == Shown)) {
        if (uint8_t* rdram = savestate_services().monitor_rdram())
            dideve::memory::word(rdram, ram::idle_countdown) = 60;
    }
    std::atomic<uint16_t>& held = latch[static_cast<size_t>(port)];
    // With 0x9000 latched and 0x8001 down, the latch shrinks to 0x8000 and the game sees 0x0001. A
    // released button leaves the latch, so its next press gets through.
    const uint16_t latched = held;
    if (latched == 0)
        return;
    // A latched button stays hidden while it is down.
    held = static_cast<uint16_t>(latched & *buttons);
    *buttons = static_cast<uint16_t>(*buttons & ~latched);
}

} // namespace quarn
