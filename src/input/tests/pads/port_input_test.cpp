// What the game reads from a port with a controller on it, short taps
// included, and the hotkey chords held with a stick click.
#include "pad_fixture.hpp"

#include <input/port_input.hpp>

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <chrono>
#include <thread>

using pads_test::PadTest;
using pads_test::TestPad;
using pads_test::update_until;

namespace {

constexpr uint16_t console_a = 0x8000;
constexpr uint16_t console_b = 0x4000;
constexpr uint16_t c_down = 0x0004;

struct Read {
    bool connected;
    uint16_t buttons;
    float x;
    float y;
};

// A real read of the port, which uses up latched taps. All fields start at zero, so a port that is
// not connected gives no stray values.
Read read_port(int port) {
    Read read{};
    read.connected = quarn::port_input(port, &read.buttons, &read.x, &read.y);
    return read;
}

// A UI context that takes the input, as an open settings menu does.
class OpenMenu {
public:
    OpenMenu() : context_(dideveui::create_context()) {
        context_.open();
        context_.set_captures_input(true);
        context_.close();
        dideveui::show_context(context_, "");
    }
    // Hides the context before destroying it. With a scoped OpenMenu, input goes back to the game
    // at the closing brace.
    ~OpenMenu() {
        dideveui::hide_context(context_);
        dideveui::destroy_context(context_);
    }

private:
    dideveui::ContextId context_;
};

// Plugs in two pads after the PadTest constructor has seen empty ports. Tests mostly use the
// second one, on port 1, because port 0 is shared with the keyboard.
class PortInput : public PadTest {
protected:
    void plug_on_port_1() {
        ASSERT_TRUE(update_until([&] { return keyboard_pad.port() == 0 && pad.port() == 1; }));
    }
    // The pads are members and still exist while TearDown runs. They have to be unplugged here, or
    // the wait for empty ports in PadTest::TearDown would run into its timeout.
    void TearDown() override {
        keyboard_pad.unplug();
        pad.unplug();
        PadTest::TearDown();
    }

    // The order of these two members decides the ports: the first one plugged in takes port 0, the
    // second port 1.
    TestPad keyboard_pad{"Port input first"};
    TestPad pad{"Port input second"};
};

} // namespace

TEST_F(PortInput, ButtonsAndStickThroughTheBindings) {
    plug_on_port_1();
    pad.hold(SDL_CONTROLLER_BUTTON_A, true);
    pad.hold(SDL_CONTROLLER_BUTTON_X, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    const Read read = read_port(1);
    EXPECT_TRUE(read.connected);
    // The pad's A and X arrive as the console's A and B, so the value is 0x8000 | 0x4000 = 0xC000.
    EXPECT_EQ(read.buttons, console_a | console_b);
    EXPECT_NEAR(read.x, 1.0f, 1e-3);
    EXPECT_EQ(neighbours.plugged_ports, std::vector<int>{1}) << "the game is told port 1 has a controller";
    EXPECT_EQ(quarn::menu_owner_port(), 1);
    EXPECT_FALSE(read_port(2).connected);
    // Port 4 lies outside 0 to 3 and reads like an empty port.
    EXPECT_FALSE(read_port(4).connected);
    // Port 0 is connected but has nothing pressed, which shows that the buttons of port 1 do not
    // leak into it.
    const Read keyboard = read_port(0);
    EXPECT_TRUE(keyboard.connected);
    EXPECT_EQ(keyboard.buttons, 0);
}

TEST_F(PortInput, ATapBetweenReadsIsReadOnceAndAnOldOneNotAtAll) {
    plug_on_port_1();
    read_port(1);
    // The button is up again before the next read, so its current state alone would show nothing.
    // The latch delivers the press to one read, and the read after that gets 0.
    pad.tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(read_port(1).buttons, console_a);
    EXPECT_EQ(read_port(1).buttons, 0);
    pad.tap(SDL_CONTROLLER_BUTTON_A);
    // 170 ms is 20 ms past the latch's limit, so the waiting tap has expired.
    std::this_thread::sleep_for(std::chrono::milliseconds(170));
    EXPECT_EQ(read_port(1).buttons, 0) << "nobody read it within 150 ms";
}

TEST_F(PortInput, TheChordModifierTakesThePadsButtonsForChords) {
    neighbours.savestate_buttons = true;
    plug_on_port_1();
    pad.hold(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    // This tick sees the modifier down on its own. Without it, X would go down in the same tick as
    // R3 and would not count as a chord.
    quarn::controllers_update();
    pad.hold(SDL_CONTROLLER_BUTTON_X, true);
    pad.hold(SDL_CONTROLLER_BUTTON_A, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    const Read read = read_port(1);
    // The buttons are withheld from the game as soon as the modifier is held, even before a tick
    // has acted on the chord.
    EXPECT_EQ(read.buttons, 0);
    EXPECT_NEAR(read.x, 1.0f, 1e-3) << "the stick still moves";
    quarn::controllers_update();
    // X with the modifier steps the save slot back by one, recorded as -1.
    EXPECT_EQ(neighbours.slot_steps, std::vector<int>{-1});
    EXPECT_TRUE(quarn_hotkey_held());
    quarn::controllers_update();
    EXPECT_EQ(neighbours.slot_steps, std::vector<int>{-1}) << "once per press";
}

TEST_F(PortInput, ChordsFireOnlyWhenTheModifierWentDownFirst) {
    neighbours.savestate_buttons = true;
    plug_on_port_1();
    quarn::controllers_update();
    pad.hold(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    // Both buttons go down between two ticks, so the first tick sees them together and cannot tell
    // which came first. The second tick shows that holding them longer does not start the chord
    // either.
    pad.hold(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    quarn::controllers_update();
    quarn::controllers_update();
    EXPECT_TRUE(neighbours.savestate_requests.empty()) << "R3 and R1 in the same tick";
    // R1 is released and a tick notices it while R3 stays down. The next press then comes after
    // the modifier and counts, once over three ticks.
    pad.hold(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    quarn::controllers_update();
    pad.hold(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    for (int tick = 0; tick < 3; tick++)
        quarn::controllers_update();
    EXPECT_EQ(neighbours.savestate_requests, std::vector<int>{1});
}

TEST_F(PortInput, EachChordAndItsAction) {
    neighbours.savestate_buttons = true;
    neighbours.ds_active = true;
    plug_on_port_1();
    pad.hold(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    quarn::controllers_update();
    // Each button gets a tick pressed and a tick released, so that the next one is a fresh press.
    // In order they load a state (2), step the slot by 1, redo, step the DS layout and take a
    // screenshot.
    for (const auto button : {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                              SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK}) {
        pad.hold(button, true);
        quarn::controllers_update();
        pad.hold(button, false);
        quarn::controllers_update();
    }
    EXPECT_EQ(neighbours.savestate_requests, std::vector<int>{2});
    EXPECT_EQ(neighbours.slot_steps, std::vector<int>{1});
    EXPECT_EQ(neighbours.redo_requests, 1);
    EXPECT_EQ(neighbours.ds_layout_steps, 1);
    EXPECT_EQ(neighbours.screenshots, 1);
    // The replay screen holds back the save-state and redo chords only.
    neighbours.replay_is_open = true;
    // With the replay open, Y must add no redo and the count stays at 1, while BACK still takes a
    // screenshot and brings that count from 1 to 2.
    for (const auto button : {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_BACK}) {
        pad.hold(button, true);
        quarn::controllers_update();
        pad.hold(button, false);
        quarn::controllers_update();
    }
    EXPECT_EQ(neighbours.redo_requests, 1);
    EXPECT_EQ(neighbours.screenshots, 2);
}

TEST_F(PortInput, APadWithoutARightStickUsesL3) {
    // The 2 is the number of axes, which leaves the pad without a right stick and so without R3.
    // It is plugged in after the fixture's two pads and gets port 2.
    TestPad one_stick("One stick pad", 0, 0, 2);
    plug_on_port_1();
    ASSERT_TRUE(update_until([&] { return one_stick.port() == 2; }));
    one_stick.hold(SDL_CONTROLLER_BUTTON_LEFTSTICK, true);
    quarn::controllers_update();
    one_stick.hold(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    quarn::controllers_update();
    EXPECT_EQ(neighbours.redo_requests, 1);
    // L3 acts as the full modifier on this pad: D-pad up fired the redo and is kept from the game.
    EXPECT_EQ(read_port(2).buttons, 0);
    // The fixture's pad has the default six axes, so on it L3 is an ordinary button and A reaches
    // the game.
    pad.hold(SDL_CONTROLLER_BUTTON_LEFTSTICK, true);
    pad.hold(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read_port(1).buttons, console_a) << "L3 is no modifier on a pad with two sticks";
}

TEST_F(PortInput, R1OnThePlaySelectScreenOpensTheReplay) {
    plug_on_port_1();
    neighbours.play_mode = 1;
    // A tick with R1 still up comes first, so the press below is seen as new.
    quarn::controllers_update();
    pad.hold(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    quarn::controllers_update();
    // R1 is still held in this second tick, and the replay must open only once.
    quarn::controllers_update();
    EXPECT_EQ(neighbours.replay_opens, 1);
    EXPECT_EQ(read_port(1).buttons & c_down, 0) << "R1 is C-down, which the game does not see then";
    // Outside that screen the same R1, never released, reaches the game as C-down at once.
    neighbours.play_mode = 2;
    EXPECT_EQ(read_port(1).buttons & c_down, c_down);
}

TEST_F(PortInput, FullscreenChordBySetting) {
    plug_on_port_1();
    // A chord of one button is written with that button twice; holding it a second time changes
    // nothing.
    const struct {
        unsigned setting;
        SDL_GameControllerButton first;
        SDL_GameControllerButton second;
        int toggles;
    } cases[] = {
        {0, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0},
        {1, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK, 1},
        {1, SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_GUIDE, 0},
        {2, SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_GUIDE, 1},
    };
    for (const auto& c : cases) {
        neighbours.fullscreen_button = c.setting;
        // The count is cleared for each case, so the expected value is that case's own toggles and
        // not a running sum.
        neighbours.fullscreen_toggles = 0;
        pad.hold(c.first, true);
        pad.hold(c.second, true);
        // Three ticks with the buttons held show that a chord toggles once and not once per tick.
        for (int tick = 0; tick < 3; tick++)
            quarn::controllers_update();
        pad.hold(c.first, false);
        pad.hold(c.second, false);
        // This tick sees the buttons up; without it, the next case would begin with them still
        // counted as held.
        quarn::controllers_update();
        EXPECT_EQ(neighbours.fullscreen_toggles, c.toggles) << "setting " << c.setting;
    }
}

TEST_F(PortInput, BothTriggersForThreeSecondsInAMenuToggleDevelopment) {
    plug_on_port_1();
    OpenMenu menu;
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    // Taken after both triggers are down but before a tick has seen them, so the three seconds
    // cannot be over before held_from + 3000.
    const uint32_t held_from = SDL_GetTicks();
    // Stops 150 ms short of three seconds, which leaves room for a slow tick before the check that
    // nothing has toggled yet.
    ASSERT_TRUE(update_until([&] { return SDL_GetTicks() - held_from >= 2850; }));
    EXPECT_EQ(neighbours.development_toggles, 0);
    ASSERT_TRUE(update_until([&] { return neighbours.development_toggles == 1; }));
    EXPECT_GE(SDL_GetTicks() - held_from, 3000u);
    pads_test::run_scans(2);
    EXPECT_EQ(neighbours.development_toggles, 1) << "once, however long they stay held";
}

TEST_F(PortInput, RequestsFromOtherThreadsRunOnTheNextStep) {
    // A number option gives the "-" request below something to fail on: the option exists, but the
    // text is no number.
    neighbours.general.add_number_option("volume", "Volume", "", 0, 100, 1, 0, false, 50);
    neighbours.general.set_option_value("volume", 50.0);
    testing::internal::CaptureStderr();
    std::thread poster([] {
        quarn::dev_set_option("fullscreen", "any", "thing");
        quarn::dev_set_option("general", "touch_controls", "true");
        quarn::dev_set_option("general", "redo_play", "1");
        quarn::dev_set_option("general", "volume", "-");
        quarn::dev_set_option("nowhere", "key", "1");
        quarn::dev_open_menu("");
    });
    // Joining first makes sure that all six requests are waiting, so a single controller step has
    // to run them all.
    poster.join();
    quarn::controllers_update();
    const std::string log = testing::internal::GetCapturedStderr();
    // For fullscreen the key and the value do not matter; the request just toggles it.
    EXPECT_EQ(neighbours.fullscreen_toggles, 1);
    EXPECT_NE(log.find("[dev] fullscreen toggled"), std::string::npos) << log;
    // The text is converted to the option's own kind: "true" suits this switch, while "1" is
    // refused for redo_play.
    EXPECT_TRUE(std::get<bool>(neighbours.general.get_option_value("touch_controls")));
    EXPECT_NE(log.find("[dev] general.touch_controls = true"), std::string::npos) << log;
    EXPECT_NE(log.find("[dev] general.redo_play: '1' isn't that option's kind of value (an enum takes its number)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("[dev] CONFIG general volume: "), std::string::npos) << log;
    // A failed request is logged and does not stop those after it: the menu request, posted last,
    // still opens the settings.
    EXPECT_NE(log.find("[dev] CONFIG nowhere key: Could not find config with ID 'nowhere'."), std::string::npos) << log;
    EXPECT_EQ(neighbours.config_tabs, std::vector<std::string>{"general"});
    EXPECT_EQ(neighbours.config_opens, 1);

    // Before the UI has built its settings there is no tab to choose.
    neighbours.settings_built = false;
    testing::internal::CaptureStderr();
    quarn::dev_open_menu("players");
    // The error for the unknown tab has to be caught inside the step and end up in the log, and
    // the settings stay closed.
    EXPECT_NO_THROW(quarn::controllers_update());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[dev] MENU players: No tab with ID 'players'"),
              std::string::npos);
    EXPECT_EQ(neighbours.config_opens, 1);
    neighbours.settings_built = true;

    quarn::toggle_menu();
    quarn::controllers_update();
    EXPECT_EQ(neighbours.config_opens, 1) << "no settings before the game starts";
    divederirid::set_game_status(divederirid::GameStatus::Running);
    quarn::toggle_menu();
    quarn::controllers_update();
    EXPECT_EQ(neighbours.config_opens, 2);
    {
        // The same request closes the settings when a context that takes the input is already
        // showing.
        OpenMenu menu;
        quarn::toggle_menu();
        quarn::controllers_update();
        EXPECT_EQ(neighbours.config_closes, 1);
    }
    // The status belongs to the whole process, so it is put back for the tests that follow.
    divederirid::set_game_status(divederirid::GameStatus::None);
}
