// The quit save as a player meets it in the program: a match in play, the
// close request answered with Quit, the game saved, and at the next start
// the offer of that game. Taken by keyboard, the game goes on where it was;
// turned down by controller, the saved game is set aside under a name of
// its own, beside one set aside before.
#include "launcher_start_support.hpp"

#include <quarn/frame_stats.hpp>
#include <quarn/quit_resume_neighbours.hpp>
#include <quarn/save_services.hpp>

#include <dideveui/prompt_services.hpp>
#include <divederirid/game_status.hpp>
#include <prompt_elements.hpp>
#include <saves/requests.hpp>
#include <velmor_test/console_scenario.hpp>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace {

using dideveui_test::ui_frame;
using dideveui_test::press_key;
using launcher_start::subtree_text;

// The game's mode word: 1 in the menus, 2 while a match is on.
constexpr uint32_t game_mode = 0x802EA420;
// How many passes the test's game has played.
constexpr uint32_t progress = 0x80380000;

// The dispatcher runs one pass for each retrace the test lets through, and
// ends when the test stops the game.
struct Passes {
    std::mutex mutex;
    std::condition_variable changed;
    uint64_t allowed = 0;
    uint64_t done = 0;
    bool stop = false;
    uint32_t first_mode = 0;
};
Passes passes;

extern "C" void quit_resume_dispatcher(uint8_t* rdram, dideve_context* ctx) {
    dideve::memory::word(rdram, game_mode) = passes.first_mode;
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
        dideve::memory::word(rdram, progress) += 1;
        std::lock_guard lock(passes.mutex);
        ++passes.done;
        passes.changed.notify_all();
    }
}

// One run of the game on the console, from the game entry's thread start.
class Game {
public:
    explicit Game(uint32_t mode) : console_({quit_resume_dispatcher}, quarn::supported_games().front().on_thread_start) {
        {
            std::lock_guard lock(passes.mutex);
            passes.allowed = passes.done = 0;
            passes.stop = false;
            passes.first_mode = mode;
        }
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
    // Read between passes, while the dispatcher waits.
    uint32_t word(uint32_t address) { return dideve::memory::word(console_.rdram(), address); }

private:
    velmor_test::ConsoleScenario console_;
};

uint32_t origin = 0x80100000;
int quits = 0;

// One retrace: a pass of the game, a new picture, and a UI tick with the
// save states' step.
void retrace() {
    {
        std::unique_lock lock(passes.mutex);
        ++passes.allowed;
        passes.changed.notify_all();
        ASSERT_TRUE(passes.changed.wait_for(lock, velmor_test::patient_timeout,
                                            [] { return passes.done == passes.allowed; }));
    }
    origin ^= 0x40000;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    quarn::fps_vi_tick_at(origin, static_cast<uint64_t>(std::chrono::nanoseconds(now).count()));
    ui_frame();
    quarn::savestate_startup_prompt();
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

class QuitResumeStart : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velmor-quit-resume-start-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ::setenv("APP_FOLDER_PATH", folder_.c_str(), 1);
        launcher_start::start_ui(folder_);
        // The program's own services, as its start-up installs them; only
        // the runtime's quit is noted instead, since it would end the
        // console the test runs on.
        quarn::install_savestate_services();
        quarn::install_quit_resume_services();
        quarn::QuitResumeServices services = quarn::quit_resume_services();
        services.quit_app = [] { ++quits; };
        quarn::set_quit_resume_services(services);
        dideveui::set_quit_prompt_override([] { return quarn::savestate_quit_prompt(); });
        divederirid::set_game_status(divederirid::GameStatus::Running);
    }
    void TearDown() override {
        divederirid::set_game_status(divederirid::GameStatus::None);
        dideveui::set_quit_prompt_override(nullptr);
        quarn::set_quit_resume_services({});
        quarn::set_savestate_services({});
        quarn::savestate::reset_startup_offer();
        launcher_start::stop_ui();
        ::unsetenv("APP_FOLDER_PATH");
        fs::remove_all(folder_);
    }

    // The close request during a match, answered with Quit by keyboard;
    // the program quits once the game is saved.
    void quit_with_the_save() {
        const int quits_before = quits;
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        ui_frame();
        ASSERT_EQ(prompt_title(), "Quit Quarn?");
        press_return();
        ASSERT_TRUE(retrace_until([&] { return quits > quits_before; })) << "the quit waits for the save";
    }

    // What a new start of the program begins with.
    void start_again() {
        quarn::savestate::reset_startup_offer();
        quarn::savestate::quit_saving = false;
    }

    void wait_for_the_offer() {
        ASSERT_TRUE(retrace_until([] { return dideveui::is_prompt_open(); })) << "the offer comes once the game runs";
        EXPECT_EQ(prompt_title(), "Pick up your last game?");
    }

    fs::path states() const { return folder_ / "savestates"; }

    fs::path folder_;
};

TEST_F(QuitResumeStart, TheQuitSaveIsOfferedAtTheNextStartAndResumesOrIsSetAside) {
    {
        Game game(2);
        for (int pass = 0; pass < 50; ++pass)
            retrace();
        quit_with_the_save();
    }
    ASSERT_TRUE(fs::exists(states() / "quit.state"));

    start_again();
    {
        Game game(1);
        wait_for_the_offer();
        press_return();
        EXPECT_FALSE(dideveui::is_prompt_open());
        retrace();
        EXPECT_EQ(game.word(progress), 51u) << "saved on the 51st pass, the game goes on from there";
        EXPECT_EQ(game.word(game_mode), 2u);
        EXPECT_TRUE(fs::exists(states() / "quit.state.resuming"));
        ASSERT_TRUE(retrace_until([&] { return !fs::exists(states() / "quit.resuming"); }))
            << "the guard goes once the resumed game runs";
        EXPECT_FALSE(fs::exists(states() / "quit.state.resuming"));
        EXPECT_FALSE(fs::exists(states() / "quit.state"));
        quit_with_the_save();
    }

    std::ofstream(states() / "quit.declined.state") << "a game declined before";
    start_again();
    {
        Game game(1);
        wait_for_the_offer();
        input_test::VirtualPad pad;
        ui_frame();
        pad.set_button(SDL_CONTROLLER_BUTTON_B, true);
        ui_frame();
        pad.set_button(SDL_CONTROLLER_BUTTON_B, false);
        ui_frame();
        EXPECT_FALSE(dideveui::is_prompt_open()) << "Back turns the offer down";
        retrace();
        EXPECT_FALSE(fs::exists(states() / "quit.state.resuming")) << "nothing was loaded";
    }
    EXPECT_FALSE(fs::exists(states() / "quit.state"));
    EXPECT_TRUE(fs::exists(states() / "quit.declined-2.state"));
    EXPECT_TRUE(fs::exists(states() / "quit.declined-2.txt"));
    EXPECT_EQ(fs::file_size(states() / "quit.declined.state"), 22u) << "the earlier one stays as it was";
}

} // namespace
