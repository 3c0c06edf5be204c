#include "match_run.hpp"

#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "match_fakes.hpp"
#include "menu_scene.hpp"
#include "slot_hud_data.hpp"

#include <ovl_a/ai_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/threads.hpp>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

namespace match_test {

namespace {

using namespace ovl_a;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;

// The script's words: the plays ended so far, the ticks of the current
// live play or wait, and the plays whose set-up was noted.
constexpr uint32_t script_words = 0x806F8000;
constexpr uint32_t plays_ended = script_words;
constexpr uint32_t phase_ticks = script_words + 4;
constexpr uint32_t plays_noted = script_words + 8;
constexpr uint32_t plays_restarted = script_words + 12;
constexpr int32_t restart_after = 118; // presnap_ticks: two ticks of waiting
constexpr uint32_t bank_names = 0x806F8100;
constexpr uint32_t play_process_name = 0x806F8120;
constexpr uint32_t empty_routine = 0x80004900;
constexpr uint32_t role_count = 64;
constexpr uint32_t team_return_tables = 0x80333D3C;
constexpr uint32_t default_defence_slots = 0x80333CB0;
constexpr uint32_t run_entries = 0x806F8200;
constexpr uint32_t defence_entries = 0x806F8300;
constexpr uint32_t halt_script = 0x806F8400;
constexpr uint32_t empty_roster = 0x806F8500;
constexpr uint32_t seasoned_player = 0x806F8600;
constexpr uint8_t halt_command = 0x82;
constexpr uint32_t halt_handler = 0x8027DC84;

constexpr int32_t snap_after = 116; // presnap_ticks: four ticks of waiting
constexpr uint32_t live_ticks = 3;
constexpr uint32_t shown_ticks = 3;
constexpr uint32_t period_minutes = 5;

// The result handlers the game data pairs with the plays of these
// scenarios: kind row, column, routine.
struct Cell {
    uint32_t kind;
    uint32_t column;
    uint32_t handler;
};
constexpr Cell cells[] = {
    {kind_scrimmage, column_carrier_down, 0x803259E0},
    {kind_scrimmage, column_end_zone, 0x80325A38},
    {kind_scrimmage, column_out_of_bounds, 0x803259B0},
    {kind_kickoff, column_carrier_down, 0x80325C50},
    {kind_try, column_end_zone, 0x80325ED4},
};

} // namespace

void plant_match(velmor_test::ConsoleView& ram, uint8_t* rdram) {
    // The names the match's two sound banks are drawn from.
    ram.write_string(play_process_name, "PLAY");
    ram.write_string(bank_names, "match_a");
    ram.write_string(bank_names + 0x10, "match_b");
    for (uint32_t pair : {main_segment::random_texts_a, main_segment::random_texts_b}) {
        word(rdram, pair) = bank_names;
        word(rdram, pair + 4) = bank_names + 0x10;
    }
    word(rdram, game_phase) = 1;  // made 2 by the set-up
    word(rdram, human_slots) = 1; // team 0's port
    // Every port's player has a record of many games played, so no
    // controller help panel is due before a play.
    for (uint32_t slot = 0; slot < 4; ++slot)
        word(rdram, slot_status + 4 * slot) = seasoned_player;
    half(rdram, seasoned_player + main_segment::player_record::played) = 100;
    // No players: their process waits a tick at a time and updates none.
    // The defence's role routines still run on the empty records: every
    // role's is the boot segment's empty routine.
    word(rdram, player_count) = 0;
    for (uint32_t role = 0; role < role_count; ++role)
        word(rdram, role_routines + 4 * role) = empty_routine;
    // The kickoff-return slot table every team chooses (choice 0): the
    // default defence table.
    word(rdram, team_return_tables) = default_defence_slots;
    // Rule record 1 (the game type's): a period of five minutes, button
    // waits on.
    half(rdram, main_segment::rule_halfwords) = (1 << 4) | (1 << 2);
    byte(rdram, main_segment::field1_rule_values + 1) = period_minutes;
    for (const Cell& cell : cells)
        word(rdram, play_result_handlers + 4 * (result_columns * cell.kind + cell.column)) = cell.handler;
    // Both plays' entries start an animation that halts at once; the run
    // play's entry 2 is the first human's player.
    byte(rdram, halt_script) = halt_command;
    word(rdram, main_segment::command_table + 4 * (halt_command & 0x7F)) = halt_handler;
    for (const auto& [play, entries] : {std::pair{run_play, run_entries}, std::pair{defence_play, defence_entries}}) {
        word(rdram, play) = entries;
        for (uint32_t entry = 0; entry < players_per_team; ++entry)
            word(rdram, entries + 20 * entry + 0x08) = halt_script;
    }
    byte(rdram, run_entries + 20 * 2 + 0x13) = 0x08;
    // The main segment's kick and return plays that the match chooses by
    // itself line up on the defence's entries.
    for (uint32_t play :
         {opening_kick_plays[0], opening_kick_plays[1], opening_receive_play, regular_receive_play, regular_kick_play,
          onside_kick_play, onside_receive_play, try_kick_play, punt_play, field_goal_play})
        word(rdram, play) = defence_entries;
    // The kickoff's uniforms read each side's roster: both point at one of
    // zeros.
    for (uint32_t side = 0; side < 2; ++side)
        word(rdram, main_segment::match_teams + 100 * side) = empty_roster;
    engine_test::engine().play_choice = [](uint8_t* memory) {
        const uint32_t team = word(memory, offense_team);
        word(memory, side_play + 4 * team) = run_play;
        word(memory, side_play + 4 * (1 - team)) = defence_play;
    };
}

namespace {

float x_of(uint32_t team, int32_t yards) {
    const float from_team_0 = static_cast<float>(team == 0 ? yards : 100 - yards);
    return from_team_0 * units_per_yard - half_field;
}

// The player routines: the snap after a few ticks of waiting, which puts
// the ball in the hands of the offence's first player (a loose ball on the
// ground would end the play), the play's end a few ticks later, and the
// end-of-play wait cut short.
void script_pass(uint8_t* rdram, const std::vector<ScriptedPlay>& plays, std::vector<PlayState>& states) {
    const uint32_t ended = word(rdram, plays_ended);
    const uint32_t phase = word(rdram, play_state);
    if (phase == phase_set_up && word(rdram, plays_noted) == ended) {
        word(rdram, plays_noted) = ended + 1;
        states.push_back(
            {word(rdram, play_kind), word(rdram, offense_team), static_cast<int32_t>(word(rdram, down)),
             static_cast<int32_t>(word(rdram, scrimmage_yard)), static_cast<int32_t>(word(rdram, first_down_yard)),
             static_cast<int32_t>(word(rdram, period_index)),
             static_cast<int32_t>(word(rdram, period_points)) + static_cast<int32_t>(word(rdram, period_points + 4)),
             static_cast<int32_t>(word(rdram, period_points + score_team_stride)) +
                 static_cast<int32_t>(word(rdram, period_points + score_team_stride + 4))});
    }
    if (phase == phase_set_up && ended < plays.size() && plays[ended].restart &&
        word(rdram, plays_restarted) != ended + 1 &&
        static_cast<int32_t>(word(rdram, presnap_ticks)) <= restart_after) {
        word(rdram, plays_restarted) = ended + 1;
        word(rdram, play_restart_request + 4 * word(rdram, offense_team)) = 1;
        return;
    }
    if (phase == phase_set_up && ended < plays.size() &&
        static_cast<int32_t>(word(rdram, presnap_ticks)) <= snap_after) {
        word(rdram, play_state) = phase_live;
        word(rdram, ball_carrier) = players_per_team * word(rdram, offense_team);
        word(rdram, phase_ticks) = 0;
        return;
    }
    if (phase == phase_live && (word(rdram, phase_ticks) += 1) >= live_ticks) {
        const ScriptedPlay& play = plays[ended];
        word(rdram, play_result_column) = play.column;
        word(rdram, possession_next) = play.team_after;
        single(rdram, ball_spot_x) = x_of(play.team_after, play.end_yards);
        word(rdram, play_flags) |= play.flags;
        word(rdram, ball_carrier) = static_cast<uint32_t>(play.holder);
        word(rdram, game_clock) = play.clock;
        word(rdram, play_state) = phase_over;
        word(rdram, plays_ended) = ended + 1;
        word(rdram, phase_ticks) = 0;
        return;
    }
    if (phase == phase_over && (word(rdram, phase_ticks) += 1) >= shown_ticks)
        word(rdram, match_abort) = 1;
}

const resumable::Sleeper* parked(uint32_t record) {
    const auto& sleepers = resumable::thread_book().sleepers;
    const auto found = sleepers.find(static_cast<int32_t>(record + main_segment::process::thread));
    return found == sleepers.end() || found->second.stopped != 1 ? nullptr : &found->second;
}

// The call sites of the play process's parked thread, and whether every
// process is parked.
void note_waits(uint8_t* rdram, MatchRun& run) {
    std::lock_guard lock(resumable::threads_mutex());
    std::vector<uint32_t> sites;
    const uint32_t record = word(rdram, play_process);
    if (const resumable::Sleeper* sleeper = record == 0 ? nullptr : parked(record)) {
        for (uint32_t i = 0; i < sleeper->depth && i < site_stack_capacity; ++i)
            sites.push_back(sleeper->entries[i].site);
    }
    run.play_sites.push_back(sites);
    bool all = true;
    for (uint32_t process : main_test::process_records(rdram))
        all = all && parked(process) != nullptr;
    run.all_parked.push_back(all);
}

} // namespace

size_t play_choices() {
    const std::vector<std::string>& calls = engine_test::engine().flow_calls;
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), "play choice"));
}

MatchRun run_match(const std::vector<ScriptedPlay>& plays, uint32_t passes, std::optional<uint32_t> snapshot_at,
                   std::optional<uint32_t> restore_at) {
    MatchRun result;
    result.run.snapshot_at = snapshot_at;
    result.run.restore_at = restore_at;
    main_test::MainConsole console({}, {ovl_a::section()});
    boot_test::reset_fakes();
    engine_test::reset_engine();
    reset_fakes();
    console.console().load_section(ovl_a::section());
    plant_match(console.ram(), console.rdram());
    plant_slot_hud_data(console.ram());
    engine_test::engine().on_pass = main_test::pass_hook(result.run, [&](uint8_t* rdram, uint32_t) {
        script_pass(rdram, plays, result.states);
        note_waits(rdram, result);
    });
    console.run([&](main_test::Scheduler& scheduler) {
        // As the match's entry does.
        word(console.rdram(), play_process) =
            scheduler.call(func_802740D4, {play_process_name, 0x10, 0x802FEF08, 0}, {0, 0, 0});
        menu_test::frames(scheduler, passes);
    });
    engine_test::engine().on_pass = nullptr;
    return result;
}

} // namespace match_test
