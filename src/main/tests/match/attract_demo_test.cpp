// The attract loop left alone: after the title picture the demonstration
// match loads the match with two teams of the game's drawing and the
// computer plays it, play after play, with nobody at the controllers, until
// a play ends as its rules close it; the attract loop then comes back to
// its title picture and brings the next demonstration. A button hands back
// to the front end, whose attract loop goes on and still opens the menus
// on a start press.
#include "console_view.hpp"
#include "flow.hpp"
#include "match_plays.hpp"

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace match_test;

constexpr int32_t phase_set_up = 1;
constexpr int32_t phase_live = 2;
constexpr int32_t phase_over = 3;

int32_t phase(uint8_t* rdram) { return signed_at(rdram, main_segment::play_state); }

// Nobody plays the demonstration: no port takes part, no controller slot
// steers a player and the game stays in its attract phase.
std::string nobody_plays(uint8_t* rdram) {
    std::string differs;
    if (word_at(rdram, main_segment::human_slots) != 0)
        differs += "ports taking part " + std::to_string(word_at(rdram, main_segment::human_slots)) + "; ";
    for (uint32_t slot = 0; slot < 4; ++slot)
        if (const int32_t player = signed_at(rdram, main_segment::controlled_player + 4 * slot); player != -1)
            differs += "slot " + std::to_string(slot) + " steers player " + std::to_string(player) + "; ";
    if (const int32_t game_phase = signed_at(rdram, main_segment::game_phase); game_phase != 0)
        differs += "game phase " + std::to_string(game_phase) + "; ";
    return differs;
}

// The demonstration draws two different teams of the first thirty.
std::string two_drawn_teams(uint8_t* rdram) {
    const int32_t a = signed_at(rdram, main_segment::team_id);
    const int32_t b = signed_at(rdram, main_segment::team_b);
    if (a < 0 || a >= 30 || b < 0 || b >= 30 || a == b)
        return "teams " + std::to_string(a) + " and " + std::to_string(b);
    return {};
}

// The same demonstration goes on, with nobody at the controllers.
std::string still_the_demonstration(uint8_t* rdram) {
    return runs(rdram, play_process_entry) ? nobody_plays(rdram) : "the demonstration closed";
}

bool fading_out(uint8_t* rdram) { return std::bit_cast<float>(word_at(rdram, main_segment::fade_target)) == 0.0f; }

bool front_end_is_back(uint8_t* rdram) { return runs(rdram, front_end_entry) && !runs(rdram, play_process_entry); }

bool title_shows(uint8_t* rdram) { return front_end_is_back(rdram) && image_in_use(rdram, "F00A4.WMS"); }

// The attract loop left alone, watched by the game's own clock (sixty ticks
// a second, counted on across the screens that start it again): each play
// of a demonstration is a snap and then the ball dead; each demonstration
// that closes gives the loop back to its title picture. Neither for too
// long is a loop that stands still, whatever moves on the field.
class LeftAlone {
public:
    static constexpr uint64_t second = 60;
    static constexpr uint64_t half_an_hour = 30 * 60 * second;
    static constexpr uint64_t longest_wait = 30 * second;

    // Whether the watch is over: half an hour ran, or it found a fault.
    bool over(uint8_t* rdram) {
        const uint32_t now = word_at(rdram, main_segment::frame_counter);
        ran_ += last_clock_ && now >= *last_clock_ ? now - *last_clock_ : 0;
        last_clock_ = now;
        const bool demonstration = runs(rdram, play_process_entry);
        // The controller slots are the match's once a play is set up.
        const bool in_play = demonstration && phase(rdram) >= phase_set_up && phase(rdram) <= phase_over;
        const bool joined = word_at(rdram, main_segment::human_slots) != 0 ||
                            signed_at(rdram, main_segment::game_phase) != 0 ||
                            (in_play && !nobody_plays(rdram).empty());
        if (joined) {
            fault_ = "someone took part: " + nobody_plays(rdram);
            return true;
        }
        const bool live = demonstration && phase(rdram) == phase_live;
        if (live)
            snapped_ = true;
        if (snapped_ && !live) {
            snapped_ = false;
            ++plays_;
            last_event_ = ran_;
        }
        if (demonstration)
            most_points_ = std::max(most_points_, points(rdram));
        const bool title = title_shows(rdram);
        if (title && !title_)
            last_event_ = ran_;
        if (title && !title_ && plays_ > 0)
            ++titles_after_plays_;
        title_ = title;
        if (ran_ - last_event_ > longest_wait) {
            char what[160];
            std::snprintf(what, sizeof what,
                          "%llu ticks of the game's time without a play over or the title after %d plays in %llu "
                          "ticks",
                          static_cast<unsigned long long>(ran_ - last_event_), plays_,
                          static_cast<unsigned long long>(ran_));
            fault_ = what;
            return true;
        }
        return ran_ >= half_an_hour;
    }

    // Empty when the half hour went as the attract loop's rules say.
    std::string verdict() const {
        if (!fault_.empty())
            return fault_;
        std::fprintf(stderr, "[headless] %d plays, the title after %d demonstrations, at most %d points scored\n",
                     plays_, titles_after_plays_, most_points_);
        if (titles_after_plays_ == 0)
            return "no demonstration closed and gave the loop back to its title";
        if (most_points_ == 0)
            return "no demonstration scored";
        return {};
    }

private:
    static int32_t points(uint8_t* rdram) {
        const MatchState state = match_state(rdram);
        return state.score[0] + state.score[1];
    }

    std::optional<uint32_t> last_clock_;
    uint64_t ran_ = 0;
    uint64_t last_event_ = 0;
    bool snapped_ = false;
    bool title_ = false;
    int plays_ = 0;
    int titles_after_plays_ = 0;
    int32_t most_points_ = 0;
    std::string fault_;
};

// From the attract loop's title picture to the first play's end.
std::vector<Step> first_play() {
    return {
        {"left alone, the attract loop starts its demonstration match",
         [](uint8_t* rdram) { return runs(rdram, play_process_entry); },
         {},
         900,
         two_drawn_teams},
        {"the demonstration sets up its first play",
         [](uint8_t* rdram) { return phase(rdram) == phase_set_up; },
         {},
         600,
         nobody_plays},
        {"the computer puts the ball in play",
         [](uint8_t* rdram) { return phase(rdram) == phase_live; },
         {},
         600,
         nobody_plays},
        {"the computer plays it to its end",
         [](uint8_t* rdram) { return phase(rdram) == phase_over; },
         {},
         3000,
         nobody_plays},
    };
}

TEST(WholeGame, TheAttractLoopsDemonstrationPlaysOnByTheComputerUntilAButtonEndsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The demonstration first listens for a button for 45 seconds, whatever
    // its plays' ends: after the first play the match goes on to the next,
    // and its ball goes live with nobody at the controllers and the picture
    // not fading out.
    auto next_set_up = std::make_shared<bool>(false);
    const std::vector<Step> after_the_play = {
        {"within its first wait for a button the demonstration goes on to its next play",
         [next_set_up](uint8_t* rdram) {
             *next_set_up = *next_set_up || phase(rdram) == phase_set_up;
             return fading_out(rdram) || front_end_is_back(rdram) || (*next_set_up && phase(rdram) == phase_live);
         },
         {},
         1200,
         [](uint8_t* rdram) -> std::string {
             if (fading_out(rdram) || front_end_is_back(rdram))
                 return "the demonstration closed after its first play";
             return nobody_plays(rdram);
         }},
        {"a press ends the demonstration and the front end comes back", front_end_is_back, tap(button_a), 900},
        {"the attract loop shows the title picture again",
         [](uint8_t* rdram) { return image_in_use(rdram, "F00A4.WMS"); },
         {},
         900},
    };
    EXPECT_EXIT(run_steps("demonstration", start_up() + first_play() + after_the_play + front_end()),
                testing::ExitedWithCode(0), "both sides pick their teams and the match overlay is loaded");
}

TEST(WholeGame, TheDemonstrationsComputerPlaysEveryPlayToItsEndFivePlaysInARow) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Whatever the computer calls, a run or a pass, its passer throws or
    // runs and each play comes to its end; the next goes on, in the one
    // demonstration with nobody at the controllers.
    std::vector<Step> steps = {{"left alone, the attract loop starts its demonstration match",
                                [](uint8_t* rdram) { return runs(rdram, play_process_entry); },
                                {},
                                900,
                                two_drawn_teams}};
    for (int play = 1; play <= 5; ++play) {
        const std::string which = "play " + std::to_string(play);
        steps.push_back({which + ": the computer puts the ball in play",
                         [](uint8_t* rdram) { return phase(rdram) == phase_live; },
                         {},
                         1200,
                         still_the_demonstration});
        steps.push_back({which + ": the computer plays it to its end",
                         [](uint8_t* rdram) { return phase(rdram) == phase_over; },
                         {},
                         3000,
                         still_the_demonstration});
    }
    EXPECT_EXIT(run_steps("demonstration-plays", start_up() + steps), testing::ExitedWithCode(0),
                "play 5: the computer plays it to its end");
}

TEST(WholeGame, TheAttractLoopLeftAloneKeepsPlayingForHalfAnHourOfTheGamesTime) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each demonstration draws its teams and plays from where the loop
    // stands, so half an hour brings many: kickoffs and tries after scores,
    // kicks and loose balls, and each one closes as its rules say.
    auto watch = std::make_shared<LeftAlone>();
    const std::vector<Step> steps = {
        {"left alone for half an hour of the game's time, the attract loop keeps playing or shows its title",
         [watch](uint8_t* rdram) { return watch->over(rdram); },
         {},
         // Controller reads, at most one a tick of the game's clock.
         LeftAlone::half_an_hour * 2,
         [watch](uint8_t*) { return watch->verdict(); }},
    };
    EXPECT_EXIT(run_steps("left-alone", start_up() + steps), testing::ExitedWithCode(0),
                "left alone for half an hour of the game's time");
}

TEST(WholeGame, AButtonDuringTheDemonstrationsPlayEndsItAndTheAttractLoopGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<Step> steps = {
        {"left alone, the attract loop starts its demonstration match",
         [](uint8_t* rdram) { return runs(rdram, play_process_entry); },
         {},
         900,
         two_drawn_teams},
        {"the computer puts the ball in play",
         [](uint8_t* rdram) { return phase(rdram) == phase_live; },
         {},
         1200,
         nobody_plays},
        // The demonstration listens for a button once its first wait has
        // passed: a button held while the ball is live ends it then.
        {"a button held while the ball is live ends the demonstration and the front end comes back", front_end_is_back,
         [](uint8_t* rdram, long) {
             return phase(rdram) == phase_live && runs(rdram, play_process_entry) ? press_on_port_0(button_a) : Pads{};
         },
         900,
         [](uint8_t* rdram) -> std::string {
             return signed_at(rdram, main_segment::game_phase) == 0 ? std::string{} : "the game left its attract phase";
         }},
        {"the attract loop shows the title picture again",
         [](uint8_t* rdram) { return image_in_use(rdram, "F00A4.WMS"); },
         {},
         900},
    };
    EXPECT_EXIT(run_steps("demonstration-press", start_up() + steps), testing::ExitedWithCode(0),
                "the attract loop shows the title picture again");
}

} // namespace
