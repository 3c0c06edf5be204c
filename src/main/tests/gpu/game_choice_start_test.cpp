// The run's two choices on the real program's start path: the stored
// settings and the development switches decide once, when the game starts,
// and the log says what this run plays.
#include "game_session.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Env = std::vector<std::pair<std::string, std::string>>;

namespace {

class GameChoiceStart : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.store_rom()); }
    void TearDown() override { fs::remove_all(folder); }

    const fs::path folder = fs::temp_directory_path() / ("velmor-game-choice-" + std::to_string(::getpid()));
    const quarn_test::GameSession game{folder};
};

// The test program ships without the 2026 Season, so the settings alone
// give the 1999 game and its own Season; a switch of "0" plays today's
// teams, and Advanced then still lacks a season. Only today's teams add the
// all-star art of the app folder to the game's files.
TEST_F(GameChoiceStart, EachCombinationIsLatchedOnceAndLogged) {
    struct Case {
        const char* name;
        const char* settings;
        Env env;
        std::string game_line;
        std::string mode_lines;
        bool all_star_art;
    };
    const Case cases[] = {
        {"Velmor and Advanced stored, no season content",
         R"({"game": "new", "season_mode": "Advanced"})",
         {},
         "[mode] game: Original 1999 (no 2026 Season: Velmor comes with it)\n",
         "[mode] Modern\n",
         false},
        {"Original and Standard stored",
         R"({"game": "original", "season_mode": "Modern"})",
         {},
         "[mode] game: Original 1999 (no 2026 Season: Velmor comes with it)\n",
         "[mode] Modern\n",
         false},
        {"switches over the settings",
         R"({"game": "original", "season_mode": "Modern"})",
         {{"QUARN_ORIGINAL", "0"}, {"QUARN_ADVANCED", "1"}},
         "[mode] game: Velmor\n",
         "[mode] Advanced needs a season: Standard for this run (no 2026 Season)\n[mode] Modern\n",
         true},
    };
    std::vector<uint8_t> art(48, 0x5A);
    art[0] = 'w';
    art[1] = 'n';
    fs::create_directories(game.app_folder() / "probowl");
    quarn_test::write_bytes(game.app_folder() / "probowl" / "pb_lg_l.wms", art);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(game.app_folder() / "season.json") << c.settings;
        const quarn_test::ProgramRun run = game.run_game([](const quarn_test::GameSession::Send&) {}, c.env);
        EXPECT_TRUE(run.exited_with(0)) << run.terminal;
        const std::string log = game.log();
        EXPECT_EQ(quarn_test::count_of(log, "[mode] game: "), 1u) << log;
        const size_t game_at = log.find(c.game_line);
        const size_t mode_at = log.find(c.mode_lines);
        EXPECT_NE(game_at, std::string::npos) << log;
        EXPECT_NE(mode_at, std::string::npos) << log;
        EXPECT_LT(game_at, mode_at) << "the game is chosen before the Season";
        EXPECT_EQ(quarn_test::count_of(log, "[mode] Modern\n") + quarn_test::count_of(log, "[mode] Advanced\n"), 1u)
            << log;
        EXPECT_EQ(quarn_test::count_of(log, "[probowl] 1 art files\n"), c.all_star_art ? 1u : 0u) << log;
    }
}

// A state saved while today's teams play is refused when the 1999 game
// runs, with the message that names the game it was saved in; the game's
// own RAM is left as it was.
TEST_F(GameChoiceStart, AStateOfTheOtherGameIsRefusedByTheSaveStateEngine) {
    using Send = quarn_test::GameSession::Send;
    const quarn_test::ProgramRun saved = game.run_game(
        [](const Send& send) { EXPECT_TRUE(send("SAVESTATE", ": state saved")); }, {{"QUARN_ORIGINAL", "0"}});
    EXPECT_TRUE(saved.exited_with(0)) << saved.terminal;
    ASSERT_TRUE(game.log_has("[mode] game: Velmor\n")) << game.log();

    const std::string refusal = "This state was saved in Velmor. Change Settings \u2192 Teams \u2192 Game and restart "
                                "the app to load it.";
    const quarn_test::ProgramRun refused =
        game.run_game([&](const Send& send) { EXPECT_TRUE(send("LOADSTATE", refusal)); });
    EXPECT_TRUE(refused.exited_with(0)) << refused.terminal;
    EXPECT_TRUE(game.log_has("[mode] game: Original 1999")) << game.log();
    EXPECT_FALSE(game.log_has("state loaded")) << game.log();
}

} // namespace
