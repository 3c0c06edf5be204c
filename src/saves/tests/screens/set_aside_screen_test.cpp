// The screen of the games set aside when their pick-up went unused, opened
// from the Saves tab: newest first, each picked up or deleted from its own
// page.
#include "screen_fixture.hpp"

#include <saves/requests.hpp>
#include <saves/set_aside_games.hpp>
#include <setup/firstrun_ui.hpp>

#include <chrono>
#include <ctime>
#include <fstream>

namespace screens_test {
namespace {

std::string upper(const std::string& label) { return dideveui::upper_text(label); }

class SetAsideScreen : public ScreenTest {
protected:
    // A game picked up waits for the next offer, which no test here makes.
    void TearDown() override {
        // Both flags live outside the fixture, so a Resume pressed in one test would otherwise
        // still hold in the next.
        quarn::savestate::pick_up_without_asking = false;
        quarn::savestate::ask_resume_again = false;
        ScreenTest::TearDown();
    }
    fs::path states() const { return app() / "savestates"; }
    // A game set aside under the name, saved on March `day` at 3:07 PM.
    void set_aside(const std::string& name, const std::string& line, int day) {
        fs::create_directories(states());
        std::ofstream(states() / (name + ".state")) << "a saved game";
        // The text beside the state is what the list shows for the game. An empty line makes it
        // fall back to "A game".
        std::ofstream(states() / (name + ".txt")) << line << "\n";
        // tm counts years from 1900 and months from 0, so 2 is March. With tm_isdst at -1, mktime
        // itself works out whether summer time applies, and the label reads 3:07 PM in the
        // machine's own time zone.
        std::tm local{};
        local.tm_year = 2025 - 1900;
        local.tm_mon = 2;
        local.tm_mday = day;
        local.tm_hour = 15;
        local.tm_min = 7;
        local.tm_isdst = -1;
        // Set after the state has been written and closed, because writing would stamp the file
        // with the present time. The list takes its dates and its order from here.
        fs::last_write_time(
            states() / (name + ".state"),
            std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&local))));
    }
};

TEST_F(SetAsideScreen, NoneSetAsideShowsNothing) {
    quarn::set_aside_games_open();
    tick();
    EXPECT_FALSE(up());
    EXPECT_EQ(statuses, std::vector<std::string>{"No games set aside"});
}

TEST_F(SetAsideScreen, AGameIsDeletedOrPickedUpFromItsPage) {
    // The game of day 4 is made first and that of day 5 second, so newest first differs from the
    // order of making. The "&" has to come through to the button as plain text.
    set_aside("quit.declined", "ABC 21 - 14 XYZ, Q3 4:07, 2nd & 7", 4);
    set_aside("quit.declined-2", "", 5);
    quarn::set_aside_games_open();
    tick();
    ASSERT_TRUE(up());
    press(upper("Cancel"));
    EXPECT_FALSE(up());
    // up() is false after Cancel and after Resume alike; went_on() tells them apart, false here
    // and true after Resume.
    EXPECT_FALSE(quarn::firstrun_ui::went_on()) << "Cancel goes back to what opened the screen";
    quarn::set_aside_games_open();
    tick();
    ASSERT_TRUE(up());
    EXPECT_EQ(title(), "Set-Aside Games");
    const std::string newest = "Mar 5, 3:07 PM \u00b7 A game";
    const std::string older = "Mar 4, 3:07 PM \u00b7 ABC 21 - 14 XYZ, Q3 4:07, 2nd & 7";
    EXPECT_EQ(buttons(), (std::vector<std::string>{upper(newest), upper(older), upper("Cancel")}));

    press(upper(newest));
    EXPECT_EQ(title(), "Pick up this game?");
    EXPECT_EQ(buttons(), (std::vector<std::string>{upper("Resume"), upper("Delete"), upper("Back")}));
    back();
    EXPECT_EQ(title(), "Set-Aside Games") << "Back returns to the list";
    press(upper(newest));
    press(upper("Delete"));
    EXPECT_EQ(statuses.back(), "Game deleted");
    EXPECT_FALSE(fs::exists(states() / "quit.declined-2.state"));
    // Deleting leads back to the list, read anew without the deleted game, and does not close the
    // screen.
    EXPECT_EQ(buttons(), (std::vector<std::string>{upper(older), upper("Cancel")}));

    // Taken after the earlier Cancel, so that closing the screen the first time does not count.
    const int shows = launcher_shows;
    press(upper(older));
    press(upper("Resume"));
    EXPECT_FALSE(up());
    EXPECT_TRUE(quarn::firstrun_ui::went_on()) << "Resume goes on to the game";
    EXPECT_EQ(launcher_shows, shows + 1);
    EXPECT_EQ(statuses.back(), "Your game picks up when the game starts");
    // Both files of the pair take the name "quit", so the line stays with its state, and nothing
    // is left in the set-aside list.
    EXPECT_TRUE(fs::exists(states() / "quit.state"));
    EXPECT_TRUE(fs::exists(states() / "quit.txt"));
    EXPECT_TRUE(quarn::set_aside_games().empty());
}

} // namespace
} // namespace screens_test
