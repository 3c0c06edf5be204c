// Content packs on the program's start path: a pack that breaks a rule is
// told once with its exact message and the game plays on with its own
// teams; a good pack's edits are in the team tables the game reads after
// its front-end overlay arrives.
#include "game_session.hpp"

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Send = quarn_test::GameSession::Send;
using quarn_test::GameSession;

namespace {

// Eight bytes of text as the two big-endian words PEEK prints.
std::vector<uint32_t> words_of(const std::string& text) {
    std::vector<uint32_t> words(2, 0);
    for (std::size_t i = 0; i < text.size() && i < 8; ++i)
        words[i / 4] |= static_cast<uint32_t>(static_cast<uint8_t>(text[i])) << (24 - 8 * (i % 4));
    return words;
}

class ContentPackStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.store_rom());
        fs::create_directories(game.app_folder() / "packs");
    }
    void TearDown() override { fs::remove_all(folder); }

    void choose(const std::string& id) { std::ofstream(game.app_folder() / "packs" / "active.txt") << id << "\n"; }

    // Runs the game to its front end and reads the Cowboys' nickname there
    // until it is the expected one or the wait runs out: the front end is
    // announced as its transfer starts, and its team tables are written when
    // the transfer ends. The notices are taken quietly, as the UI's notice
    // step does.
    std::vector<uint32_t> nickname_in_game(const std::vector<uint32_t>& expected,
                                           std::vector<std::pair<std::string, std::string>> env = {}) const {
        env.emplace_back("QUARN_QUIET_NOTICES", "1");
        const auto run = game.run_game(
            [&](const Send& send) {
                velmor_test::wait_until([&] {
                    game.peek_at(send, GameSession::cowboys_nickname, 2);
                    return game.peeked(GameSession::cowboys_nickname, 2) == expected;
                });
            },
            env);
        EXPECT_TRUE(run.exited_with(0)) << run.terminal;
        return game.peeked(GameSession::cowboys_nickname, 2);
    }

    const fs::path folder = fs::temp_directory_path() / ("velmor-content-pack-" + std::to_string(::getpid()));
    const quarn_test::GameSession game{folder};
};

TEST_F(ContentPackStart, ABrokenPackIsToldOnceAndTheGamePlaysOn) {
    struct Case {
        std::string name;
        std::function<std::vector<std::pair<std::string, std::string>>()> choose;
        std::string notice;
    };
    const std::string broken = std::string(CONTENT_TEST_PACKS) + "/broken/slot_range.json";
    const Case cases[] = {
        {"a broken rule",
         [&] {
             return std::vector<std::pair<std::string, std::string>>{{"QUARN_PACK", broken}};
         },
         "Content pack \"slot_range.json\" wasn't loaded: team DAL player: \"slot\" must be 0-15 (got 16). Playing "
         "without it."},
        {"a name that leads out of the packs folder",
         [&] {
             choose("../../x");
             return std::vector<std::pair<std::string, std::string>>{};
         },
         "Content pack \"../../x\" wasn't loaded: a pack's name has 1-64 letters, digits, '-', '.' or '_'. Playing "
         "without it."},
        {"lists nested ten thousand deep",
         [&] {
             choose("deep");
             fs::create_directories(game.app_folder() / "packs" / "deep");
             std::ofstream(game.app_folder() / "packs" / "deep" / "pack.json")
                 << std::string(10000, '[') << std::string(10000, ']');
             return std::vector<std::pair<std::string, std::string>>{};
         },
         "Content pack \"deep\" wasn't loaded: not valid JSON: lists and objects nest deeper than 32 levels. Playing "
         "without it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nickname_in_game(words_of("Cowboys"), c.choose()), words_of("Cowboys")) << "the game's own teams";
        EXPECT_EQ(quarn_test::count_of(game.log(), "[notice] " + c.notice + "\n"), 1u) << game.log();
        EXPECT_EQ(quarn_test::count_of(game.log(), "[notice] "), 1u);
    }
}

TEST_F(ContentPackStart, AGoodPacksEditsReachTheGame) {
    choose("edits");
    fs::create_directories(game.app_folder() / "packs" / "edits");
    std::ofstream(game.app_folder() / "packs" / "edits" / "pack.json")
        << R"({"format": "quarn-pack/2", "requires_rom": "quarn2000-teamplus", "id": "edits", "title": "Edits",)"
           R"( "teams": [{"franchise": "DAL", "nickname": "Stars", "players": [{"slot": 3, "last": "Okafor"}]}]})";
    EXPECT_EQ(nickname_in_game(words_of("Stars")), words_of("Stars"));
    const std::string log = game.log();
    EXPECT_NE(log.find("[pack] 'Edits' (edits): 1 team edits\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[pack] applied 'Edits' (1 team edits)\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("[notice] "), std::string::npos) << log;
}

} // namespace
