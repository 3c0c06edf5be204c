// The logo patches the program ships: one image patch for each title image
// of the table, each a whole patch that fits the smallest of them.
#include <content/art_dropins.hpp>
#include <content/game_image.hpp>

#include <gtest/gtest.h>

namespace {

TEST(LogoPatches, EveryTitleImageHasItsPatch) {
    for (const quarn::logo27_files::Original& original : quarn::logo27_files::originals()) {
        quarn::Overlay patch;
        ASSERT_TRUE(quarn::read_overlay(
            std::filesystem::path(CONTENT_ART) / "logo27" / (std::string(original.name) + ".ovl"), patch))
            << original.name;
        EXPECT_GT(patch.width, 0) << original.name;
        EXPECT_GT(patch.height, 0) << original.name;
    }
    // The title background's patch lies in the corner whose old logo is
    // painted out: columns 300-511, rows 0-83.
    quarn::Overlay background;
    ASSERT_TRUE(quarn::read_overlay(std::filesystem::path(CONTENT_ART) / "logo27" / "nf_bg.ovl", background));
    EXPECT_GE(background.x, 300);
    EXPECT_LE(background.x + background.width, 512);
    EXPECT_LE(background.y + background.height, 84);
}

} // namespace
