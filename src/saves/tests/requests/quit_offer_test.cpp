// The quit prompt and the start-up offer around the files they leave: the
// prompt's choices, the quit save's time-out, and what the next start
// offers, sets aside or refuses.
#include "../support/sample_state.hpp"
#include "engine_fixture.hpp"

#include <saves/quit_resume.hpp>
#include <saves/requests.hpp>
#include <saves/rescue.hpp>
#include <saves/set_aside_games.hpp>
#include <saves/state_file.hpp>

#include "text_lines.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using saves_test::EngineTest;
using saves_test::status_log;
using namespace quarn::savestate;

struct Ui {
    std::optional<quarn::ChoicePrompt> prompt;
    std::optional<quarn::OfferToast> toast;
    bool toast_up = false;
    int quits = 0;
    uint64_t frames = 0;
    std::string scoreline;
};
// At namespace scope because the service lambdas capture nothing and write straight to it.
Ui ui;

class QuitOfferTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        ui = Ui{};
        // These flags outlive a test and EngineTest::SetUp leaves them alone, so they are put back
        // here.
        quit_saving = quit_now = quit_save_failed = false;
        reset_startup_offer();
        quarn::QuitResumeServices services;
        services.open_choice_prompt = [](quarn::ChoicePrompt prompt) { ui.prompt = std::move(prompt); };
        services.quit_app = [] { ++ui.quits; };
        services.game_started = [] { return true; };
        services.game_frames = [] { return ui.frames; };
        services.toast_offer = [](quarn::OfferToast toast) {
            ui.toast = std::move(toast);
            ui.toast_up = true;
        };
        services.toast_offer_up = [] { return ui.toast_up; };
        services.set_prompt_scoreline = [](const std::string& scoreline) { ui.scoreline = scoreline; };
        quarn::set_quit_resume_services(services);
        // EngineTest::SetUp removed the whole app folder, and an ofstream does not create missing
        // folders: without this the tests' own files would silently not be written.
        fs::create_directories(states());
    }
    void TearDown() override {
        quit_saving = false;
        request = 0;
        in_game = false;
        store_scoreline(rdram());
        reset_startup_offer();
        quarn::set_quit_resume_services({});
        EngineTest::TearDown();
    }
    // A start: the first tick, then enough frames for the offer.
    void start() {
        // Plays a new process within the same one: after the reset, the next
        // savestate_startup_prompt counts as the first of a start. That first call deals with
        // leftover files and guards; the offer itself comes once the game has shown some frames,
        // hence the 30 added before the second call.
        reset_startup_offer();
        quarn::savestate_startup_prompt();
        ui.frames += 30;
        quarn::savestate_startup_prompt();
    }
    // Puts a valid quit save and its text file in place, over any already there. The text is
    // written as given, so callers bring their own newline. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void quit_save(const std::string& text) {
        ASSERT_TRUE(quarn::write_file_to(saves_test::sample_snapshot(), states() / "quit.state"));
        std::ofstream(states() / "quit.txt") << text;
    }
};

TEST_F(QuitOfferTest, InTheMenusTheCheckpointDecides) {
    in_game = false;
    // False means that no prompt was opened and the quit is left to the caller.
    EXPECT_FALSE(quarn::savestate_quit_prompt());
    EXPECT_FALSE(ui.prompt.has_value());
}

// The prompt tells the match as the scoreboard shows it when the prompt
// opens: its clock, period and score of that tick, not the last play's
// start that Redo Play keeps.
TEST_F(QuitOfferTest, ThePromptsScorelineIsTheMatchAsItStandsWhenItOpens) {
    using namespace main_segment;
    ram().write_word(game_phase, 2);
    // Periods count from 0, so 2 is shown as Q3.
    ram().write_word(period_index, 2);
    // The seconds sit in the second-lowest byte: 0x37 is 55, shown as 0:55, and 0x18 further down
    // is 24, shown as 0:24.
    ram().write_word(situation::game_clock, 0x00003700); // 0:55
    tick();
    quarn::Snapshot play_start;
    play_start.valid = true;
    // This copy holds the clock at 0:55 and no points yet. A scoreline taken from the ring instead
    // of the live match would fail both checks at the end.
    play_start.ram.assign(rdram(), rdram() + quarn::snapshot_ram_size);
    {
        std::lock_guard lock(resumable::threads_mutex());
        redo_play().redo_ring.push_back(std::move(play_start));
    }
    ram().write_word(situation::game_clock, 0x00001800); // 0:24
    ram().write_word(period_points + 4, 3);
    // The new clock and points reach the prompt through this tick; without it the match would
    // still be known as it stood at 0:55.
    tick();
    ASSERT_TRUE(quarn::savestate_quit_prompt());
    EXPECT_NE(ui.scoreline.find(" 3 - 0 "), std::string::npos) << ui.scoreline;
    EXPECT_NE(ui.scoreline.find(", Q3 0:24"), std::string::npos) << ui.scoreline;
    std::lock_guard lock(resumable::threads_mutex());
    redo_play().redo_ring.clear();
}

TEST_F(QuitOfferTest, QuittingAgainWhileSavingOnlyRepeatsTheStatus) {
    in_game = true;
    ASSERT_TRUE(quarn::savestate_quit_prompt());
    ui.prompt->confirm_action();
    // Confirming posts the save as a request. No tick runs in this test, so the save stays pending
    // and the second quit meets it unfinished.
    EXPECT_EQ(request, 1u);
    // Emptied so that a second prompt, had one been opened, would show up in the check below. The
    // call still returns true, because the quit is already being handled.
    ui.prompt.reset();
    EXPECT_TRUE(quarn::savestate_quit_prompt());
    EXPECT_FALSE(ui.prompt.has_value());
    EXPECT_EQ(status_log().last(), "Saving your game: a moment...");
}

TEST_F(QuitOfferTest, ASaveThatNeverComesGivesTheFailurePromptAfter15s) {
    in_game = true;
    ASSERT_TRUE(quarn::savestate_quit_prompt());
    ui.prompt->confirm_action();
    // Moves the start of the wait back to 1 ms past the 15 s limit, which spares the test the real
    // wait. The limit is checked by savestate_startup_prompt, so no tick is needed, and none runs
    // that could finish the save.
    quit_saving_ms = steady_ms() - 15001;
    testing::internal::CaptureStderr();
    quarn::savestate_startup_prompt();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[savestate] quit: no save after 15 s"), std::string::npos);
    EXPECT_EQ(request, 0u) << "the request is taken back";
    ASSERT_TRUE(ui.prompt.has_value());
    EXPECT_EQ(ui.prompt->title, "Couldn't save this game");
    EXPECT_EQ(ui.prompt->confirm_label, "Quit Anyway");
    EXPECT_FALSE(ui.prompt->focus_confirm) << "the focus is on Keep Playing";
    EXPECT_FALSE(quit_saving);
    quarn::frames_away = 0.5;
    // In the failure prompt, confirming quits at once instead of trying another save.
    ui.prompt->confirm_action();
    EXPECT_EQ(ui.quits, 1);
}

// A quit save whose header is another build's is set aside as such; one
// cut inside its header, or something other than a file, as damaged. Each
// keeps a name of its own.
TEST_F(QuitOfferTest, AQuitSaveThatIsNotThisVersionsIsSetAsideWithoutAnOffer) {
    const std::string other_version =
        "The game saved on quitting is from another version of the app and can't be picked up";
    const std::string damaged = "The game saved on quitting is damaged and can't be picked up";
    const auto other_build = [](const fs::path& path) {
        // Opening for both reading and writing keeps the rest of the file; opening for output
        // alone would empty it. Only bytes 12 to 19 change, so the save is still whole and differs
        // just in the build its header names.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(12);
        const uint64_t other = 0x1234;
        file.write(reinterpret_cast<const char*>(&other), sizeof(other));
    };
    struct Case {
        std::string what;
        std::function<void(const fs::path&)> spoil;
        std::string aside;
        std::string status;
    };
    std::vector<Case> cases = {
        {"another build", other_build, "quit.old-version.state", other_version},
        {"a FIFO",
         [](const fs::path& path) {
             // mkfifo fails when the name is taken, so the real save goes first. Opening a FIFO to
             // read waits until someone writes to it, so a start that opened this one without
             // checking its kind would hang here.
             fs::remove(path);
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         },
         "quit.unreadable.state", damaged},
    };
    // Cuts of 0 to 19 bytes all end before byte 20, where the build value changed above ends. Even
    // a cut at 12 to 19, which leaves the front of the header intact, must count as damaged and
    // not as another version.
    for (uintmax_t cut = 0; cut < 20; ++cut)
        cases.push_back({"cut after " + std::to_string(cut) + " bytes",
                         [cut](const fs::path& path) { fs::resize_file(path, cut); }, "quit.unreadable.state",
                         damaged});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so its set-aside file gets the plain name without
        // a number.
        fs::remove_all(states());
        fs::create_directories(states());
        status_log().clear();
        quit_save("ABC 21 - 14 XYZ, Q3 4:07\n");
        c.spoil(states() / "quit.state");
        start();
        EXPECT_FALSE(ui.toast.has_value());
        EXPECT_TRUE(fs::exists(states() / c.aside));
        EXPECT_FALSE(fs::exists(states() / "quit.state"));
        EXPECT_FALSE(fs::exists(states() / "quit.txt"));
        // Comparing the whole list also shows that the start said nothing besides this one line.
        EXPECT_EQ(status_log().texts(), std::vector<std::string>{c.status});
    }

    // The last case above left its quit.unreadable.state behind, so this second damaged save has
    // to take -2. Its size of 5 bytes tells it from the earlier one, which was cut after 19.
    quit_save("ABC 21 - 14 XYZ, Q3 4:07\n");
    fs::resize_file(states() / "quit.state", 5);
    start();
    EXPECT_TRUE(fs::exists(states() / "quit.unreadable.state"));
    EXPECT_EQ(fs::file_size(states() / "quit.unreadable-2.state"), 5u);
}

// Each kind of set-aside game keeps its newest five, numbered in the order
// they were set aside, however many starts set one aside; the log names
// the file each start wrote.
TEST_F(QuitOfferTest, SetAsideGamesOfEachKindStayBounded) {
    const auto other_build = [](const fs::path& path) {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(12);
        const uint64_t other = 0x1234;
        file.write(reinterpret_cast<const char*>(&other), sizeof(other));
    };
    // state and log are the parts of the file name before and after the number. Round 3 gives
    // quit.old-version-3.state for the first kind, but quit.state.failed-3 for the last, where log
    // is empty.
    struct Case {
        std::string kind;
        std::function<void()> set_one_aside;
        std::string state;
        std::string log;
    };
    const Case cases[] = {
        {"another version",
         [&] {
             quit_save("ABC 21 - 14 XYZ\n");
             other_build(states() / "quit.state");
             start();
         },
         "quit.old-version", ".state"},
        {"damaged",
         [&] {
             quit_save("ABC 21 - 14 XYZ\n");
             fs::resize_file(states() / "quit.state", 5);
             start();
         },
         "quit.unreadable", ".state"},
        {"stopped with the offer up",
         [&] {
             quit_save("ABC 21 - 14 XYZ\n");
             start();
             // The start before this armed the guard and nothing took it off. A reset followed by
             // one prompt call is then a new start that finds the guard, and so takes the game as
             // one that stopped with the offer up.
             reset_startup_offer();
             quarn::savestate_startup_prompt();
         },
         "quit.state.failed", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Eight rounds go three past the limit of five. The numbers keep climbing after old files
        // are deleted: round 7 must be -7 although only five files are there, so a number freed by
        // a deletion is not used again.
        for (int round = 1; round <= 8; ++round) {
            testing::internal::CaptureStderr();
            c.set_one_aside();
            const std::string log = testing::internal::GetCapturedStderr();
            const std::string name = c.state + (round > 1 ? "-" + std::to_string(round) : "") + c.log;
            EXPECT_NE(log.find("quit.state set aside as " + name), std::string::npos) << log;
        }
        std::vector<std::string> kept;
        // The folder is not emptied between kinds, so the prefix picks out this kind's files. It
        // would match a text file such as quit.old-version.txt too, so the comparison below also
        // shows that none is left under these names.
        for (const auto& entry : fs::directory_iterator(states()))
            if (entry.path().filename().string().starts_with(c.state))
                kept.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so both lists are sorted before they are
        // compared.
        std::sort(kept.begin(), kept.end());
        std::vector<std::string> newest;
        // Rounds 1 to 3 have made way, which leaves -4 to -8.
        for (int round = 4; round <= 8; ++round)
            newest.push_back(c.state + "-" + std::to_string(round) + c.log);
        std::sort(newest.begin(), newest.end());
        EXPECT_EQ(kept, newest);
    }
}

// A quit soon after the offer came up (before the game had run for the
// offer's guard to go) is the player's own quit, not a start the offer
// stopped: the next start makes the same offer again.
TEST_F(QuitOfferTest, AQuitWithTheOfferUpKeepsTheOfferForTheNextStart) {
    quit_save("ABC 21 - 14 XYZ, Q3 4:07\n");
    start();
    ASSERT_TRUE(ui.toast.has_value());
    ASSERT_TRUE(fs::exists(states() / "quit.resuming"));
    testing::internal::CaptureStderr();
    // With the toast up and not accepted, this takes the guard off and leaves the quit save where
    // it is. Had the guard stayed, the next start would set the game aside instead of offering it.
    quarn::savestate_offer_at_quit();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "[savestate] resume guard off: the app quit with the offer up: the next start makes it again"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(states() / "quit.resuming"));
    // A new process would start with no toast and its frame count at 0.
    ui = Ui{};
    start();
    ASSERT_TRUE(ui.toast.has_value()) << "offered again";
    EXPECT_EQ(ui.toast->title, "ABC 21 - 14 XYZ");
    EXPECT_FALSE(fs::exists(states() / "quit.state.failed"));
    // Once the offer was taken, a quit leaves the guard to the resume.
    ui.toast->accept();
    quarn::savestate_offer_at_quit();
    EXPECT_TRUE(fs::exists(states() / "quit.resuming"));
}

TEST_F(QuitOfferTest, TheOfferNamesTheGameAndAnUnusedOneIsSetAside) {
    struct Case {
        const char* line1;
        const char* title;
        const char* detail;
        const char* aside;
    };
    std::vector<std::string> set_aside;
    // The line is split at its first comma only: "ABC 21 - 14 XYZ, Q3 4:07, 2nd & 7" gives the
    // title "ABC 21 - 14 XYZ" and keeps "Q3 4:07, 2nd & 7" together as the detail. Without a comma
    // the detail is empty, and an empty line gets the general title.
    for (const Case& c :
         {Case{"ABC 21 - 14 XYZ, Q3 4:07, 2nd & 7", "ABC 21 - 14 XYZ", "Q3 4:07, 2nd & 7", "quit.declined"},
          Case{"ABC 21 - 14 XYZ", "ABC 21 - 14 XYZ", "", "quit.declined-2"},
          Case{"", "Your last game", "", "quit.declined-3"}}) {
        quit_save(std::string(c.line1) + "\n");
        start();
        ASSERT_TRUE(ui.toast.has_value()) << c.line1;
        EXPECT_EQ(ui.toast->title, c.title);
        EXPECT_EQ(ui.toast->detail, c.detail);
        EXPECT_EQ(ui.toast->button_glyph, "CLEFT");
        EXPECT_EQ(ui.toast->timeout_s, 12);
        // The toast goes away without accept having been called. The next prompt call notices that
        // it is down, sets the game aside and takes the guard off.
        ui.toast_up = false;
        ui.toast.reset();
        quarn::savestate_startup_prompt();
        // The list grows with each case, so every pass also checks that the games set aside before
        // it kept their names.
        set_aside.push_back(c.aside);
        for (const std::string& name : set_aside) {
            EXPECT_TRUE(fs::exists(states() / (name + ".state"))) << name;
            EXPECT_TRUE(fs::exists(states() / (name + ".txt"))) << name;
        }
        EXPECT_FALSE(fs::exists(states() / "quit.state"));
        EXPECT_FALSE(fs::exists(states() / "quit.resuming")) << "the guard is off";
    }
}

// Games set aside over many starts: the newest five stay, listed newest
// first with their game's line; a sixth takes the oldest's place.
TEST_F(QuitOfferTest, TheNewestFiveSetAsideGamesAreKeptAndListed) {
    const auto an_hour = std::chrono::hours(1);
    // Game n is dated n hours after a point ten hours back, so games 1 to 5 are nine to five hours
    // old and game 6, saved now, is the newest. Setting the times by hand matters because files
    // written in quick succession could otherwise share one.
    const fs::file_time_type first = fs::file_time_type::clock::now() - 10 * an_hour;
    for (int game = 1; game <= 5; ++game) {
        const std::string name = game == 1 ? "quit.declined" : "quit.declined-" + std::to_string(game);
        ASSERT_TRUE(quarn::write_file_to(saves_test::sample_snapshot(), states() / (name + ".state")));
        std::ofstream(states() / (name + ".txt")) << "Game " << game << "\n";
        fs::last_write_time(states() / (name + ".state"), first + game * an_hour);
    }
    // Has the prefix but no number after it, and is newer than games 1 to 5. If it were counted it
    // would appear in the list and push out one more game.
    std::ofstream(states() / "quit.declined-x.state") << "no name of the offer's";
    quit_save("Game 6\n");
    start();
    ASSERT_TRUE(ui.toast.has_value());
    // Letting the offer go is what makes game 6 the sixth set-aside game and drops the oldest, its
    // text file included.
    ui.toast_up = false;
    quarn::savestate_startup_prompt();
    const std::vector<quarn::SetAsideGame> games = quarn::set_aside_games();
    std::vector<std::string> lines;
    for (const quarn::SetAsideGame& game : games)
        lines.push_back(game.description);
    EXPECT_EQ(lines, (std::vector<std::string>{"Game 6", "Game 5", "Game 4", "Game 3", "Game 2"}));
    EXPECT_EQ(games.front().state, states() / "quit.declined-6.state");
    EXPECT_FALSE(fs::exists(states() / "quit.declined.state")) << "the oldest went";
    EXPECT_FALSE(fs::exists(states() / "quit.declined.txt"));
    EXPECT_TRUE(fs::exists(states() / "quit.declined-x.state")) << "not one of them";
}

// A set-aside game chosen again is the quit save, loaded at the next step
// without an offer; one deleted is gone; none replaces a quit save that
// waits for its own offer.
TEST_F(QuitOfferTest, ASetAsideGameIsPickedUpOrDeleted) {
    // Each text file holds its own name, which then comes back as the game's description. The two
    // are written back to back without set times, so the checks below go by the entries returned
    // and not by which name comes first.
    for (const char* name : {"quit.declined", "quit.declined-2"}) {
        ASSERT_TRUE(quarn::write_file_to(saves_test::sample_snapshot(), states() / (std::string(name) + ".state")));
        std::ofstream(states() / (std::string(name) + ".txt")) << name << "\n";
    }
    // Gets this start's own look for a quit save over with, so that what the later prompt call
    // does comes from the game chosen.
    start();
    ASSERT_FALSE(ui.toast.has_value()) << "no quit save at this start";
    std::vector<quarn::SetAsideGame> games = quarn::set_aside_games();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_TRUE(quarn::delete_set_aside_game(games[1]));
    EXPECT_FALSE(fs::exists(games[1].state));
    EXPECT_FALSE(fs::exists(games[1].text));

    quit_save("waiting\n");
    std::string refusal;
    // A refusal leaves both games as they are: games[0] is used again below, once the waiting save
    // is out of the way.
    EXPECT_FALSE(quarn::resume_set_aside_game(games[0], refusal));
    EXPECT_EQ(refusal, "Your last game is waiting to be picked up: take it or let it go first");
    fs::remove(states() / "quit.state");
    fs::remove(states() / "quit.txt");

    ASSERT_TRUE(quarn::resume_set_aside_game(games[0], refusal)) << refusal;
    EXPECT_FALSE(fs::exists(games[0].state));
    // The chosen game now has the quit save's names, its text included, so from here it is loaded
    // like any other quit save.
    EXPECT_EQ(quarn::text_lines(states() / "quit.txt", 1)[0], games[0].description);
    quarn::savestate_startup_prompt();
    EXPECT_FALSE(ui.toast.has_value()) << "picked up without asking";
    EXPECT_EQ(request, quarn::savestate::request_word(0, quarn::savestate::kind_load));
    EXPECT_TRUE(offer_taken);
    EXPECT_EQ(status_log().last(), "Resuming your game: a few seconds...");
    EXPECT_TRUE(quarn::set_aside_games().empty());
}

TEST_F(QuitOfferTest, AStartThatStoppedWithTheOfferUpSetsTheGameAside) {
    // These 23 characters make the file 23 bytes long, which is how the check below knows that it
    // was not overwritten.
    std::ofstream(states() / "quit.state.failed") << "a game set aside before";
    quit_save("ABC 21 - 14 XYZ, Q3 4:07\n");
    start();
    ASSERT_TRUE(fs::exists(states() / "quit.resuming")) << "the offer's guard is armed";
    status_log().clear();
    testing::internal::CaptureStderr();
    // Reset and a single prompt call, without start(), so that no frames pass: the game must be
    // set aside already, while the notice about it is still held back.
    reset_startup_offer();
    quarn::savestate_startup_prompt();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("was being offered (offer "), std::string::npos) << log;
    EXPECT_EQ(fs::file_size(states() / "quit.state.failed"), 23u) << "the earlier one stays";
    EXPECT_TRUE(fs::exists(states() / "quit.state.failed-2"));
    // The text file takes the state file's number, although no quit.txt.failed exists and the
    // plain name was free. The shared number keeps a pair together.
    EXPECT_TRUE(fs::exists(states() / "quit.txt.failed-2"));
    EXPECT_FALSE(fs::exists(states() / "quit.resuming"));
    EXPECT_TRUE(status_log().texts().empty()) << "the notice waits for the game to run";
    ui.frames += 30;
    quarn::savestate_startup_prompt();
    EXPECT_EQ(status_log().texts(),
              std::vector<std::string>{"Your saved game couldn't be picked up last time, so it was set aside"});
}

TEST_F(QuitOfferTest, AFrozenGamesRescueIsOfferedAtTheNextStart) {
    quarn::Snapshot play = saves_test::sample_snapshot();
    ASSERT_TRUE(quarn::write_file_to(play, states() / "rescue.state"));
    // The first line is the scoreline, as in quit.txt; the second carries the time of the rescue
    // in seconds, here the present.
    std::ofstream(states() / "rescue.txt") << "ABC 3 - 0 XYZ, Q1 9:00\nrescue " << std::time(nullptr) << "\n";
    start();
    ASSERT_TRUE(ui.toast.has_value());
    EXPECT_EQ(ui.toast->title, "ABC 3 - 0 XYZ");
    EXPECT_EQ(ui.toast->note, "The game stopped responding last time: it picks up from the start of that play.");
    // The rescue has become the quit save by the time it is offered, so accepting it loads the
    // quit slot like an ordinary offer.
    EXPECT_FALSE(fs::exists(states() / "rescue.state"));
    ui.toast->accept();
    EXPECT_EQ(request, 2u) << "the quit slot is loaded";
}

TEST_F(QuitOfferTest, ARescueSetsAnOlderQuitSaveAsideUnderItsOwnName) {
    std::ofstream(states() / "quit.state.older") << "a game set aside before";
    quit_save("ABC 21 - 14 XYZ, Q3 4:07\n");
    // Makes the quit save an hour older than the rescue written next. With both present, the newer
    // rescue is the one offered and the quit save gives up its name.
    fs::last_write_time(states() / "quit.state", fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(quarn::write_file_to(saves_test::sample_snapshot(), states() / "rescue.state"));
    std::ofstream(states() / "rescue.txt") << "ABC 3 - 0 XYZ, Q1 9:00\nrescue " << std::time(nullptr) << "\n";
    start();
    ASSERT_TRUE(ui.toast.has_value());
    EXPECT_EQ(ui.toast->title, "ABC 3 - 0 XYZ");
    // Still the 23 bytes written at the top, so the earlier game was not replaced and the new pair
    // moved on to -2.
    EXPECT_EQ(fs::file_size(states() / "quit.state.older"), 23u);
    EXPECT_TRUE(fs::exists(states() / "quit.state.older-2"));
    EXPECT_TRUE(fs::exists(states() / "quit.txt.older-2"));
}

// What a stopped save left is removed at the start, and companions that
// are not files are read as empty without waiting for a writer.
TEST_F(QuitOfferTest, AStartClearsTemporariesAndReadsOnlyFiles) {
    // The name a save is left under when it stops partway; the start must remove it and still
    // offer the whole save next to it.
    std::ofstream(states() / "quit.state.tmp") << "half a save";
    quit_save("ABC 21 - 14 XYZ, Q3 4:07\n");
    fs::remove(states() / "quit.txt");
    // A plain read of this FIFO would wait for a writer that never comes and hang the test. It
    // counts as empty instead, so the offer falls back to the title used when there is no
    // scoreline.
    ASSERT_EQ(::mkfifo((states() / "quit.txt").c_str(), 0600), 0);
    start();
    EXPECT_FALSE(fs::exists(states() / "quit.state.tmp"));
    ASSERT_TRUE(ui.toast.has_value());
    EXPECT_EQ(ui.toast->title, "Your last game");

    // The guard's marker is armed; a FIFO in its place still counts as a
    // start that stopped with the offer up.
    fs::remove(states() / "quit.resuming");
    // The marker counts by being there, whatever it holds, and it is removed once the game has
    // been set aside.
    ASSERT_EQ(::mkfifo((states() / "quit.resuming").c_str(), 0600), 0);
    reset_startup_offer();
    quarn::savestate_startup_prompt();
    EXPECT_TRUE(fs::exists(states() / "quit.state.failed"));
    EXPECT_FALSE(fs::exists(states() / "quit.resuming"));
}

} // namespace
