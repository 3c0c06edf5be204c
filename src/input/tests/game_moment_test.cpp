// What a port's action buttons mean: the moment from the game's state, and
// the label table as the phone page receives it.
#include "support/neighbours.hpp"

#include <input/game_moment.hpp>

#include <gtest/gtest.h>

using quarn::GameMoment;

namespace {

// One row of the table: the game state to set up, the port to ask about and the moment expected.
// side_of_port_1 is written to port 1 even in rows that ask about another port; name is printed
// when a row fails.
struct MomentCase {
    const char* name;
    int32_t play_mode;
    int32_t offense_side;
    int32_t side_of_port_1;
    int port;
    GameMoment expected;
};

} // namespace

// Play modes 0 and 1 decide the moment alone, whatever the port or its side. Only mode 2 compares
// the port's side with offense_side, and there a side of -1 or a port outside 0-3 gives the
// neutral play moment.
TEST(GameMoment, FollowsTheGamesStatePerPort) {
    input_test::Neighbours game;
    const MomentCase cases[] = {
        {"outside a game, a port with a side", 0, 0, 0, 1, GameMoment::menu},
        {"outside a game, a port without one", 0, 0, -1, 2, GameMoment::menu},
        {"play select, with a side", 1, 0, 0, 1, GameMoment::select},
        {"play select, without a side", 1, 0, -1, 1, GameMoment::select},
        {"play select, a port number outside 0-3", 1, 0, 0, 7, GameMoment::select},
        {"on the field without a side", 2, 0, -1, 1, GameMoment::play},
        {"on the field, port -1", 2, 0, 0, -1, GameMoment::play},
        {"on the field, port 7", 2, 0, 0, 7, GameMoment::play},
        {"the port's side has the ball", 2, 1, 1, 1, GameMoment::offense},
        {"the other side has it", 2, 0, 1, 1, GameMoment::defense},
    };
    // All rows share one game object, so each row writes all three values and inherits nothing
    // from the row before.
    for (const MomentCase& c : cases) {
        game.play_mode = c.play_mode;
        game.offense_side = c.offense_side;
        game.port_side[1] = c.side_of_port_1;
        EXPECT_EQ(quarn::moment_for(c.port), c.expected) << c.name;
    }
}

// Ports 0 and 1 keep their sides and only offense_side changes between the two halves, so the
// moment has to follow the current state and not an earlier answer.
TEST(GameMoment, BallChangingHandsSwapsOffenseAndDefense) {
    input_test::Neighbours game;
    game.play_mode = 2;
    game.port_side[0] = 0;
    game.port_side[1] = 1;
    game.offense_side = 0;
    EXPECT_EQ(quarn::moment_for(0), GameMoment::offense);
    EXPECT_EQ(quarn::moment_for(1), GameMoment::defense);
    game.offense_side = 1;
    EXPECT_EQ(quarn::moment_for(0), GameMoment::defense);
    EXPECT_EQ(quarn::moment_for(1), GameMoment::offense);
}

TEST(GameMoment, LabelsPerMoment) {
    const quarn::MomentText& select = quarn::moment_text(GameMoment::select);
    EXPECT_STREQ(select.key, "select");
    EXPECT_STREQ(select.title, "Play select");
    EXPECT_STREQ(select.turbo.label, "PAGE");
    EXPECT_STREQ(select.turbo.small, "next");
    const quarn::MomentText& defense = quarn::moment_text(GameMoment::defense);
    EXPECT_STREQ(defense.pass.label, "SWITCH");
    EXPECT_STREQ(defense.jump.small, "dive");
    // The title is an empty string and not null: EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(quarn::moment_text(GameMoment::play).title, "");
}

// The text is compared character for character, so spacing, commas and the order of the moments
// all count. Each action is a pair of label and small text, and an empty small text is still
// written, which keeps every pair at two entries.
TEST(GameMoment, TheTableAsAJavaScriptObject) {
    // Neighbouring literals join into one string. A row of the table ends only where \n is
    // written, not where the source line breaks.
    const std::string expected =
        "{\n"
        "  menu: { mode: \"Menus\", pass: [\"OK\", \"\"], jump: [\"BACK\", \"\"], turbo: [\"Z\", \"\"] },\n"
        "  select: { mode: \"Play select\", pass: [\"PICK\", \"play\"], jump: [\"FLIP\", \"play\"], turbo: [\"PAGE\", "
        "\"next\"] },\n"
        "  play: { mode: \"\", pass: [\"PASS\", \"or switch\"], jump: [\"JUMP\", \"or tackle\"], turbo: [\"TURBO\", "
        "\"\"] },\n"
        "  offense: { mode: \"Offense\", pass: [\"PASS\", \"\"], jump: [\"JUMP\", \"spin w/ turbo\"], turbo: "
        "[\"TURBO\", \"\"] },\n"
        "  defense: { mode: \"Defense\", pass: [\"SWITCH\", \"player\"], jump: [\"TACKLE\", \"dive\"], turbo: "
        "[\"TURBO\", \"\"] },\n"
        "}";
    EXPECT_EQ(quarn::moment_text_js(), expected);
}
