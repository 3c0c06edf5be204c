// The attract loop's demonstration match in the real program's window, as
// someone who leaves the game alone after its start-up pages sees it: the
// computer plays both sides play after play, with nobody at the controls,
// until a play ends in a way that closes the demonstration once it has
// listened for a button its while; the attract loop then goes on and brings
// the next one. How many plays fit in that while depends on how fast the
// machine draws, so the plays are counted across demonstrations; a play the
// game's rules leave stuck is ended by a press, as a player would end it.
// They are counted from console RAM (each one a snap that puts the ball in
// play and the end of that play), the picture is read from the window;
// every wait goes on while the players, the ball or the picture move, so a
// demonstration frozen at its line of scrimmage fails however fast the
// machine is. Vulkan's validation layer is on; none of its errors may show.
#include "game_window.hpp"

#include "../match/console_view.hpp"

#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace quarn_test;
using match_test::runs;
using match_test::shows;
using match_test::signed_at;
using match_test::word_at;

constexpr const char* button_a = "space";

constexpr int32_t phase_live = 2;
constexpr int plays_counted = 5;
// The part of the picture a play must change, in pixels of the game's image:
// more than a few texels the video filter blends differently.
constexpr int changed_pixels = 64;
// A play not snapped, or still live, after three minutes of the game's
// time is stuck: the players and the picture go on moving, so only the
// game's own clock can tell. The game's own rules can leave one with nobody
// to end it: a place kick's kicker who reaches the ball before the holder
// has it down gives up his kick. The demonstration listens for a button
// then, as through any play after its first second, and a press ends it;
// the plays are counted on in the next one. Plays stuck more often than
// this are not the game's chance.
constexpr uint64_t longest_play = 180 * Pace::second;
constexpr int stuck_plays_allowed = 2;

int32_t phase(uint8_t* rdram) { return signed_at(rdram, main_segment::play_state); }

// Nobody plays the demonstration: no port takes part and the game stays in
// its attract phase.
bool nobody_plays(uint8_t* rdram) {
    return word_at(rdram, main_segment::human_slots) == 0 && signed_at(rdram, main_segment::game_phase) == 0;
}

// The demonstration's play process runs, with nobody playing.
bool demonstration_runs(uint8_t* rdram) { return runs(rdram, ovl_a::play_process_entry) && nobody_plays(rdram); }

bool attract_loop_goes_on(uint8_t* rdram) {
    return runs(rdram, main_segment::front_end_entry) && !runs(rdram, ovl_a::play_process_entry);
}

// How a watch of the demonstration ended.
enum class Watched { reached, closed, failed };
// How a demonstration's count of plays ended: closed (or the count full), a
// stuck play to be left with a press, or a failed watch.
enum class Counted { closed, stuck, failed };

int pixels_apart(const FrameView& a, const FrameView& b) {
    int apart = 0;
    for (uint32_t y = 0; y < FrameView::height; ++y)
        for (uint32_t x = 0; x < FrameView::width; ++x)
            apart += near(a.at(x, y), b.at(x, y), tolerance) ? 0 : 1;
    return apart;
}

class AttractDemoWindow : public GameWindowTest {
protected:
    // The test reads the game's own image, which any window size shows
    // whole: a small window is the least the CPU driver has to draw, and
    // the plays go by twice as fast on a slow machine.
    AttractDemoWindow() : GameWindowTest(640, 480) {}

    // What moves while the computer plays: the fourteen players' and the
    // ball's places in console RAM, and the window's picture.
    uint64_t places() {
        if (ram.size() < 0x800000)
            return 0;
        std::vector<uint8_t> kept;
        for (uint32_t index = 0; index < 2 * ovl_a::players_per_team; ++index)
            for (uint32_t field : {ovl_a::player::pos_x, ovl_a::player::pos_z})
                for (int k = 0; k < 4; ++k)
                    kept.push_back(static_cast<uint8_t>(word_at(ram.data(), ovl_a::player_at(index) + field) >> 8 * k));
        for (uint32_t field : {ovl_a::ball_field::pos_x, ovl_a::ball_field::pos_y, ovl_a::ball_field::pos_z})
            for (int k = 0; k < 4; ++k)
                kept.push_back(static_cast<uint8_t>(word_at(ram.data(), main_segment::ball + field) >> 8 * k));
        return velmor_test::digest(kept);
    }

    // Dumps console RAM and captures the window until the demonstration
    // comes to the step, each capture shown to `seen`: closed when the
    // demonstration closed first and the attract loop went on, failed (and
    // said) when someone took part in it or when neither the players and
    // the ball nor the picture moved for the stall limit.
    Watched demonstration_reaches(const std::string& step, const std::function<bool(uint8_t*)>& reached,
                                  const std::function<void(const FrameView&)>& seen = {}) {
        velmor_test::Watchdog watchdog({{"the players' and the ball's places", [this] { return places(); }},
                                        {"the window's picture", [this] { return velmor_test::digest(last.rgb); }}});
        while (watchdog.moving()) {
            const FrameView shown = frame();
            if (seen)
                seen(shown);
            std::optional<std::vector<uint8_t>> dumped = dumps->take();
            if (!dumped) {
                ADD_FAILURE() << step << ": the program wrote no dump of its RAM";
                return Watched::failed;
            }
            ram = std::move(*dumped);
            if (ram.size() < 0x800000)
                continue;
            if (reached(ram.data()))
                return Watched::reached;
            if (!nobody_plays(ram.data())) {
                ADD_FAILURE() << step << ": someone took part in the demonstration";
                return Watched::failed;
            }
            // The play process goes first, the front end comes after the
            // fade: a dump between the two shows neither.
            if (attract_loop_goes_on(ram.data()))
                return Watched::closed;
        }
        ADD_FAILURE() << step << ": the demonstration never came there, " << watchdog.report();
        return Watched::failed;
    }

    // The plays of one demonstration from the next snap until it closes,
    // a play is stuck or the count is full, each one's picture checked.
    Counted count_plays(int& counted, uint64_t& longest) {
        while (counted < plays_counted) {
            const std::string which = "play " + std::to_string(counted + 1);
            FrameClock waited;
            uint64_t waiting = 0;
            const Watched snap = demonstration_reaches(which + ": the ball is snapped", [&](uint8_t* r) {
                waiting = waited.ran(r);
                return phase(r) == phase_live || waiting > longest_play;
            });
            if (snap != Watched::reached)
                return snap == Watched::closed ? Counted::closed : Counted::failed;
            if (waiting > longest_play)
                return leave_stuck(which + ": not snapped", waiting);
            const FrameView at_the_snap = frame();
            FrameClock clock;
            uint64_t lasted = clock.ran(ram.data());
            // The play is over once the ball is dead. A short play (a throw
            // the moment the passer is back) may end near where it began:
            // the picture has to change on the way, once the play has lasted
            // long enough for a frame of it to be shown however slowly the
            // machine draws.
            int most_apart = 0;
            const Watched end = demonstration_reaches(
                which + ": the computer plays it to its end",
                [&](uint8_t* r) {
                    lasted = clock.ran(r);
                    return phase(r) != phase_live || lasted > longest_play;
                },
                [&](const FrameView& shown) { most_apart = std::max(most_apart, pixels_apart(at_the_snap, shown)); });
            if (end == Watched::failed)
                return Counted::failed;
            if (lasted > longest_play)
                return leave_stuck(which + ": still live", lasted);
            ++counted;
            longest = std::max(longest, lasted);
            if (lasted >= Pace::second) {
                EXPECT_GE(most_apart, changed_pixels)
                    << which << ": the picture stayed the one at its snap for " << lasted << " ticks";
            }
            if (end == Watched::closed)
                return Counted::closed;
        }
        return Counted::closed;
    }

    // A stuck play's demonstration is left with a press (the caller makes
    // it); a failure once more plays were stuck than chance makes.
    Counted leave_stuck(const std::string& what, uint64_t ticks) {
        if (++stuck > stuck_plays_allowed) {
            ADD_FAILURE() << what << " after " << ticks << " ticks of the game's time, " << stuck
                          << " plays stuck in all";
            return Counted::failed;
        }
        std::printf("[steps] %s after %llu ticks of the game's time: left with a press\n", what.c_str(),
                    static_cast<unsigned long long>(ticks));
        return Counted::stuck;
    }

    // The stuck plays so far.
    int stuck = 0;
};

TEST_F(AttractDemoWindow, TheComputerPlaysFivePlaysAndThePictureChangesInEach) {
    play([&] {
        // A button ends the start-up pages; then nobody touches the
        // controls, and the attract loop's title gives way to its
        // demonstration match.
        if (!reach("the start-up pages", [](uint8_t* r) { return shows(r, "PRESS A BUTTON"); }))
            return;
        press(button_a);
        if (!reach(
                "the attract loop's title picture",
                [](uint8_t* r) {
                    return runs(r, main_segment::front_end_entry) && !shows(r, "PRESS A BUTTON") &&
                           match_test::image_in_use(r, "F00A4.WMS");
                },
                now_and_then({button_a})))
            return;
        // A play over when the count begins is not counted: the next snap
        // starts the first.
        int counted = 0;
        uint64_t longest = 0;
        for (int demonstration = 1; counted < plays_counted; ++demonstration) {
            const std::string which = "demonstration " + std::to_string(demonstration);
            if (!reach(which, demonstration_runs))
                return;
            const Counted ended = count_plays(counted, longest);
            if (ended == Counted::failed)
                return;
            if (counted < plays_counted &&
                !reach(which + ": the attract loop goes on", attract_loop_goes_on,
                       ended == Counted::stuck ? now_and_then({button_a}) : std::function<void()>{}))
                return;
        }
        EXPECT_GE(longest, Pace::second) << "no play lasted a second of the game's time";
    });
}

} // namespace
