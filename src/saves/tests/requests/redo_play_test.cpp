// Redo Play and menu steps: the rings of in-memory snapshots, going back one
// or two plays or a menu step, and what the game's words say about sides.
#include "engine_fixture.hpp"

#include <boot/names.hpp>
#include <main_segment/flow_names.hpp>
#include <ovl_b/selection_names.hpp>

namespace saves_test {
namespace {

using dideve::memory::word;
using namespace quarn::savestate;

using boot::camera_function;
using main_segment::offense_team;
using main_segment::slot_ports;
using ovl_b::select_camera_routine;

// The captureless callbacks set up below read these two at file scope, so a test changes what the
// play select reports by plain assignment, without installing the services again.
bool play_select_up = false;
int32_t play_select_draws = 0;

// A test numbers the game's RAM through the marker word, lets ticks take snapshots of it, changes
// the marker and goes back. The number found there afterwards tells which snapshot was restored.
class RedoPlayTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // These outlive the fixture object, so a value left by the previous test has to be put
        // back here.
        play_select_up = false;
        play_select_draws = 0;
        services_.redo_play_enabled = [] { return true; };
        services_.play_select_on_screen = [] { return play_select_up; };
        services_.play_select_draws = [] { return play_select_draws; };
        // Callbacks are handed over by this call, so it follows the assignments; a test that
        // replaces one later has to install again.
        install_services();
        set_mode(2);
    }

    // Plays are redone in mode 2 and menu steps are taken in mode 1, while mode 0 refuses both
    // here. The four port words get 9, which names none of the ports 0 to 3, so no port has a side
    // until a test gives it one.
    void set_mode(uint32_t mode) {
        word(rdram(), game_phase) = mode;
        for (uint32_t slot = 0; slot < 4; ++slot)
            word(rdram(), slot_ports + 4 * slot) = 9;
    }

    // The top of play n: the state the Redo Play ring keeps.
    void play(uint32_t n) {
        word(rdram(), marker) = n;
        // This call asks for the snapshot and the tick takes it, so the marker must be written
        // before the tick.
        quarn_redo_play_top(rdram());
        tick();
    }

    // Reads the marker out of the RAM copy in each snapshot, oldest first, under the mutex that
    // guards the rings.
    std::vector<uint32_t> ring_markers(bool steps = false) {
        std::lock_guard lock(resumable::threads_mutex());
        std::vector<uint32_t> markers;
        for (quarn::Snapshot& kept : steps ? redo_play().step_ring : redo_play().redo_ring)
            markers.push_back(word(kept.ram.data(), marker));
        return markers;
    }

    // The request is accepted even when there is nothing to go back to. What came of it shows
    // after the tick, in the marker and the status log.
    void redo() {
        EXPECT_TRUE(quarn_redo_request());
        tick();
    }
};

TEST_F(RedoPlayTest, TheRingKeepsTheLastEightPlays) {
    // Nine plays go into a ring of eight, so the ninth pushes out marker 1 and the front becomes
    // 2.
    for (uint32_t n = 1; n <= 9; ++n)
        play(n);
    EXPECT_EQ(ring_markers(), (std::vector<uint32_t>{2, 3, 4, 5, 6, 7, 8, 9}));
    quarn_redo_clear();
    EXPECT_TRUE(ring_markers().empty());
}

TEST_F(RedoPlayTest, RightAfterAPlayEndedItGoesBackToThatPlaysStart) {
    for (uint32_t n = 1; n <= 3; ++n)
        play(n);
    // No snapshot holds 33, so a 3 found afterwards can come only from the restore.
    word(rdram(), marker) = 33;
    quarn_redo_play_ended(rdram());
    redo();
    EXPECT_EQ(word(rdram(), marker), 3u);
    EXPECT_EQ(status_log().last(), "Redo: Q1 0:00");
    // The restored snapshot stays in the ring, unlike a menu step, which is used up by going back
    // to it.
    EXPECT_EQ(ring_markers(), (std::vector<uint32_t>{1, 2, 3}));
}

// With the play select up, the newest snapshot counts as the play still being chosen and is passed
// over: {1, 2, 3} restores 2 and leaves {1, 2}, then 1 is restored. With one snapshot left the
// request is refused, dropped, and the marker stays at 1.
TEST_F(RedoPlayTest, AtThePlaySelectItGoesBackTwo) {
    for (uint32_t n = 1; n <= 3; ++n)
        play(n);
    play_select_up = true;
    word(rdram(), marker) = 33;
    redo();
    EXPECT_EQ(word(rdram(), marker), 2u);
    EXPECT_EQ(ring_markers(), (std::vector<uint32_t>{1, 2})) << "the restored snapshot is the newest";
    redo();
    EXPECT_EQ(word(rdram(), marker), 1u);
    redo();
    EXPECT_EQ(status_log().last(), "No earlier play to redo");
    EXPECT_EQ(word(rdram(), marker), 1u);
    EXPECT_FALSE(redo_request);

    // Once the next play was chosen (the play select was drawn since and is
    // gone), the newest snapshot is the start of the play to redo.
    play(5);
    play_select_up = false;
    // The count was 0 when play 5's snapshot was taken and is 7 now, with the select down again,
    // so play 5 is under way and is itself the one to go back to.
    play_select_draws = 7;
    word(rdram(), marker) = 55;
    redo();
    EXPECT_EQ(word(rdram(), marker), 5u);
}

// Two kinds of refusal: with Redo Play on, the request is accepted and answered by a message; with
// it off, the call returns false and leaves no request behind.
TEST_F(RedoPlayTest, WhatCannotBeRedone) {
    redo();
    EXPECT_EQ(status_log().last(), "Nothing to redo yet");
    set_mode(0);
    redo();
    EXPECT_EQ(status_log().last(), "Redo Play works during a game");
    EXPECT_FALSE(redo_request);

    services_.redo_play_enabled = [] { return false; };
    install_services();
    EXPECT_FALSE(quarn_redo_request());
    EXPECT_FALSE(redo_request);
    set_mode(2);
    quarn_redo_play_top(rdram());
    EXPECT_FALSE(redo_capture) << "no snapshots while Redo Play is off";
}

TEST_F(RedoPlayTest, GoingBackWaitsForTheGameAndGivesUp) {
    play(1);
    play(2);
    // A process that has not stopped blocks restores and captures alike, so the three limits below
    // can be counted one after the other.
    keep_a_process_running();
    quarn_redo_play_ended(rdram());
    EXPECT_TRUE(quarn_redo_request());
    // The request must still be pending after 599 passes and be dropped by the 600th, the single
    // tick further down.
    for (int pass = 0; pass < 599; ++pass)
        tick();
    EXPECT_TRUE(redo_request);
    tick();
    EXPECT_EQ(status_log().last(), "Can't redo here (process not stopped)");
    EXPECT_FALSE(redo_request);

    // A capture gives up after 300 passes, a menu step after 60.
    quarn_redo_play_top(rdram());
    testing::internal::CaptureStderr();
    for (int pass = 0; pass < 300; ++pass)
        tick();
    // Comparing the whole text also fails the test if a line is written on one of the passes
    // before the last.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[savestate] redo: no snapshot at this play (process not stopped)\n");
    EXPECT_FALSE(redo_capture);
    set_mode(1);
    // Setting the flag directly asks for a menu step without a button press, which leaves the
    // input's own waiting out of this count.
    step_capture = true;
    testing::internal::CaptureStderr();
    for (int pass = 0; pass < 60; ++pass)
        tick();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[savestate] menu step: no snapshot (process not stopped)\n");
    EXPECT_FALSE(step_capture);
}

TEST_F(RedoPlayTest, MenuStepsKeepTwelveAndGoBackOneAtATime) {
    set_mode(1);
    // Thirteen steps into a ring of twelve drop marker 1, so the front is 2 and the newest 13.
    for (uint32_t n = 1; n <= 13; ++n) {
        word(rdram(), marker) = n;
        step_capture = true;
        tick();
    }
    EXPECT_EQ(ring_markers(true).size(), 12u);
    EXPECT_EQ(ring_markers(true).front(), 2u);
    word(rdram(), marker) = 99;
    // In the menus the same request takes the newest step and removes it: 13, then 12, which
    // leaves ten of the twelve.
    redo();
    EXPECT_EQ(word(rdram(), marker), 13u);
    EXPECT_EQ(status_log().last(), "Back a step");
    redo();
    EXPECT_EQ(word(rdram(), marker), 12u);
    EXPECT_EQ(ring_markers(true).size(), 10u);

    set_mode(2);
    tick();
    EXPECT_TRUE(ring_markers(true).empty()) << "a game empties the menu steps";
    set_mode(1);
    redo();
    EXPECT_EQ(status_log().last(), "Nothing to go back to");
}

TEST_F(RedoPlayTest, ALoadEmptiesTheRing) {
    play(1);
    play(2);
    post(2, kind_save);
    tick();
    // The save is reported some time after the tick, so its message is awaited before the load is
    // posted.
    ASSERT_TRUE(status_log().wait_for("Slot 2: state saved"));
    post(2, kind_load);
    tick();
    EXPECT_TRUE(ring_markers().empty());
}

TEST_F(RedoPlayTest, SidesAndPortsFromTheGamesWords) {
    EXPECT_EQ(quarn_touch_port(), 0) << "no port has a side";
    word(rdram(), offense_team) = 3;
    // The word's place tells the side and its value the port. Port 2 stands in the first word and
    // again in the last, and ends on side 1 from the last; port 1 gets side 1 from the third;
    // ports 0 and 3 are in no word and give -1, as do numbers outside 0 to 3.
    word(rdram(), slot_ports + 0) = 2;
    word(rdram(), slot_ports + 4) = 9;
    word(rdram(), slot_ports + 8) = 1;
    word(rdram(), slot_ports + 12) = 2; // a later word wins
    tick();
    EXPECT_EQ(quarn_offense_side(), 1);
    EXPECT_EQ(quarn_port_side(0), -1);
    EXPECT_EQ(quarn_port_side(1), 1);
    EXPECT_EQ(quarn_port_side(2), 1);
    EXPECT_EQ(quarn_port_side(3), -1);
    EXPECT_EQ(quarn_port_side(7), -1);
    EXPECT_EQ(quarn_port_side(-1), -1);
    // Ports 1 and 2 are both on the offense's side 1, and the lower one is expected.
    EXPECT_EQ(quarn_touch_port(), 1);

    EXPECT_EQ(quarn_play_mode(), 2);
    play_select_up = true;
    // The play select is seen at once, without a tick. In the menus the answer is 0 although
    // play_select_up is still true.
    EXPECT_EQ(quarn_play_mode(), 1);
    set_mode(1);
    tick();
    EXPECT_EQ(quarn_play_mode(), 0);
}

// Feeds button words through the menu step input and checks what is left for the game, with ticks
// run by hand so that polls and passes can be interleaved freely.
class MenuStepInput : public RedoPlayTest {
public:
    void SetUp() override {
        RedoPlayTest::SetUp();
        set_mode(1);
        tick();
    }

    // The input edits the word in place, and the by-value copy returned is what the game would
    // see.
    uint16_t poll(uint16_t buttons, int32_t port = 0) {
        quarn_menu_step_input(port, &buttons);
        return buttons;
    }
};

// Single bits, so a test can combine two buttons and see that just one of them is taken out.
constexpr uint16_t a = 0x8000;
constexpr uint16_t b = 0x4000;
constexpr uint16_t start = 0x1000;
constexpr uint16_t c_left = 0x0002;

TEST_F(MenuStepInput, AConfirmingPressWaitsForItsMenuStep) {
    EXPECT_EQ(poll(a), 0) << "held back";
    EXPECT_TRUE(step_capture);
    EXPECT_EQ(poll(a), 0);
    tick();
    EXPECT_FALSE(step_capture);
    EXPECT_EQ(ring_markers(true).size(), 1u);
    // One more empty poll follows the snapshot before the press is handed on, even though the
    // button is already up.
    EXPECT_EQ(poll(0), 0);
    for (int held = 0; held < 4; ++held)
        EXPECT_EQ(poll(0), a) << "given to the game as held for four polls";
    EXPECT_EQ(poll(0), 0);
}

// While the snapshot is refused the press is held back for at most 80 polls;
// with a pass of the game per poll, the capture gives up on the 60th pass
// and lets it through sooner.
TEST_F(MenuStepInput, ARefusedMenuStepLetsThePressThrough) {
    keep_a_process_running();
    for (const bool ticking : {false, true}) {
        SCOPED_TRACE(ticking ? "a pass per poll" : "no pass");
        int polls = 0;
        uint16_t seen = 0;
        // The bound of 200 ends the loop if the press is never let through; the poll count then
        // fails the check.
        while (seen == 0 && polls < 200) {
            seen = poll(a);
            ++polls;
            if (ticking)
                tick();
        }
        // The press arrives on the second poll after the limit: pass 60 runs after poll 60, poll
        // 61 still gives nothing and poll 62 gives the press. Without passes the 80 polls end in
        // the same way at 82.
        EXPECT_EQ(polls, ticking ? 62 : 82);
        EXPECT_EQ(seen, a);
        // Runs out the polls for which the press is still given as held, so they do not leak into
        // the second round.
        for (int held = 0; held < 4; ++held)
            poll(0);
        step_capture = false;
    }
}

// Team select is up while the boot's camera word holds its camera routine,
// however long its frames take: B there is Back a step, and B on any other
// screen, or beside the camera outside the menus, goes to the game.
TEST_F(MenuStepInput, BOnTeamSelectStepsBackInstead) {
    word(rdram(), camera_function) = select_camera_routine;
    tick();
    EXPECT_EQ(poll(b | start), start);
    EXPECT_TRUE(redo_request);
    EXPECT_EQ(poll(b), 0) << "eaten while it is held";
    EXPECT_EQ(poll(0), 0);
    // Cleared by hand in place of the tick that would carry it out, so the next B can be seen to
    // set it anew.
    redo_request = false;
    EXPECT_EQ(poll(b), 0) << "with no pass of the game since";
    EXPECT_TRUE(redo_request);
    redo_request = false;
    EXPECT_EQ(poll(0), 0);

    word(rdram(), camera_function) = boot::main_segment_code;
    tick();
    EXPECT_EQ(poll(b), b) << "on other screens B works as usual";
    EXPECT_FALSE(redo_request);
    EXPECT_EQ(poll(b, 4), b) << "ports beyond 3 are left alone";
    EXPECT_EQ(poll(0), 0);

    set_mode(7);
    word(rdram(), camera_function) = select_camera_routine;
    tick();
    EXPECT_EQ(poll(b), b) << "a flow whose team select shows no screen";
    EXPECT_FALSE(redo_request);
}

// The step back shows the screen before team select at once: a second B
// right after it is that screen's, not a second step back.
TEST_F(MenuStepInput, TheBAfterAStepBackIsTheScreenBeforesOwn) {
    word(rdram(), marker) = 1;
    EXPECT_EQ(poll(a), 0);
    tick();
    EXPECT_EQ(ring_markers(true), std::vector<uint32_t>{1});
    // One empty poll and the four held ones, so the A press is over before B is tried.
    for (int released = 0; released < 5; ++released)
        poll(0);
    word(rdram(), marker) = 2;
    word(rdram(), camera_function) = select_camera_routine;
    tick();

    EXPECT_EQ(poll(b), 0);
    tick();
    EXPECT_EQ(status_log().last(), "Back a step");
    EXPECT_EQ(word(rdram(), marker), 1u);
    EXPECT_EQ(poll(0), 0);
    // The camera word lies in the RAM that was restored along with the marker, so team select is
    // no longer up and this B passes through.
    EXPECT_EQ(poll(b), b);
    EXPECT_FALSE(redo_request);
}

TEST_F(MenuStepInput, TheOfferCardTakesCLeftAndIsDismissedByOthers) {
    offer_open = true;
    EXPECT_EQ(poll(c_left), 0);
    EXPECT_TRUE(offer_pressed);
    EXPECT_EQ(poll(c_left), 0) << "eaten while it is held";
    EXPECT_EQ(poll(0), 0);
    // Taking the offer and letting go of the button does not count as dismissing it; another
    // button does.
    EXPECT_FALSE(offer_dismiss);
    poll(start);
    EXPECT_TRUE(offer_dismiss);
}

} // namespace
} // namespace saves_test
