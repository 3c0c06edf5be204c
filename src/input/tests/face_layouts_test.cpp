// The face-layout file and the glyph families, without controllers.
#include "face_layouts.hpp"

#include <gtest/gtest.h>

using namespace quarn::ports;

// 7 is no valid choice, so bbb is skipped and reading goes on, but the x after eee is no number
// and ends it before fff. The second aaa replaces the first, and any blanks separate the words.
TEST(FaceLayouts, FileReadsPairsUntilTheFirstBadOne) {
    const std::map<std::string, int> read = parse_layout_file("aaa 1\nbbb 7\nccc 3\naaa 2\n  ddd\t0 eee x fff 1\n");
    EXPECT_EQ(read, (std::map<std::string, int>{{"aaa", 2}, {"ccc", 3}, {"ddd", 0}}));
    EXPECT_TRUE(parse_layout_file("").empty());
}

// 0 stands for auto, so mm is left out, and the lines come out in key order.
TEST(FaceLayouts, FileKeepsOnlyChoicesOtherThanAuto) {
    EXPECT_EQ(format_layout_file({{"zz", 3}, {"aa", 1}, {"mm", 0}}), "aa 1\nzz 3\n");
}

// -1 marks a type that has no family, which includes a single Joy-Con and a virtual pad.
TEST(FaceLayouts, FamiliesByControllerType) {
    const std::pair<SDL_GameControllerType, int> cases[] = {
        {SDL_CONTROLLER_TYPE_XBOX360, 1},
        {SDL_CONTROLLER_TYPE_XBOXONE, 1},
        {SDL_CONTROLLER_TYPE_PS3, 0},
        {SDL_CONTROLLER_TYPE_PS4, 0},
        {SDL_CONTROLLER_TYPE_PS5, 0},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, 2},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, 2},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT, -1},
        {SDL_CONTROLLER_TYPE_VIRTUAL, -1},
        {SDL_CONTROLLER_TYPE_UNKNOWN, -1},
    };
    for (const auto& [type, family] : cases)
        EXPECT_EQ(family_of_type(type), family) << type;
}

TEST(FaceLayouts, ForcedFamiliesFromTheEnvironmentsList) {
    int forced[4];
    parse_forced_families("2:xb,9:ps,1:n64,3", forced);
    // Ports count from 1 in the text and from 0 in the array. Port 9 does not exist and the bare 3
    // names no family, so neither leaves a trace; -2 means nothing is forced.
    EXPECT_EQ((std::vector<int>(forced, forced + 4)), (std::vector<int>{3, 1, -2, -2}));
    parse_forced_families("4:sw,3:what,1ps,2:ps", forced);
    // An unknown name gives -1 where a missing entry gives -2. Slot 0 held 3 from the call before
    // and is back at -2, so each call starts afresh.
    EXPECT_EQ((std::vector<int>(forced, forced + 4)), (std::vector<int>{-2, 0, -1, 2}));
    parse_forced_families(nullptr, forced);
    EXPECT_EQ((std::vector<int>(forced, forced + 4)), (std::vector<int>{-2, -2, -2, -2}));
}

TEST(FaceLayouts, FacePartnersExchangeAWithBAndXWithY) {
    EXPECT_EQ(face_partner(SDL_CONTROLLER_BUTTON_A), SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(face_partner(SDL_CONTROLLER_BUTTON_B), SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(face_partner(SDL_CONTROLLER_BUTTON_X), SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(face_partner(SDL_CONTROLLER_BUTTON_Y), SDL_CONTROLLER_BUTTON_X);
    // A button outside the two pairs is its own partner.
    EXPECT_EQ(face_partner(SDL_CONTROLLER_BUTTON_START), SDL_CONTROLLER_BUTTON_START);
}
