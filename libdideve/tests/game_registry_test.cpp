/*
 * Checks that registering an id twice reports success but keeps the first entry, that an unknown
 * id gives a null pointer, and that a missing display name ends the process.
 */
#include <dideve/game_registry.hpp>

#include <gtest/gtest.h>

TEST(GameRegistry, TheFirstEntryOfAnIdStays) {
    dideve::GameEntry first;
    first.display_name = "First";
    first.game_id = "registry.twice";
    dideve::GameEntry second = first;
    second.display_name = "Second";
    EXPECT_TRUE(dideve::register_game(first));
    EXPECT_TRUE(dideve::register_game(second));
    EXPECT_EQ(dideve::find_game("registry.twice")->display_name, "First");
    EXPECT_EQ(dideve::find_game("registry.unknown"), nullptr);
    EXPECT_EQ(first.stored_filename(), "registry.twice.z64");
}

TEST(GameRegistryDeathTest, AGameNeedsADisplayName) {
    // This style runs the test binary afresh for the child instead of continuing from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    dideve::GameEntry nameless;
    nameless.game_id = "registry.nameless";
    EXPECT_EXIT(dideve::register_game(nameless), testing::ExitedWithCode(1), "Game display name was not set.");
}
