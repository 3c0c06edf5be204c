#include "match_states.hpp"

#include "../match/against_the_computer.hpp"
#include "../match/console_view.hpp"
#include "../match/flow.hpp"
#include "../match/match_script.hpp"
#include "../match/save_and_resume.hpp"

#include <main_segment/names.hpp>
#include <velmor_test/child_process.hpp>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace quarn_test {
namespace {

using namespace match_test;

constexpr int32_t phase_live = 2;
constexpr int32_t phase_over = 3;
constexpr int32_t last_quarter = 3;
constexpr float goal_line_x = 390.0f;
constexpr float units_per_yard = 7.8f;
constexpr float near_the_goal = 6.0f * units_per_yard;

std::vector<Step> into_a_match_against_the_computer() {
    return to_the_side_selection() +
           std::vector<Step>{
               {"the player takes the left side and the team select begins",
                [](uint8_t* rdram) {
                    return !shows(rdram, "LEFT 1") && word_at(rdram, main_segment::human_slots) != 0;
                },
                take_the_left_side},
               {"the player picks both teams and the match overlay is loaded",
                [](uint8_t* rdram) { return runs(rdram, play_process_entry); }, keep_pressing(button_a, true), 6000},
           };
}

// The match's last play: under way in the fourth quarter with less than a
// second left on its clock. The clock stands at nought between two periods
// and shows a few ticks as the next one's first play starts, so the
// quarter's clock must have been seen running a play of its last seconds
// first.
std::function<bool(uint8_t*)> the_last_play() {
    auto running = std::make_shared<bool>(false);
    return [running](uint8_t* rdram) {
        const MatchState state = match_state(rdram);
        if (state.period != last_quarter)
            return false;
        if (state.phase == phase_live && clock_seconds(state) >= 2 && clock_seconds(state) <= 10)
            *running = true;
        return *running && state.phase == phase_live && state.clock != 0 && clock_seconds(state) < 1;
    };
}

// On its fourth down the computer's side may punt. Against the first
// defence the player's side keeps its stance through a punt and no one
// fields the ball where it comes to rest, so the play never ends: the
// player answers the computer's fourth downs with the punt return (two
// down and one right on the defence's menu), whose returner goes for it.
Hold answer_punts(Hold otherwise) {
    auto menus_at = std::make_shared<long>(-1);
    return [otherwise, menus_at](uint8_t* rdram, long reads) {
        const MatchState state = match_state(rdram);
        if (state.phase != phase_over || !menus_open(rdram) || state.down != 4 || state.possession == 0) {
            *menus_at = -1;
            return otherwise(rdram, reads);
        }
        if (*menus_at < 0)
            *menus_at = reads;
        return call_plays(0, 0, 2, 1)(rdram, reads - *menus_at);
    };
}

Step keep(int32_t slot, const std::filesystem::path& file) {
    return {"its state is kept",
            [](uint8_t*) { return true; },
            {},
            1,
            [slot, file](uint8_t*) {
                keep_state(slot, file);
                return std::string();
            }};
}

std::vector<Step> the_match(const MatchStates& states) {
    MatchScript script;
    script.play_until("the player's carrier comes within six yards of the goal line", carried_near_the_goal,
                      run_to_end_zone);
    std::vector<Step> steps = script.steps();
    steps.push_back(keep(1, states.before_a_touchdown));
    MatchScript rest;
    rest.play_until(
        "the player's side scores a touchdown", [](uint8_t* rdram) { return match_state(rdram).touchdowns[0] >= 1; },
        run_to_end_zone);
    rest.play_until("the match's last play is under way", the_last_play(), [] { return run_out_of_bounds(3.0f); });
    std::vector<Step> rest_steps = rest.steps();
    rest_steps.back().hold = answer_punts(rest_steps.back().hold);
    steps = steps + rest_steps;
    steps.push_back(keep(2, states.late_in_the_match));
    // The run ends once the state's file is written.
    steps.push_back({"its file is written", [](uint8_t*) { return !save_state_under_way(); }});
    for (Step& step : steps)
        if (step.hold)
            step.hold = against_the_computer(step.hold);
    return steps;
}

} // namespace

bool carried_near_the_goal(uint8_t* rdram) {
    const MatchState state = match_state(rdram);
    return state.phase == phase_live && state.holder >= 0 && state.holder < 7 &&
           player_spot(rdram, state.holder).x > goal_line_x - near_the_goal;
}

bool write_match_states(const MatchStates& states) {
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        velmor_test::end_with_parent(parent);
        run_steps("match-states", start_up() + into_a_match_against_the_computer() + the_match(states));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(states.before_a_touchdown) &&
           std::filesystem::exists(states.late_in_the_match);
}

} // namespace quarn_test
