// The quit save as a player meets it in the program: a match in play, the
// close request answered with Quit, the game saved, and at the next start
// the offer card of that game over the running game. Taken by the
// controller's C-left, read by the game through the input mapping, the
// game goes on where it was; turned down by the controller or left to time
// out, the saved game is set aside under a name of its own, beside the
// newest ones set aside before, and picked up again from the Saves tab.
#include "launcher_start_support.hpp"

#include <quarn/frame_stats.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/quit_resume_neighbours.hpp>
#include <quarn/save_services.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/prompt_services.hpp>
#include <divederirid/game_status.hpp>
#include <divederirid/input.hpp>
#include <document/context.hpp>
#include <document/document.hpp>
#include <input/controllers.hpp>
#include <main_segment/names.hpp>
#include <prompt_elements.hpp>
#include <saves/requests.hpp>
#include <saves/set_aside_games.hpp>
#include <setup/firstrun.hpp>
#include <setup/firstrun_ui.hpp>
#include <ui/toasts.hpp>
#include <velmor_test/console_scenario.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <fstream>
#include <mutex>
#include <optional>

namespace fs = std::filesystem;

namespace {

using dideveui_test::press_key;
using dideveui_test::ui_frame;
using launcher_start::subtree_text;

// The game's mode word: 1 in the menus, 2 while a match is on.
using main_segment::game_phase;
// How many passes the test's game has played.
constexpr uint32_t progress = dideve::memory::console_base + 0x380100;

// The dispatcher runs one pass for each retrace the test lets through, and
// ends when the test stops the game.
struct Passes {
    std::mutex mutex;
    std::condition_variable changed;
    uint64_t allowed = 0;
    uint64_t done = 0;
    bool stop = false;
    uint32_t first_mode = 0;
    // Every button the game has read from the first port.
    std::atomic<uint16_t> buttons_read{0};
};
Passes passes;

constexpr uint16_t console_b = 0x4000;
constexpr uint16_t console_c_left = 0x0002;

extern "C" void quit_resume_dispatcher(uint8_t* rdram, dideve_context* ctx) {
    dideve::memory::word(rdram, game_phase) = passes.first_mode;
    for (;;) {
        {
            std::unique_lock lock(passes.mutex);
            passes.changed.wait(lock, [] { return passes.stop || passes.allowed > passes.done; });
            if (passes.stop) {
                lock.unlock();
                velmor_test::ConsoleScenario::current().finish(rdram);
            }
        }
        quarn_savestate_tick(rdram, ctx);
        // The game reads its controllers as it does once a frame.
        divederirid::osContStartReadData(rdram, 0);
        std::array<divederirid::OSContPad, divederirid::max_console_controllers> pads{};
        divederirid::osContGetReadData(pads);
        passes.buttons_read |= pads[0].button;
        dideve::memory::word(rdram, progress) += 1;
        std::lock_guard lock(passes.mutex);
        ++passes.done;
        passes.changed.notify_all();
    }
}

// One run of the game on the console, from the game entry's thread start.
class Game {
public:
    explicit Game(uint32_t mode)
        : console_({quit_resume_dispatcher}, quarn::supported_games().front().on_thread_start) {
        {
            std::lock_guard lock(passes.mutex);
            passes.allowed = passes.done = 0;
            passes.stop = false;
            passes.first_mode = mode;
        }
        passes.buttons_read = 0;
        console_.start(console_.create_thread(7, quit_resume_dispatcher, 10));
    }
    ~Game() {
        {
            std::lock_guard lock(passes.mutex);
            passes.stop = true;
            passes.changed.notify_all();
        }
        EXPECT_TRUE(console_.wait_until_finished());
    }
    // Read and written between passes, while the dispatcher waits.
    uint32_t word(uint32_t address) { return dideve::memory::word(console_.rdram(), address); }
    void set_word(uint32_t address, uint32_t value) { dideve::memory::word(console_.rdram(), address) = value; }

private:
    velmor_test::ConsoleScenario console_;
};

uint32_t origin = 0x80100000;
int quits = 0;

// One retrace: a pass of the game, a new picture, and the UI tick's steps
// that the offer goes through: events, controllers, the save states' step
// and the toasts.
void retrace() {
    {
        std::unique_lock lock(passes.mutex);
        ++passes.allowed;
        passes.changed.notify_all();
        ASSERT_TRUE(
            passes.changed.wait_for(lock, velmor_test::patient_timeout, [] { return passes.done == passes.allowed; }));
    }
    origin ^= 0x40000;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    quarn::fps_vi_tick_at(origin, static_cast<uint64_t>(std::chrono::nanoseconds(now).count()));
    ui_frame();
    quarn::controllers_update();
    quarn::savestate_startup_prompt();
    quarn::toast_update();
}

// Retraces until `done` holds, at most a patient while.
template <typename Condition>
bool retrace_until(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        retrace();
    }
    return true;
}

// Enter on the shown prompt. Before any key has reached the prompt, the
// first press only gives its focused button the focus.
void press_return() {
    press_key(SDLK_RETURN);
    if (dideveui::is_prompt_open())
        press_key(SDLK_RETURN);
}

// After the frame that shows the prompt's new texts.
std::string prompt_title() {
    ui_frame();
    return dideveui::is_prompt_open() ? subtree_text(dideveui::prompt_parts().title->get_base()) : std::string();
}

// A controller button held until the game has read it and the offer has
// answered, then let go.
template <typename Condition>
bool hold_until(input_test::VirtualPad& pad, SDL_GameControllerButton button, Condition done) {
    pad.set_button(button, true);
    const bool answered = retrace_until(done);
    pad.set_button(button, false);
    retrace();
    return answered;
}

// The UI starts once in the process, as in the program.
class UiEnvironment : public testing::Environment {
public:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("velmor-quit-resume-start-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        ::setenv("APP_FOLDER_PATH", folder.c_str(), 1);
        quarn::install_product_ui_services();
        launcher_start::start_ui(folder);
    }
    void TearDown() override {
        launcher_start::stop_ui();
        ::unsetenv("APP_FOLDER_PATH");
        fs::remove_all(folder);
    }

    fs::path folder;
};

UiEnvironment* const environment = static_cast<UiEnvironment*>(testing::AddGlobalTestEnvironment(new UiEnvironment));

class QuitResumeStart : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(states());
        // The program's own services, as its start-up installs them; only
        // the runtime's quit is noted instead, since it would end the
        // console the test runs on.
        quarn::install_savestate_services();
        quarn::install_quit_resume_services();
        quarn::QuitResumeServices services = quarn::quit_resume_services();
        services.quit_app = [] { ++quits; };
        quarn::set_quit_resume_services(services);
        dideveui::set_quit_prompt_override([] { return quarn::savestate_quit_prompt(); });
        // The game's controller reads reach the program's input callback.
        divederirid::input::set_callbacks(quarn::input_callbacks());
        divederirid::osContSetCh(1);
        divederirid::set_game_status(divederirid::GameStatus::Running);
        ASSERT_TRUE(retrace_until_plugged());
    }
    void TearDown() override {
        divederirid::set_game_status(divederirid::GameStatus::None);
        divederirid::input::set_callbacks({});
        dideveui::set_quit_prompt_override(nullptr);
        quarn::set_quit_resume_services({});
        quarn::set_savestate_services({});
        quarn::savestate::reset_startup_offer();
        fs::remove_all(states());
    }

    // The controller takes the first port, as a player's first one does.
    bool retrace_until_plugged() {
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
        while (quarn::port_of_joystick(pad_.instance_id) != 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            ui_frame();
            quarn::controllers_update();
        }
        return true;
    }

    // A match played for 50 passes, then the close request answered with
    // Quit by keyboard; the program quits once the game is saved.
    void play_and_quit_with_the_save() {
        Game game(2);
        for (int pass = 0; pass < 50; ++pass)
            retrace();
        quit_with_the_save();
    }

    void quit_with_the_save() {
        const int quits_before = quits;
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        ui_frame();
        ASSERT_EQ(prompt_title(), "Quit Quarn?");
        press_return();
        ASSERT_TRUE(retrace_until([&] { return quits > quits_before; })) << "the quit waits for the save";
        ASSERT_TRUE(fs::exists(states() / "quit.state"));
    }

    // What a new start of the program begins with; the saved game's
    // description is one the card shows.
    void start_again() {
        quarn::savestate::reset_startup_offer();
        quarn::savestate::quit_saving = false;
        std::ofstream(states() / "quit.txt") << "Bears at Lions, 3rd quarter 7:12\n";
    }

    // The card comes once the game runs: its heading, the game's title
    // before the first ", ", its button and its 12 seconds.
    void wait_for_the_offer() {
        testing::internal::CaptureStderr();
        const bool shown = retrace_until([] { return quarn::toast_offer_up(); });
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(shown) << log;
        EXPECT_NE(log.find("[toast] offer: Pick up your last game? Bears at Lions (Resume, 12 s)\n"), std::string::npos)
            << log;
        EXPECT_FALSE(dideveui::is_prompt_open()) << "a card over the game, not a prompt";
    }

    fs::path states() const { return environment->folder / "savestates"; }

    input_test::VirtualPad pad_;
};

TEST_F(QuitResumeStart, TheCardTakenByTheControllersCLeftResumesTheSavedGame) {
    play_and_quit_with_the_save();
    start_again();
    Game game(1);
    wait_for_the_offer();
    // Y is C-left on a controller; the press is kept from the game.
    ASSERT_TRUE(hold_until(pad_, SDL_CONTROLLER_BUTTON_Y, [] { return !quarn::toast_offer_up(); }));
    EXPECT_EQ(passes.buttons_read & console_c_left, 0);
    ASSERT_TRUE(retrace_until([&] { return fs::exists(states() / "quit.state.resuming"); }));
    EXPECT_EQ(game.word(progress), 51u) << "saved on the 51st pass, the game goes on from there";
    EXPECT_EQ(game.word(game_phase), 2u);
    ASSERT_TRUE(retrace_until([&] { return !fs::exists(states() / "quit.resuming"); }))
        << "the guard goes once the resumed game runs";
    EXPECT_FALSE(fs::exists(states() / "quit.state.resuming"));
    EXPECT_FALSE(fs::exists(states() / "quit.state"));
    EXPECT_FALSE(fs::exists(states() / "quit.declined.state"));
}

// B or Start, A while in the menus, a match that starts, or no answer for
// 12 seconds: the saved game is not offered again.
TEST_F(QuitResumeStart, ACardTurnedDownOrLeftToTimeOutSetsTheSavedGameAside) {
    struct Case {
        const char* what;
        std::optional<SDL_GameControllerButton> button;
        bool match_starts;
        const char* set_aside_as;
    };
    const Case cases[] = {
        {"B", SDL_CONTROLLER_BUTTON_X, false, "quit.declined-2"},
        {"Start", SDL_CONTROLLER_BUTTON_START, false, "quit.declined-3"},
        {"A in the menus", SDL_CONTROLLER_BUTTON_A, false, "quit.declined-4"},
        {"a match starts", std::nullopt, true, "quit.declined-5"},
        {"time-out", std::nullopt, false, "quit.declined-6"},
    };
    fs::create_directories(states());
    std::ofstream(states() / "quit.declined.state") << "a game declined before";
    size_t set_aside = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play_and_quit_with_the_save();
        start_again();
        Game game(1);
        // Before the offer shows: its seconds run from then on the
        // program's clock, however late the test sees it.
        const auto before_offer = std::chrono::steady_clock::now();
        wait_for_the_offer();
        if (c.button) {
            EXPECT_TRUE(hold_until(pad_, *c.button, [] { return !quarn::toast_offer_up(); }));
            if (*c.button == SDL_CONTROLLER_BUTTON_X) {
                EXPECT_NE(passes.buttons_read & console_b, 0) << "the game reads the controller's B";
            }
        } else if (c.match_starts) {
            game.set_word(game_phase, 2);
            EXPECT_TRUE(retrace_until([] { return !quarn::toast_offer_up(); }));
        } else {
            EXPECT_TRUE(retrace_until([] { return !quarn::toast_offer_up(); }));
            EXPECT_GE(std::chrono::steady_clock::now() - before_offer, std::chrono::seconds(12));
        }
        EXPECT_TRUE(retrace_until([&] { return fs::exists(states() / (std::string(c.set_aside_as) + ".state")); }));
        EXPECT_TRUE(fs::exists(states() / (std::string(c.set_aside_as) + ".txt")));
        EXPECT_FALSE(fs::exists(states() / "quit.state"));
        EXPECT_FALSE(fs::exists(states() / "quit.state.resuming")) << "nothing was loaded";
        EXPECT_FALSE(fs::exists(states() / "quit.resuming")) << "the guard is off";
        // The newest five are kept: the one set aside first goes with the
        // sixth.
        if (++set_aside <= quarn::set_aside_games_kept) {
            EXPECT_EQ(fs::file_size(states() / "quit.declined.state"), 22u) << "the earlier one stays as it was";
        } else {
            EXPECT_FALSE(fs::exists(states() / "quit.declined.state"));
        }
        if (HasFailure())
            return;
    }
}

// A card turned down leaves the game on the Saves tab: its row opens the
// games set aside, and Resume picks this one up where it was.
TEST_F(QuitResumeStart, AGameSetAsideIsPickedUpFromTheSavesTab) {
    play_and_quit_with_the_save();
    start_again();
    Game game(1);
    wait_for_the_offer();
    ASSERT_TRUE(hold_until(pad_, SDL_CONTROLLER_BUTTON_X, [] { return !quarn::toast_offer_up(); }));
    ASSERT_TRUE(retrace_until([&] { return fs::exists(states() / "quit.declined.state"); }));

    dideveui::config::set_tab("saves");
    dideveui::config::open();
    const auto on_the_row = [] {
        const doc::Element* focused =
            dideveui::config::get_config_context_id().get_document()->owning_context()->focus_element();
        for (; focused != nullptr; focused = focused->parent())
            if (launcher_start::upper(subtree_text(focused)).starts_with("SET-ASIDE GAMES"))
                return true;
        return false;
    };
    for (int frame = 0; frame < 6; ++frame)
        ui_frame();
    // Down from the first row, by keys as a player goes.
    for (int row = 0; row < 20 && !on_the_row(); ++row)
        press_key(SDLK_DOWN);
    ASSERT_TRUE(on_the_row()) << "the Saves tab has its Set-Aside Games row";
    press_key(SDLK_RETURN);
    const auto screen_until = [&](const std::function<bool()>& done) {
        return retrace_until([&] {
            quarn::builder_update();
            ui_frame();
            return done();
        });
    };
    ASSERT_TRUE(screen_until([] { return quarn::firstrun_ui::shown(); })) << "the screen of the games set aside";
    EXPECT_FALSE(dideveui::config::get_config_modal()->is_open()) << "the Settings close for it";
    press_key(SDLK_RETURN);
    quarn::builder_update();
    press_key(SDLK_RETURN);
    ASSERT_TRUE(screen_until([&] { return fs::exists(states() / "quit.state.resuming"); }));
    EXPECT_FALSE(quarn::firstrun_ui::shown());
    EXPECT_FALSE(dideveui::config::get_config_modal()->is_open()) << "the game picked up takes the window";
    EXPECT_EQ(game.word(progress), 51u) << "the game goes on from where it was saved";
    EXPECT_EQ(game.word(game_phase), 2u);
    EXPECT_TRUE(quarn::set_aside_games().empty());
}

} // namespace
