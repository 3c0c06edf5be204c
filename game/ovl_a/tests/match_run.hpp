// A match run headless: the play process on the real process manager, with
// the players' side scripted from the pass hook. Each pass the script looks
// at console RAM only (its own words are in RAM too), so that a run put back
// from a save state goes on as the uninterrupted one did.
#pragma once

#include "process_snapshot.hpp"

#include <velmor_test/console_ram.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace match_test {

// What the player routines make of one play after its snap.
struct ScriptedPlay {
    uint32_t column;          // play_result_column
    int32_t end_yards;        // from the goal line of the team with the ball at the end
    uint32_t team_after;      // the team with the ball at the end
    int32_t holder;           // ball_holder at the end
    uint32_t flags = 0;       // play_flags the play sets
    uint32_t clock = 0x50000; // game_clock after the play
    bool restart = false;     // the offense asks to set the play up again once
};

// The words of the match as each play's set-up finds them.
struct PlayState {
    uint32_t kind;
    uint32_t possession;
    int32_t down;
    int32_t scrimmage;
    int32_t to_gain;
    int32_t period;
    int32_t points_0;
    int32_t points_1;
};

// The play records the play call chooses: a scrimmage play whose entry 2
// is the first human's player, and a defence.
inline constexpr uint32_t run_play = 0x80600000;
inline constexpr uint32_t defence_play = 0x80600040;

struct MatchRun {
    main_test::GameRun run;
    std::vector<PlayState> states;
    // Per pass, the call sites where the play process was parked.
    std::vector<std::vector<uint32_t>> play_sites;
    // Per pass, whether every process was parked in a wait (none created
    // and not yet started): a save state can be taken there.
    std::vector<bool> all_parked;
};

// The words, tables and plays a match needs on crafted console RAM: sound
// bank names, empty rosters and no players, result handlers, and plays
// whose entries halt their animations at once (run_play's entry 2 is the
// first human's player).
void plant_match(velmor_test::ConsoleView& ram, uint8_t* rdram);

// How often the play choice was made.
size_t play_choices();

// Plays `plays` after the match's set-up, for `passes` passes.
MatchRun run_match(const std::vector<ScriptedPlay>& plays, uint32_t passes,
                   std::optional<uint32_t> snapshot_at = std::nullopt,
                   std::optional<uint32_t> restore_at = std::nullopt);

} // namespace match_test
