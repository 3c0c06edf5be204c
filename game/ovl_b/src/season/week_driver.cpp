// One week of the game's own season: every game of the week without a result
// is played (the player's as a live match, the others simulated) and
// recorded, the notices that concern the player's club are shown, the
// playoffs are seeded after the last regular week and the bracket moves on
// round by round. A player's club that drops out has the rest of the
// season simulated by nested calls, so the champion is always known.
#include "season_random.hpp"

#include <ovl_b/season_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_b;
using main_segment::quit_word;
using main_segment::season_no_user_games;

namespace {

// Frame: the two CPU skills the game player takes on the stack, then the
// caller's s0 and s1. The port word's address and the game length live in
// the home slots of a0 and a1 in the caller's frame.
constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_saved_s0 = 0x18;
constexpr uint32_t frame_saved_s1 = 0x1C;
constexpr StackArgument port_slot = first_argument;
constexpr StackArgument length_slot = second_argument;

// The season notices' entries, by message number.
constexpr uint32_t notice_entries[] = {0x803003AC, 0x8030040C, 0x8030046C, 0x8030048C, 0x803004AC, 0x803004CC,
                                       0x803004EC, 0x8030042C, 0x8030044C, 0x803003DC, 0x8030050C};
enum Notice : uint32_t {
    no_user_game,
    not_seeded,
    division_seed,
    won_wild_card,
    wild_card_seed,
    won_divisional,
    won_conference,
    knocked_out,
    lost_final,
    first_round_bye,
    final_next,
};

constexpr uint32_t conference_seeds[] = {playoff_seeds, playoff_seeds + seeds_per_conference};
constexpr uint32_t conference_divisional[] = {divisional_teams, divisional_teams + 4};

// A playoff round's games, home then away, as bracket byte addresses; game k
// is played with statistics block k.
struct BracketGame {
    uint32_t home;
    uint32_t away;
};
constexpr BracketGame wild_card_games[] = {{conference_seeds[0] + 2, conference_seeds[0] + 5},
                                           {conference_seeds[1] + 3, conference_seeds[1] + 4},
                                           {conference_seeds[0] + 3, conference_seeds[0] + 4},
                                           {conference_seeds[1] + 2, conference_seeds[1] + 5}};
constexpr BracketGame divisional_games[] = {{conference_divisional[0] + 0, conference_divisional[0] + 3},
                                            {conference_divisional[1] + 1, conference_divisional[1] + 2},
                                            {conference_divisional[0] + 1, conference_divisional[0] + 2},
                                            {conference_divisional[1] + 0, conference_divisional[1] + 3}};
constexpr BracketGame championship_games[] = {{championship_teams, championship_teams + 1},
                                              {championship_teams + 2, championship_teams + 3}};
constexpr BracketGame final_games[] = {{final_teams, final_teams + 1}};

struct Round {
    const BracketGame* games;
    uint32_t count;
};
constexpr Round playoff_rounds[] = {
    {wild_card_games, 4}, {divisional_games, 4}, {championship_games, 2}, {final_games, 1}};

struct Game {
    uint32_t home;
    uint32_t away;
    uint32_t block;
};

uint32_t week(uint8_t* rdram) { return byte(rdram, season_week); }
uint32_t user_team(uint8_t* rdram) { return byte(rdram, running_season); }
uint32_t port_address(uint8_t* rdram, dideve_context* ctx) {
    return incoming_argument(rdram, ctx, port_slot, frame_size);
}
int32_t game_length(uint8_t* rdram, dideve_context* ctx) {
    return as_signed(incoming_argument(rdram, ctx, length_slot, frame_size));
}

// The game length rule: the upper half of the rule's value for this kind
// of game.
void read_game_length(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t kind = call_with(rdram, ctx, func_8025A26C);
    const uint32_t value = call_with(rdram, ctx, func_8025F098, kind, 1);
    incoming_argument(rdram, ctx, length_slot, frame_size) = static_cast<uint32_t>(static_cast<int16_t>(value >> 16));
}

void set_up_week(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, season_port) = word(rdram, port_address(rdram, ctx));
    call_with(rdram, ctx, ovl_b_func_802FBA50);
    call_with(rdram, ctx, ovl_b_func_802FDEF4, week(rdram), week_game_table);
    read_game_length(rdram, ctx);
    call_with(rdram, ctx, ovl_b_func_802FBAAC);
}

// How many games the week's kind has: the regular week's rows, a playoff
// round's bracket games, none past the final.
uint32_t game_slots(uint8_t* rdram) {
    const uint32_t current = week(rdram);
    if (current < regular_weeks)
        return week_games();
    return current <= final_week ? playoff_rounds[current - wild_card_week].count : 0;
}

uint32_t row(uint32_t game) { return week_game_table + schedule_entry::size * game; }

// Game `index` of the week, when it is one to play now: a regular row with
// both teams and no result yet, or any bracket game of a playoff round.
bool game_to_play(uint8_t* rdram, uint32_t index, Game& game) {
    const uint32_t current = week(rdram);
    if (current < regular_weeks) {
        game = {byte(rdram, row(index) + schedule_entry::home), byte(rdram, row(index) + schedule_entry::away),
                game_stat_blocks};
        return game.home != none && game.away != none && byte(rdram, row(index) + schedule_entry::home_score) == none;
    }
    const BracketGame& bracket = playoff_rounds[current - wild_card_week].games[index];
    game = {byte(rdram, bracket.home), byte(rdram, bracket.away), game_stat_blocks + side_stats::block_size * index};
    return true;
}

bool holds(const Game& game, uint32_t team) { return game.home == team || game.away == team; }

void set_up_game(uint8_t* rdram, dideve_context* ctx, const Game& game) {
    set_arguments(ctx, game.home, game.away, game.block, static_cast<uint32_t>(game_length(rdram, ctx)));
    set_stack_arguments(rdram, ctx,
                        {word(rdram, team_record_of(game.home) + team_record::cpu_skill),
                         word(rdram, team_record_of(game.away) + team_record::cpu_skill)});
}

int32_t total(uint8_t* rdram, uint32_t block, uint32_t side) {
    return signed_word(rdram, side_record(block, side) + side_stats::total);
}

// The home side wins only with the strictly higher total.
bool home_won(uint8_t* rdram, uint32_t block) { return total(rdram, block, 0) > total(rdram, block, 1); }
uint8_t winner(uint8_t* rdram, uint32_t index, const BracketGame& game) {
    return byte(rdram, home_won(rdram, game_stat_blocks + side_stats::block_size * index) ? game.home : game.away);
}
uint8_t other(uint8_t* rdram, uint32_t index, const BracketGame& game) {
    return byte(rdram, home_won(rdram, game_stat_blocks + side_stats::block_size * index) ? game.away : game.home);
}

int32_t close_margin(int32_t length) {
    switch (length) {
    case 1:
        return 3;
    case 4:
        return 10;
    case 6:
        return 14;
    default:
        return 7;
    }
}

// One regular game a week is made a close one: game week mod 10, or the
// next when the player's club plays in that one. The winner (the away side
// on equal totals) ends the margin of the game length ahead.
void close_the_game(uint8_t* rdram, dideve_context* ctx, uint32_t index) {
    uint32_t designated = week(rdram) % 10;
    Game game{};
    game_to_play(rdram, designated, game);
    if (holds(game, user_team(rdram)))
        ++designated;
    if (index != designated)
        return;
    const bool home_wins = home_won(rdram, game_stat_blocks);
    const uint32_t loser_side = home_wins ? 1 : 0;
    word(rdram, side_record(game_stat_blocks, 1 - loser_side) + side_stats::total) = static_cast<uint32_t>(
        wrapping_add(total(rdram, game_stat_blocks, loser_side), close_margin(game_length(rdram, ctx))));
}

bool in_bytes(uint8_t* rdram, uint32_t first, uint32_t count, uint32_t team) {
    for (uint32_t offset = 0; offset < count; ++offset)
        if (byte(rdram, first + offset) == team)
            return true;
    return false;
}

// What a week leaves for the player: a notice or the champion's sequence
// (0 for none) and how many weeks of the season are then simulated without
// the player's club.
struct Outcome {
    uint32_t entry;
    uint32_t weeks_without_user;
};

uint32_t notice(Notice message) { return notice_entries[message]; }

// After the last regular week the playoffs are seeded and the player's
// club learns its seed, or that the season goes on without it.
Outcome after_last_regular_week(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, ovl_b_func_802FEEC4);
    const uint32_t user = user_team(rdram);
    for (uint32_t seeds : conference_seeds) {
        if (in_bytes(rdram, seeds, 3, user))
            return {notice(division_seed), 0};
    }
    for (uint32_t seeds : conference_seeds) {
        if (in_bytes(rdram, seeds + 3, 3, user))
            return {notice(wild_card_seed), 0};
    }
    return {notice(not_seeded), final_week - regular_weeks + 1};
}

// In the wild-card and divisional rounds each conference has a top game
// (seed 3 against 6; the first club against the fourth) and another game.
// The top game's home club, when it won, is the first of the pair that plays
// on, the other game's winner second; otherwise the other game's winner is
// first, against the top game's away club.
constexpr uint32_t top_games[] = {0, 3};
constexpr uint32_t other_games[] = {2, 1};

void pair_on(uint8_t* rdram, uint32_t pair, const BracketGame* games, uint32_t conference) {
    const BracketGame& top = games[top_games[conference]];
    const uint32_t other = other_games[conference];
    const uint8_t other_winner = winner(rdram, other, games[other]);
    const bool top_won = home_won(rdram, game_stat_blocks + side_stats::block_size * top_games[conference]);
    byte(rdram, pair + 0) = top_won ? byte(rdram, top.home) : other_winner;
    byte(rdram, pair + 1) = top_won ? other_winner : byte(rdram, top.away);
}

// The division winners keep seeds 1 and 2 for the divisional round.
void advance_wild_cards(uint8_t* rdram) {
    for (uint32_t conference = 0; conference < 2; ++conference) {
        const uint32_t next = conference_divisional[conference];
        byte(rdram, next + 0) = byte(rdram, conference_seeds[conference] + 0);
        byte(rdram, next + 1) = byte(rdram, conference_seeds[conference] + 1);
        pair_on(rdram, next + 2, wild_card_games, conference);
    }
}

void advance_divisional(uint8_t* rdram) {
    for (uint32_t conference = 0; conference < 2; ++conference)
        pair_on(rdram, championship_teams + 2 * conference, divisional_games, conference);
}

void advance_championships(uint8_t* rdram) {
    for (uint32_t game = 0; game < 2; ++game)
        byte(rdram, final_teams + game) = winner(rdram, game, championship_games[game]);
}

Outcome after_playoff_round(uint8_t* rdram, bool user_played) {
    const uint32_t current = week(rdram);
    const uint32_t user = user_team(rdram);
    const uint32_t weeks_left = final_week - current;
    if (current == final_week) {
        if (!user_played)
            return {0, 0};
        return {other(rdram, 0, final_games[0]) == user ? notice(lost_final) : champion_sequence, 0};
    }
    struct Step {
        void (*advance)(uint8_t*);
        uint32_t survivors;
        uint32_t count;
        Notice won;
    };
    constexpr Step steps[] = {{advance_wild_cards, divisional_teams, 8, won_wild_card},
                              {advance_divisional, championship_teams, 4, won_divisional},
                              {advance_championships, final_teams, 2, won_conference}};
    const Step& step = steps[current - wild_card_week];
    step.advance(rdram);
    if (!user_played) {
        const bool bye = current == wild_card_week && word(rdram, season_sim_rest) != 1;
        return {bye ? notice(first_round_bye) : 0, 0};
    }
    if (in_bytes(rdram, step.survivors, step.count, user))
        return {notice(step.won), 0};
    return {notice(knocked_out), weeks_left};
}

bool quitting(uint8_t* rdram) { return word(rdram, quit_word) != 0; }
bool notices_shown(uint8_t* rdram) { return word(rdram, season_no_user_games) == 0; }

// Sets up game s0 of the week when it is one to play; s1 marks the player's
// club in it.
bool prepare_game(uint8_t* rdram, dideve_context* ctx) {
    Game game{};
    if (!game_to_play(rdram, low(ctx->r16), game))
        return false;
    if (holds(game, user_team(rdram)))
        ctx->r17 = 1;
    set_up_game(rdram, ctx, game);
    return true;
}

// Records game s0 (a regular week's close game made close first); false
// when the player has quit the season.
bool record_game(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t index = low(ctx->r16);
    Game game{};
    game_to_play(rdram, index, game);
    if (week(rdram) < regular_weeks)
        close_the_game(rdram, ctx, index);
    call_with(rdram, ctx, ovl_b_func_802FE29C, week(rdram), index, game.block);
    return !quitting(rdram);
}

// s0 becomes the notice to show (0 for none), s1 the weeks to simulate
// without the player's club.
void finish_week(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t current = week(rdram);
    const bool user_played = low(ctx->r17) != 0;
    Outcome outcome{0, 0};
    if (current == regular_weeks - 1)
        outcome = after_last_regular_week(rdram, ctx);
    else if (current >= wild_card_week && current <= final_week)
        outcome = after_playoff_round(rdram, user_played);
    ctx->r16 = outcome.entry;
    ctx->r17 = outcome.weeks_without_user;
}

// The week moves on unless the player quit or a nested week of the rest of
// the season runs (its caller moves it). A week past the final stays.
void end_week(uint8_t* rdram) {
    const uint32_t current = week(rdram);
    if (current <= final_week && !quitting(rdram) && word(rdram, season_sim_rest) != 1)
        byte(rdram, season_week) = static_cast<uint8_t>(current + 1);
}

void leave(uint8_t* rdram, dideve_context* ctx) {
    ctx->r16 = sign_extend(frame_word(rdram, ctx, frame_saved_s0));
    ctx->r17 = sign_extend(frame_word(rdram, ctx, frame_saved_s1));
    close_frame(ctx, frame_size);
}

} // namespace

// a0 = the address of the player's port word. s0 counts the week's games,
// then holds the notice to show; s1 says whether the player's club played,
// then counts the weeks still to simulate without it.
extern "C" void ovl_b_func_802FBBE4(uint8_t* rdram, dideve_context* ctx) {
    // The Advanced season's engine keeps its own record of where a week
    // stopped and resumes it itself.
    if (quarn_adv != 0) {
        quarn_adv_week_driver(rdram, ctx);
        return;
    }
    QUARN_RESUMABLE(ovl_b_func_802FBBE4, 0x802FBBE4) {
        incoming_argument(rdram, ctx, port_slot) = low(ctx->r4);
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_saved_s0) = low(ctx->r16);
        frame_word(rdram, ctx, frame_saved_s1) = low(ctx->r17);
        set_up_week(rdram, ctx);
        if (week(rdram) == final_week && notices_shown(rdram) && in_bytes(rdram, final_teams, 2, user_team(rdram))) {
            set_arguments(ctx, word(rdram, season_port));
            QUARN_CALL_INDIRECT(final_notice, notice(final_next));
        }
        ctx->r17 = 0;
        for (ctx->r16 = 0; low(ctx->r16) < game_slots(rdram); ctx->r16 = low(ctx->r16) + 1) {
            if (!prepare_game(rdram, ctx))
                continue;
            // The Advanced season's engine records its own games under this
            // call's row as well, so that a save state resumes them.
            QUARN_CALL(play_game, ovl_b_func_802FD094);
            if (!record_game(rdram, ctx)) {
                leave(rdram, ctx);
                return;
            }
        }
        if (week(rdram) < regular_weeks && low(ctx->r17) == 0 && notices_shown(rdram)) {
            set_arguments(ctx, word(rdram, season_port));
            QUARN_CALL_INDIRECT(bye_notice, notice(no_user_game));
        }
        finish_week(rdram, ctx);
        if (low(ctx->r16) != 0 && notices_shown(rdram)) {
            set_arguments(ctx, word(rdram, season_port));
            QUARN_CALL_INDIRECT(notice, low(ctx->r16));
        }
        if (low(ctx->r17) != 0) {
            word(rdram, season_sim_rest) = 1;
            for (; low(ctx->r17) != 0; ctx->r17 = low(ctx->r17) - 1) {
                byte(rdram, season_week) = static_cast<uint8_t>(week(rdram) + 1);
                set_arguments(ctx, port_address(rdram, ctx));
                QUARN_CALL(finish_without_user, ovl_b_func_802FBBE4);
            }
            word(rdram, season_sim_rest) = 0;
        }
        end_week(rdram);
        leave(rdram, ctx);
    }
}
