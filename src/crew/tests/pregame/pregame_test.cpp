// The Season pre-game page: the game's start of a week's game asks for it
// and is held, the UI tick shows it, Play presses the console's A button on
// the port that chose the week and Back leaves the game on its menu; the
// buttons that closed the page stay hidden from the game until released.
#include "crew_fakes.hpp"
#include "crew_fixture.hpp"
#include "page_input.hpp"
#include "ui_test_support.hpp"

#include "pregame_state.hpp"

#include <crew/season_pregame.hpp>

#include <content/services.hpp>
#include <dideve/config/config.hpp>
#include <dideveui/config_modal.hpp>
#include <divederirid/context.hpp>
#include <divederirid/game_status.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

using namespace dideveui_test;
namespace pregame = quarn::crew::pregame;

// The fixture's destructor sets this global back to 0, so no value left by one test reaches the
// next.
extern "C" int32_t quarn_adv;

namespace {

// One call of the inject_press service, kept as it came. The defaulted comparison lets a test
// check the whole list of calls with a single EXPECT_EQ.
struct Press {
    int port;
    uint16_t mask;
    uint32_t ms;
    bool operator==(const Press&) const = default;
};
// At namespace scope because the service lambda that fills it captures nothing; the fixture's
// constructor empties it before each test.
std::vector<Press> presses;

// The game's schedule: the week's games as team pairs, the third byte 0xFF
// for a game still to play.
void schedule(uint8_t* rdram, dideve_context* ctx) {
    // The arguments come in registers, as in a call from the game: r5 holds the console address to
    // write to and r4 the week.
    const auto out = static_cast<uint32_t>(ctx->r5);
    // For team 0 the hook must come to the last row: the first pairs it with 0x85, which is passed
    // over, the second has 0 in its third byte, and the third gives opponent 1. Team 3 is in no
    // row, which the case without a game relies on.
    const uint8_t games[3][3] = {{0x85, 0, 0xFF}, {4, 0, 0}, {1, 0, 0xFF}};
    // Rows lie 6 bytes apart and only their first 3 bytes are written, so the third row starts at
    // out + 12.
    for (uint32_t at = 0; at < 3; ++at) {
        for (uint32_t b = 0; b < 3; ++b)
            dideve::memory::byte(rdram, out + 6 * at + b) = games[at][b];
    }
    // Byte 18 follows directly on the three rows of 6 bytes and repeats the week that was asked
    // for.
    dideve::memory::byte(rdram, out + 18) = static_cast<uint8_t>(ctx->r4);
}

class Pregame : public crew_test::CrewTest {
protected:
    // Sets up a state in which the hook offers the page, so a test for a refusal needs to spoil
    // just one condition.
    Pregame() {
        main_context();
        crew_test::menu_input();
        crew_test::rules().update_option_value("pick_crew", true);
        crew_test::picker_on = true;
        crew_test::season_picks.clear();
        crew_test::franchises = {"NYG", "DAL"};
        crew_test::pack_id = "quarn2026";
        presses.clear();
        quarn::ContentServices services;
        services.week_schedule = schedule;
        services.inject_press = [](int port, uint16_t mask, uint32_t ms) { presses.push_back({port, mask, ms}); };
        quarn::set_content_services(services);
        divederirid::set_game_status(divederirid::GameStatus::Running);
        ram.write_word(pregame::ram::game_mode, 2);
        ram.write_byte(pregame::ram::running_season, 0);
        ram.write_byte(pregame::ram::season_week, 3);
        for (int i = 0; i < 2; ++i)
            ram.write_word(pregame::ram::front_end_probe[i], pregame::ram::front_end_words[i]);
        // The hook's argument: a word at a free place of RAM.
        constexpr uint32_t argument = dideve::memory::console_base + 0x100000;
        // The hook gets the port through a pointer: r4 holds the address of this word and the word
        // holds port 2, which later shows up as game.pad and as the port of the A press.
        ram.write_word(argument, 2);
        ctx.r4 = argument;
    }
    // The page's state, its game and the button latches are globals that outlive the fixture, so
    // each is put back here.
    ~Pregame() override {
        quarn::set_content_services({});
        pregame::state = pregame::Idle;
        {
            // The block ends the lock before the rest of the clean-up runs.
            std::lock_guard lock(pregame::game_mutex);
            pregame::game = {};
        }
        for (auto& port : pregame::latch)
            port = 0;
        divederirid::set_game_status(divederirid::GameStatus::None);
        crew_test::franchises.clear();
        crew_test::pack_id.clear();
        quarn_adv = 0;
    }
    int hook() {
        // 99 is neither of the hook's answers, so a hook that leaves r2 alone fails the test
        // instead of repeating its last answer.
        ctx.r2 = 99;
        quarn_season_pregame(ram.rdram(), &ctx);
        return static_cast<int>(ctx.r2);
    }
    // The key press goes to the menu first and one update tick follows, so the caller can check
    // the new state at once.
    static void press(Menu menu) {
        press_menu(menu, Device::Keyboard, crew_test::menu_input().pad());
        quarn::season_pregame_update();
    }

    velmor_test::ConsoleRam ram;
    dideve_context ctx{};
};

TEST_F(Pregame, TheHookOffersThePageOnlyForACurrentSeasonGame) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the changes touch only the RAM passed in and
        // globals.
        void (*change)(velmor_test::ConsoleRam&);
        int wanted;
    };
    // The accepted case stands last because the checks after the loop read the game that it leaves
    // behind.
    const Case cases[] = {
        {"another menu", [](velmor_test::ConsoleRam& r) { r.write_word(pregame::ram::game_mode, 1); }, 0},
        {"a team slot above 31", [](velmor_test::ConsoleRam& r) { r.write_byte(pregame::ram::running_season, 32); }, 0},
        {"a week above 21", [](velmor_test::ConsoleRam& r) { r.write_byte(pregame::ram::season_week, 22); }, 0},
        {"the front end not loaded",
         [](velmor_test::ConsoleRam& r) { r.write_word(pregame::ram::front_end_probe[1], 0); }, 0},
        {"a team without a game", [](velmor_test::ConsoleRam& r) { r.write_byte(pregame::ram::running_season, 3); }, 0},
        {"another pack", [](velmor_test::ConsoleRam&) { crew_test::pack_id = "quarn2025"; }, 0},
        {"picker and crews off",
         [](velmor_test::ConsoleRam&) {
             crew_test::picker_on = false;
             crew_test::rules().update_option_value("pick_crew", false);
         },
         0},
        {"the week's game", [](velmor_test::ConsoleRam&) {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes whatever the case before changed, so that each refusal has one cause only.
        ram.write_word(pregame::ram::game_mode, 2);
        ram.write_byte(pregame::ram::running_season, 0);
        ram.write_byte(pregame::ram::season_week, 3);
        ram.write_word(pregame::ram::front_end_probe[1], pregame::ram::front_end_words[1]);
        crew_test::pack_id = "quarn2026";
        crew_test::picker_on = true;
        crew_test::rules().update_option_value("pick_crew", true);
        c.change(ram);
        const uint64_t a0 = ctx.r4;
        EXPECT_EQ(hook(), c.wanted);
        EXPECT_EQ(ctx.r4, a0) << "the game's registers are as they were";
        EXPECT_EQ(pregame::state.load(), c.wanted ? pregame::Requested : pregame::Idle);
        // An accepted case leaves Requested behind, which would make the next hook call a
        // continuation and not a new request.
        pregame::state = pregame::Idle;
    }
    std::lock_guard lock(pregame::game_mutex);
    EXPECT_EQ(pregame::game.opp, 1) << "the first game still to play with the team";
    EXPECT_EQ(pregame::game.pad, 2) << "the port the game's argument points at";
    EXPECT_EQ(pregame::game.opp_name, "DAL");
}

TEST_F(Pregame, PlayPressesAOnTheChoosingPortAndTheGameGoesOn) {
    ASSERT_EQ(hook(), 1);
    // A value other than 0 shows that the held call itself clears this word.
    ram.write_word(pregame::ram::option_running, 5);
    EXPECT_EQ(hook(), 1) << "held while the page is asked for";
    EXPECT_EQ(ram.read_word(pregame::ram::option_running), 0u);
    quarn::season_pregame_update();
    ASSERT_EQ(pregame::state.load(), pregame::Shown);
    uint16_t buttons = 0;
    quarn::pregame_input_filter(0, &buttons);
    EXPECT_EQ(ram.read_word(pregame::ram::idle_countdown), 0u) << "no console RAM from the shell in this test";

    // The page opens on Play.
    press(Menu::Accept);
    ASSERT_EQ(pregame::state.load(), pregame::PlayPressed);
    EXPECT_EQ(presses, (std::vector<Press>{{2, 0x8000, 200}}));

    // The buttons held as the page closed stay hidden until released; one
    // pressed afresh afterwards reaches the game.
    buttons = 0x9000;
    quarn::pregame_input_filter(2, &buttons);
    EXPECT_EQ(buttons, 0);
    buttons = 0x1000;
    quarn::pregame_input_filter(2, &buttons);
    EXPECT_EQ(buttons, 0);
    buttons = 0;
    quarn::pregame_input_filter(2, &buttons);
    buttons = 0x8000;
    quarn::pregame_input_filter(2, &buttons);
    EXPECT_EQ(buttons, 0x8000);

    // This call finds PlayPressed, answers 0 to let the game go on and returns the state to Idle.
    EXPECT_EQ(hook(), 0) << "the A press brings the game back and it goes on";
    EXPECT_EQ(pregame::state.load(), pregame::Idle);
    EXPECT_EQ(crew_test::season_picks, (std::vector<crew_test::SeasonPick>{{0, 0, -1}, {1, 1, -1}}));
}

TEST_F(Pregame, BackLeavesTheGameOnItsMenuAndKeepsTheChoices) {
    ASSERT_EQ(hook(), 1);
    quarn::season_pregame_update();
    {
        // The lock must end before the key press: the mutex is not recursive, and page code that
        // takes it on this thread would hang.
        std::lock_guard lock(pregame::game_mutex);
        pregame::game.uniform = {1, 0};
    }
    press(Menu::Back);
    EXPECT_EQ(pregame::state.load(), pregame::Idle);
    EXPECT_TRUE(presses.empty());
    // The same week and teams are asked for again, so the uniforms set above must survive both
    // Back and the new request.
    ASSERT_EQ(hook(), 1) << "choosing the week again asks again";
    std::lock_guard lock(pregame::game_mutex);
    EXPECT_EQ(pregame::game.uniform, (std::array<int32_t, 2>{1, 0}));
}

} // namespace
