#include "exhibition.hpp"

#include "console_view.hpp"
#include "flow.hpp"

#include <algorithm>
#include <memory>
#include <string>

namespace match_test {

namespace {

// A kick's returner carries the ball this far upfield before he runs out of
// bounds: well past the moment after the catch in which stepping out counts
// as the kick itself going out, wherever along the field it came down.
constexpr float return_yards = 6.0f;

// At the final whistle the match copies its words for the rest of the game:
// the score there is the one the plays gave, the touchdown, its extra point
// and the field goal for the side that received the opening kickoff. The
// runs out of bounds that play the periods out score nothing but a carrier
// downed in his own end zone now and then: a safety, two points for the
// other side, so each side's points beyond those are in twos.
std::string result_copy_scores(uint8_t* rdram) {
    int32_t score[2] = {0, 0};
    for (uint32_t team = 0; team < 2; ++team)
        for (uint32_t period = 0; period < 7; ++period)
            score[team] += signed_at(rdram, match_record_copy + score_in_copy + 0x1C * team + 4 * period);
    const MatchState now = match_state(rdram);
    const std::string held =
        "the match's result holds the score " + std::to_string(score[0]) + "-" + std::to_string(score[1]);
    if (score[0] != now.score[0] || score[1] != now.score[1])
        return held + ", the scoreboard " + std::to_string(now.score[0]) + "-" + std::to_string(now.score[1]);
    const int32_t scorer = now.touchdowns[0] > 0 ? 0 : 1;
    const int32_t beyond[2] = {score[scorer] - 10, score[1 - scorer]};
    if (now.touchdowns[scorer] != 1 || now.touchdowns[1 - scorer] != 0 || now.field_goals[scorer] != 1 ||
        now.field_goals[1 - scorer] != 0 || beyond[0] < 0 || beyond[0] % 2 != 0 || beyond[1] % 2 != 0)
        return held + " of one touchdown, its extra point and one field goal for one side and safeties";
    return {};
}

} // namespace

std::vector<Step> kickoff() {
    return {
        {"the opening kickoff is set up and its players line up",
         [](uint8_t* rdram) { return signed_at(rdram, play_state) == 1 && signed_at(rdram, play_kind) == 1; },
         {},
         3000},
        {"the kickoff is in the air", [](uint8_t* rdram) { return signed_at(rdram, play_state) == 2; }, {}, 3000},
        {"the kickoff play is over", [](uint8_t* rdram) { return signed_at(rdram, play_state) == 3; },
         run_out_of_bounds(0.0f), 6000},
    };
}

void opening_drives(MatchScript& script) {
    // The side that receives the opening kickoff scores first and kicks
    // off to the other.
    auto first = std::make_shared<int32_t>(-1);
    script.kickoff("the opening kickoff", return_then_out_of_bounds(return_yards),
                   [first](const MatchState& before, const MatchState& after) {
                       *first = after.possession;
                       return expect_all({new_series_for(after, after.possession),
                                          counted(before.returns, after.returns, after.possession, "returns")});
                   });
    script.menus("the first down's play menus open");
    script.call("the receiving side calls a run and the ball is snapped", 0, 0);
    script.play("its quarterback runs it in for a touchdown", run_to_end_zone(),
                [](const MatchState& before, const MatchState& after) {
                    return expect_all({touchdown_for(before, after),
                                       counted(before.rushes, after.rushes, before.possession, "runs"),
                                       clock_ran(before, after)});
                });
    script.menus("the try's play menus open");
    script.extra_point("the extra point is kicked and the kickoff set up",
                       [](const MatchState& before, const MatchState& after) {
                           return points_added(before, after, before.possession, 1);
                       });
    script.kickoff("the kickoff after the touchdown", return_then_out_of_bounds(return_yards),
                   [first](const MatchState& before, const MatchState& after) {
                       return expect_all({new_series_for(after, 1 - *first),
                                          counted(before.returns, after.returns, 1 - *first, "returns")});
                   });
    script.menus("the new side's first down's play menus open");
    script.call("it calls a pass and the ball is snapped", 0, 1);
    script.play("the pass is caught and carried out of bounds", pass_then_out_of_bounds(),
                [](const MatchState& before, const MatchState& after) {
                    return expect_all({next_down(before, after), counted(before.completions, after.completions,
                                                                         before.possession, "completions")});
                });
    script.menus("the second down's play menus open");
}

void kicks(MatchScript& script) {
    script.call("second down: a run is called and the ball is snapped", 0, 0);
    script.play("the carrier runs out of bounds", run_out_of_bounds(12.0f), next_down);
    script.menus("the third down's play menus open");
    script.call("third down: a run is called and the ball is snapped", 0, 0);
    script.play("the carrier runs out of bounds", run_out_of_bounds(12.0f), next_down);
    script.menus("the fourth down's play menus open");
    script.call("fourth down in its own half: the punt is called, the return answers it and the ball is snapped", 2, 0,
                2, 1);
    script.play("the punt is returned out of bounds", field_the_kick(),
                [](const MatchState& before, const MatchState& after) {
                    return expect_all({new_series_for(after, 1 - before.possession),
                                       counted(before.returns, after.returns, 1 - before.possession, "returns")});
                });
    script.menus("the other side's first down's play menus open");
    script.call("a run is called and the ball is snapped", 0, 0);
    script.play("the carrier runs into the opponent's half and out of bounds", run_for_a_first_down(75),
                [](const MatchState& before, const MatchState& after) {
                    return expect_all({new_series_for(after, before.possession),
                                       counted(before.rushes, after.rushes, before.possession, "runs")});
                });
    script.menus("the new series' play menus open");
}

void field_goal(MatchScript& script) {
    // Short runs out of bounds bring the series to its fourth down short of
    // the goal (the line to gain); the quarter ends on the way.
    for (const char* down : {"first", "second", "third"}) {
        script.call(std::string(down) + " down: a run is called and the ball is snapped", 0, 0);
        script.play("the carrier runs out of bounds short of the goal", run_out_of_bounds(12.0f), next_down);
        script.menus("the next down's play menus open");
    }
    // Three points to the kicking side, which keeps the ball to kick off:
    // the other side returns it for its own new series.
    auto kicking = std::make_shared<int32_t>(-1);
    script.field_goal("fourth down in reach of the goal", [kicking](const MatchState& before, const MatchState& after) {
        *kicking = before.possession;
        return expect_all({points_added(before, after, before.possession, 3),
                           counted(before.field_goals, after.field_goals, before.possession, "field goals"),
                           after.kind == 1 ? std::string() : "no kickoff follows"});
    });
    script.kickoff("the kicking side kicks off", return_then_out_of_bounds(return_yards),
                   [kicking](const MatchState& before, const MatchState& after) {
                       return expect_all({new_series_for(after, 1 - *kicking),
                                          counted(before.returns, after.returns, 1 - *kicking, "returns"),
                                          score_is(after, before.score[0], before.score[1])});
                   });
    script.menus("the receiving side's first down's play menus open");
}

void rest_of_the_first_half(MatchScript& script) {
    script.until_period_ends("the second quarter runs out and the first half ends", 1);
}

void second_half(MatchScript& script) {
    script.until_period_ends("the third quarter runs out", 2);
    script.until_period_ends("the fourth quarter runs out and the final whistle blows", 3);
}

std::vector<Step> final_whistle() {
    // The match mode says the match is over only until the front end
    // starts again, which may come before the next controller read; the
    // play phase, set with it, stays until the next match.
    constexpr int32_t play_phase_over = 4;
    return {{"the match is over and its result is handed on",
             [](uint8_t* rdram) {
                 return signed_at(rdram, game_phase) == match_over || signed_at(rdram, play_state) == play_phase_over;
             },
             {},
             3000,
             result_copy_scores}};
}

} // namespace match_test
