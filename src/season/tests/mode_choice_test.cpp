/*
 * Checks by table how a run picks its game and its Season Mode, and when a saved state is refused
 * for having been made under the other choice. The two choices take a forced switch, which may be
 * null, and a stored setting, and return the outcome with its log text. The refusals compare a
 * saved block with the running choice and return an empty string when there is nothing to object
 * to.
 */
#include "mode_choice.hpp"

#include <gtest/gtest.h>

namespace {

using quarn::Choice;

// Here `on` means Original 1999. A non-empty switch outranks both the setting and the content: "0"
// gives Velmor even with 1 stored and no content. Without a switch, a stored 0 still needs the
// content, or the run falls back to Original 1999 and the log says why.
TEST(GameChoice, TheSwitchThenTheSettingThenTheSeasonContentDecide) {
    struct Case {
        const char* name;
        const char* forced;
        uint32_t stored;
        bool content;
        bool original;
        const char* log;
    };
    const Case cases[] = {
        {"Velmor with its content", nullptr, 0, true, false, "[mode] game: Velmor\n"},
        {"Original chosen", nullptr, 1, true, true, "[mode] game: Original 1999\n"},
        {"no season content", nullptr, 0, false, true,
         "[mode] game: Original 1999 (no 2026 Season: Velmor comes with it)\n"},
        {"an empty switch leaves the setting", "", 1, true, true, "[mode] game: Original 1999\n"},
        {"switch 1 over the setting", "1", 0, true, true, "[mode] game: Original 1999\n"},
        {"switch 0 without content", "0", 1, false, false, "[mode] game: Velmor\n"},
        {"any other switch value is Velmor", "yes", 1, true, false, "[mode] game: Velmor\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Choice choice = quarn::choose_game(c.forced, c.stored, c.content);
        EXPECT_EQ(choice.on, c.original);
        EXPECT_EQ(choice.log, c.log);
    }
}

// The switch replaces only the stored wish, and the conditions are still checked after it: "1"
// without a season ends in Standard. This differs from the game choice, where a switch wins even
// without content.
TEST(SeasonModeChoice, AdvancedNeedsTodaysTeamsWithoutALeagueAndASeason) {
    struct Case {
        const char* name;
        const char* forced;
        uint32_t stored;
        bool original;
        bool league;
        bool season;
        bool advanced;
        const char* log;
    };
    // The Original 1999 row also has a league and no season, yet logs neither reason, so that
    // condition must be tested before the other two. When a league or a lacking season turns
    // Advanced down, the reason comes first and the mode line second.
    const Case cases[] = {
        {"Advanced", nullptr, 1, false, false, true, true, "[mode] Advanced\n"},
        {"Standard", nullptr, 0, false, false, true, false, "[mode] Modern\n"},
        {"Original 1999 turns it off silently", nullptr, 1, true, true, false, false, "[mode] Modern\n"},
        {"a league pak", nullptr, 1, false, true, true, false,
         "[mode] Advanced is off for a league pak\n[mode] Modern\n"},
        {"a pack without a season", nullptr, 1, false, false, false, false,
         "[mode] Advanced needs a season: Standard for this run (no 2026 Season)\n[mode] Modern\n"},
        {"switch 1 over Standard", "1", 0, false, false, true, true, "[mode] Advanced\n"},
        {"switch 0 over Advanced", "0", 1, false, false, true, false, "[mode] Modern\n"},
        {"switch 1 still needs a season", "1", 0, false, false, false, false,
         "[mode] Advanced needs a season: Standard for this run (no 2026 Season)\n[mode] Modern\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Choice choice = quarn::choose_advanced(c.forced, c.stored, c.original, c.league, c.season);
        EXPECT_EQ(choice.on, c.advanced);
        EXPECT_EQ(choice.log, c.log);
    }
}

// The message names the choice the state was made with, not the running one: {0} while running on
// speaks of Velmor and of Standard.
TEST(ModeStateBlocks, AStateOfTheOtherChoiceIsRefusedByName) {
    struct Case {
        const char* name;
        std::vector<uint8_t> block;
        bool running;
        std::string game;
        std::string season_mode;
    };
    // The length counts before the content: {1, 0} starts with a byte that disagrees with the
    // running choice, yet gives no message. The empty block has no first byte to read at all.
    const Case cases[] = {
        {"same choice (off)", {0}, false, "", ""},
        {"same choice (on, any non-zero byte)", {7}, true, "", ""},
        {"made off, running on",
         {0},
         true,
         "This state was saved in Velmor. Change Settings \u2192 Teams \u2192 Game and restart the app to load it.",
         "This state was saved with Season Mode set to Standard. Change it in Settings \u2192 Teams and restart the "
         "app to load it."},
        {"made on, running off",
         {1},
         false,
         "This state was saved in Original 1999. Change Settings \u2192 Teams \u2192 Game and restart the app to load "
         "it.",
         "This state was saved with Season Mode set to Advanced. Change it in Settings \u2192 Teams and restart the "
         "app to load it."},
        {"a block of another length", {1, 0}, false, "", ""},
        {"an empty block", {}, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both functions get the same block and flag, but on means Original 1999 to the first and
        // Advanced to the second.
        EXPECT_EQ(quarn::game_refusal(c.block, c.running), c.game);
        EXPECT_EQ(quarn::season_mode_refusal(c.block, c.running), c.season_mode);
    }
}

} // namespace
