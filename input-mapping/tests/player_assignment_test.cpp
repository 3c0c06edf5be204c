/*
 * Walks through player assignment: start() opens it, a press on an unused device joins the next
 * player, and the session ends by commit or by Escape. Presses go through the same event filter as
 * ordinary input, so the tests also check when the UI is cut off and when it gets events again.
 * Until a commit, joined players are visible through the lookups called with true; the committed
 * ones are read with false. Press times are measured on the runtime's clock.
 */
#include "sdl_fixture.hpp"

#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include <divederirid/console_time.hpp>

#include <chrono>

using namespace dideveinput;
using input_test::SdlTest;
using input_test::VirtualPad;

namespace {

// Adds one connected pad and multiplayer mode to the SDL fixture. The pad is held by pointer
// because it can be built only once SDL is running.
class PlayerAssignmentTest : public SdlTest {
protected:
    void SetUp() override {
        // Must come first: it resets the mapping, which would undo the settings below, and starts
        // SDL, which the virtual pad needs.
        SdlTest::SetUp();
        players::set_single_player_mode(false);
        profiles::initialize_input_bindings();
        pad = std::make_unique<VirtualPad>();
        // Delivers the device-added event so that the filter opens the pad; without it
        // pad->controller() would have nothing to find. Whatever this queued for the UI is then
        // cleared so that tests count from zero.
        pump();
        ui.queued.clear();
    }
    void TearDown() override {
        // The pad's destructor calls SDL to detach itself, so it has to run before the base class
        // shuts SDL down.
        pad.reset();
        SdlTest::TearDown();
    }

    std::unique_ptr<VirtualPad> pad;
};

} // namespace

TEST_F(PlayerAssignmentTest, EventsWaitForTheFirstJoin) {
    playerassignment::start();
    // The arrow keys neither join a player nor reach the UI, so slot 0 is still waiting
    // afterwards.
    send(key_down(SDL_SCANCODE_UP));
    send(key_down(SDL_SCANCODE_LEFT));
    EXPECT_TRUE(ui.queued.empty());
    EXPECT_FALSE(playerassignment::met_assignment_requirements());
    EXPECT_TRUE(playerassignment::is_player_currently_assigning(0));

    send(button_event(SDL_CONTROLLERBUTTONDOWN, pad->instance_id, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(playerassignment::met_assignment_requirements());
    EXPECT_FALSE(playerassignment::is_blocking_input());
    send(key_down(SDL_SCANCODE_UP));
    // A count of one shows that the earlier arrow keys were dropped rather than held back for
    // later, and that the joining press itself was not passed on.
    EXPECT_EQ(ui.queued.size(), 1u);
    EXPECT_EQ(players::get_player_input_device(0, true), InputDevice::Controller);
}

namespace {

// Spins until the runtime's clock has moved on by `span` from `from`.
void wait_for_clock(std::chrono::nanoseconds from, std::chrono::nanoseconds span) {
    // Polls the clock that the assertions read, so the gap is certain on that clock; a sleep might
    // be timed by a different one.
    while (divederirid::time_since_start() - from < span) {
    }
}

} // namespace

TEST_F(PlayerAssignmentTest, RepeatedPressesJoinOnce) {
    using namespace std::chrono_literals;
    playerassignment::start();
    send(button_event(SDL_CONTROLLERBUTTONDOWN, pad->instance_id, SDL_CONTROLLER_BUTTON_A));
    // The pad has taken slot 0, so this key takes slot 1 for the keyboard. The later B and H come
    // from devices that have already joined and must leave slot 2 empty.
    send(key_down(SDL_SCANCODE_G));
    const auto before_last_presses = divederirid::time_since_start();
    send(button_event(SDL_CONTROLLERBUTTONDOWN, pad->instance_id, SDL_CONTROLLER_BUTTON_B));
    wait_for_clock(divederirid::time_since_start(), 2ms);
    send(key_down(SDL_SCANCODE_H));
    EXPECT_TRUE(players::get_player_is_assigned(1, true));
    EXPECT_FALSE(players::get_player_is_assigned(2, true));
    EXPECT_TRUE(playerassignment::was_keyboard_assigned());
    EXPECT_EQ(players::get_player_input_device(1, true), InputDevice::Keyboard);

    // Each player's time counts from its own last press: the pad's B came at
    // least 2 ms before the key H, and neither lies before the B.
    const auto pad_player = playerassignment::get_player_time_since_last_button_press(0);
    const auto key_player = playerassignment::get_player_time_since_last_button_press(1);
    const auto since_before = divederirid::time_since_start() - before_last_presses;
    EXPECT_GE(key_player.count(), 0);
    EXPECT_GE(pad_player - key_player, 2ms);
    // The reference time was taken before the B press and is subtracted from a later reading, so
    // it bounds the pad's time from above. A time counted from the earlier A press could exceed
    // it.
    EXPECT_LE(pad_player, since_before);
    // A slot nobody joined reports zero instead of failing.
    EXPECT_EQ(playerassignment::get_player_time_since_last_button_press(5).count(), 0);
}

TEST_F(PlayerAssignmentTest, EscapeCancelsWithoutCommitting) {
    playerassignment::start();
    send(button_event(SDL_CONTROLLERBUTTONDOWN, pad->instance_id, SDL_CONTROLLER_BUTTON_A));
    send(key_down(SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(playerassignment::is_active());
    // The pad had already joined, yet cancelling leaves no assigned player behind.
    EXPECT_EQ(players::get_number_of_assigned_players(), 0u);
    send(key_down(SDL_SCANCODE_A));
    // The modal closes on a key press after a commit, as the next test shows, but not after a
    // cancel.
    EXPECT_EQ(ui.modal_closes, 0);
}

TEST_F(PlayerAssignmentTest, CommitGivesEachPlayerItsProfiles) {
    const int pad_profile = profiles::get_controller_profile_index_from_sdl_controller(pad->controller());
    // Lookups answer -1 when there is no profile, so without this check the comparison after the
    // commit could pass with -1 on both sides.
    ASSERT_GE(pad_profile, 2);
    playerassignment::start();
    send(button_event(SDL_CONTROLLERBUTTONDOWN, pad->instance_id, SDL_CONTROLLER_BUTTON_START));
    send(key_down(SDL_SCANCODE_SPACE));
    playerassignment::commit_player_assignment();

    EXPECT_EQ(players::get_number_of_assigned_players(), 2u);
    EXPECT_EQ(players::get_player(0, false).controller, pad->controller());
    EXPECT_EQ(profiles::get_input_profile_for_player(0, InputDevice::Controller), pad_profile);
    const int keyboard_profile = profiles::get_input_profile_for_player(1, InputDevice::Keyboard);
    // The key counts players from 0 and the display name from 1, so index 1 gives
    // "keyboard_mp_player_1" but "Keyboard (Player 2)".
    EXPECT_EQ(profiles::get_input_profile_key(keyboard_profile), "keyboard_mp_player_1");
    EXPECT_EQ(profiles::get_input_profile_name(keyboard_profile), "Keyboard (Player 2)");
    EXPECT_EQ(profiles::get_input_binding(keyboard_profile, GameInput::A, 0), InputField{});
    EXPECT_EQ(players::get_player_input_device(5, false), InputDevice::NoDevice);

    send(key_down(SDL_SCANCODE_A));
    // The first key press after the commit closes the modal and refreshes the controls page; the
    // second must do neither again.
    EXPECT_EQ(ui.modal_closes, 1);
    EXPECT_EQ(ui.controls_refreshes, 1);
    send(key_down(SDL_SCANCODE_A));
    EXPECT_EQ(ui.modal_closes, 1);
}

TEST_F(PlayerAssignmentTest, SinglePlayerModeOffersOnePlayer) {
    players::set_max_number_of_players(4);
    EXPECT_EQ(players::get_max_number_of_players(), 4u);
    // Single-player mode overrides the limit of 4 set above, so the getter reports 1.
    players::set_single_player_mode(true);
    EXPECT_EQ(players::get_max_number_of_players(), 1u);
}
