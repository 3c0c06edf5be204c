/*
 * Feeds hand-built SDL events to the input mapping and checks what reaches the UI recorders, the
 * service callbacks and the polled input state. Most cases call the event filter directly through
 * send(), while the window-close and no-UI cases also push onto SDL's queue and drain it with
 * pump(). Mouse deltas and key presses become readable after poll_inputs(), so the order of send,
 * poll and read is part of what is tested. A case that installs its own Services replaces the
 * fixture's whole set, which also disconnects the ui recorders.
 */
#include "sdl_fixture.hpp"

#include <dideveinput/players.hpp>

using namespace dideveinput;
using input_test::SdlTest;

namespace {

class InputEventsTest : public SdlTest {};

} // namespace

TEST_F(InputEventsTest, KeyRepeatReachesTheUiOnlyWhileItCaptures) {
    send(key_down(SDL_SCANCODE_A, 0, true));
    EXPECT_TRUE(ui.queued.empty());
    // The same repeat event is sent twice and the capture flag alone changes, so the single queued
    // event must be the second one.
    ui.capturing_input = true;
    send(key_down(SDL_SCANCODE_A, 0, true));
    EXPECT_EQ(ui.queued.size(), 1u);
}

TEST_F(InputEventsTest, AltReturnTogglesFullscreenInsteadOfReachingTheUi) {
    send(key_down(SDL_SCANCODE_RETURN, KMOD_RALT));
    EXPECT_EQ(ui.fullscreen_toggles, 1);
    EXPECT_TRUE(ui.queued.empty());
    // Return without Alt is an ordinary key for the UI, which shows that the modifier selects the
    // toggle.
    send(key_down(SDL_SCANCODE_RETURN));
    EXPECT_EQ(ui.queued.size(), 1u);
}

TEST_F(InputEventsTest, ButtonReleaseReachesTheUiWhileAssignmentBlocks) {
    // Blocking is selective: the button release still gets through, so the UI can end a press it
    // saw begin, while the wheel event sent after it is held back.
    playerassignment::start();
    EXPECT_TRUE(all_input_disabled());
    send(button_event(SDL_CONTROLLERBUTTONUP, 0, SDL_CONTROLLER_BUTTON_A));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    send(wheel);
    ASSERT_EQ(ui.queued.size(), 1u);
    EXPECT_EQ(ui.queued[0].type, SDL_CONTROLLERBUTTONUP);
    playerassignment::stop();
}

TEST_F(InputEventsTest, MouseMotionAccumulatesUntilThePoll) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 4;
    motion.motion.yrel = -2;
    send(motion);
    send(motion);
    Services services;
    // Sensitivity acts as a percentage: two motions of 4 and -2 add up to 8 and -4, and 50 halves
    // them to 4 and -2.
    services.get_mouse_sensitivity = [] { return 50.0; };
    set_services(services);
    // Starting at 1 makes the zero read before the poll prove that the call wrote its output.
    float x = 1.0f;
    float y = 1.0f;
    get_mouse_deltas(&x, &y);
    EXPECT_EQ(x, 0.0f);
    poll_inputs();
    get_mouse_deltas(&x, &y);
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(y, -2.0f);
}

TEST_F(InputEventsTest, DroppedFilesReachTheUiTogether) {
    std::vector<std::filesystem::path> dropped;
    Services services;
    services.drop_files = [&](const std::vector<std::filesystem::path>& paths) { dropped = paths; };
    set_services(services);
    SDL_Event event{};
    event.type = SDL_DROPBEGIN;
    send(event);
    for (const char* path : {"/tmp/a.z64", "/tmp/b.zip"}) {
        event.type = SDL_DROPFILE;
        // SDL expects the receiver of a drop event to release the path with SDL_free, so it must
        // come from SDL's allocator and not be a literal.
        event.drop.file = SDL_strdup(path);
        send(event);
    }
    event.type = SDL_DROPCOMPLETE;
    // The event object is reused, so the last path pointer is cleared before the completion event,
    // which carries no file.
    event.drop.file = nullptr;
    send(event);
    EXPECT_EQ(dropped, (std::vector<std::filesystem::path>{"/tmp/a.z64", "/tmp/b.zip"}));
}

TEST_F(InputEventsTest, WindowCloseDuringGameAsksAndBeforeStartQuits) {
    bool game_started = true;
    int prompts = 0;
    int quits = 0;
    int started_reports = 0;
    Services services;
    services.is_game_started = [&] { return game_started; };
    services.open_quit_game_prompt = [&] { ++prompts; };
    services.quit = [&] { ++quits; };
    services.process_game_started = [&] { ++started_reports; };
    set_services(services);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A result of 0 tells SDL to drop the event, so closing the window during a game opens the
    // prompt without also queuing a quit.
    EXPECT_EQ(dideveinput::sdl_event_filter(nullptr, &quit), 0);
    EXPECT_EQ(prompts, 1);
    pump();
    // The second pump shows that the started game is reported once, not on every tick.
    pump();
    EXPECT_EQ(started_reports, 1);

    game_started = false;
    SDL_PushEvent(&quit);
    SDL_Event key = key_down(SDL_SCANCODE_K);
    SDL_PushEvent(&key);
    pump();
    EXPECT_EQ(quits, 1);
    // More input after the quit must not trigger the quit callback again.
    SDL_PushEvent(&key);
    pump();
    EXPECT_EQ(quits, 1);
    for (const SDL_Event& event : ui.queued) {
        EXPECT_NE(event.type, SDL_KEYDOWN);
    }
}

TEST_F(InputEventsTest, WithoutTheUiEventsAreHandledInertly) {
    // An empty Services leaves the callbacks unset, so handling the motion and key must not depend
    // on them; the motion of 3 then yields a delta of 0.
    set_services({});
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 3;
    SDL_PushEvent(&motion);
    SDL_Event key = key_down(SDL_SCANCODE_F11);
    SDL_PushEvent(&key);
    pump();
    poll_inputs();
    float x = 1.0f;
    float y = 1.0f;
    get_mouse_deltas(&x, &y);
    EXPECT_EQ(x, 0.0f);
}

// A key pressed and let go between two controller reads reads as held at
// the next read, and only at that one; a key held across the reads, and an
// auto-repeat of a key already down, read as the keyboard says.
TEST_F(InputEventsTest, AKeyDownBetweenTwoReadsIsHeldForTheNextRead) {
    const InputField a_key{static_cast<uint32_t>(InputType::KeyboardKey), SDL_SCANCODE_A};
    const InputField b_key{static_cast<uint32_t>(InputType::KeyboardKey), SDL_SCANCODE_B};
    poll_inputs();
    send(key_down(SDL_SCANCODE_A));
    EXPECT_FALSE(get_input_digital(0, a_key)) << "the press shows before the game's read";
    poll_inputs();
    EXPECT_TRUE(get_input_digital(0, a_key));
    EXPECT_TRUE(get_input_digital(0, a_key)) << "a read reads the same snapshot every time";
    EXPECT_FALSE(get_input_digital(0, b_key));
    poll_inputs();
    EXPECT_FALSE(get_input_digital(0, a_key));

    // B is down in SDL's keyboard snapshot as well as in an event, unlike A above, which had only
    // the event. That is why B stays held over three reads.
    hold_key(SDL_SCANCODE_B, true);
    send(key_down(SDL_SCANCODE_B));
    for (int read = 0; read < 3; ++read) {
        poll_inputs();
        EXPECT_TRUE(get_input_digital(0, b_key)) << "read " << read;
        send(key_down(SDL_SCANCODE_B, 0, true));
    }
    // The last loop pass left a repeat pending after its read. If repeats counted as fresh
    // presses, the next read would still report B as held.
    hold_key(SDL_SCANCODE_B, false);
    poll_inputs();
    EXPECT_FALSE(get_input_digital(0, b_key)) << "a repeat keeps a released key down";
}
