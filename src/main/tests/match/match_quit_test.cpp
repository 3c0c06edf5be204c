// A match paused in a live play and taken back to it by B, the texts the
// match prints afterwards (the next play menus' cells) drawn in the font's
// glyphs; then paused again and quit from its pause menu: the front end
// starts afresh in attract mode, whose loop shows the title picture and
// takes a start press into the game mode menu again.
#include "console_view.hpp"
#include "exhibition.hpp"
#include "flow.hpp"
#include "match_script.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace match_test;

constexpr uint16_t pad_up = 0x0800;
constexpr uint32_t pause_menu_texts = 0x700;
constexpr uint32_t question_texts = 0x692;

bool shows_owned(uint8_t* rdram, uint32_t owner) {
    for (const Text& text : texts(rdram))
        if (text.owner == owner)
            return true;
    return false;
}

// The play menus' cells: their texts, and whether each text's image holds
// a texel of ink (a text printed in a font whose glyph sheet is gone holds
// none).
constexpr uint32_t menu_cell_owners[2] = {0x900, 0x901};

bool inked(uint8_t* rdram, uint32_t text) {
    namespace node = main_segment::sprite_node;
    for (uint32_t at = word_at(rdram, boot::foreground_list_2); at != 0; at = word_at(rdram, at + node::next)) {
        const uint32_t sprite = word_at(rdram, at + node::record);
        if (word_at(rdram, sprite + main_segment::sprite::data) != text)
            continue;
        const uint32_t image = word_at(rdram, sprite + main_segment::sprite::image);
        const uint32_t texels =
            word_at(rdram, image + main_segment::image::width) * word_at(rdram, image + main_segment::image::height);
        for (uint32_t k = 0; k < texels; ++k)
            if (byte_at(rdram, word_at(rdram, image + main_segment::image::pixels) + k) != 0)
                return true;
        return false;
    }
    return false;
}

std::vector<Text> menu_cells(uint8_t* rdram) {
    std::vector<Text> cells;
    for (const Text& text : texts(rdram))
        if (text.owner == menu_cell_owners[0] || text.owner == menu_cell_owners[1])
            cells.push_back(text);
    return cells;
}

std::string cells_inked(uint8_t* rdram) {
    std::string blank;
    for (const Text& cell : menu_cells(rdram))
        if (!inked(rdram, cell.record))
            blank += (blank.empty() ? "" : ", ") + cell.text;
    return blank.empty() ? std::string() : "cells printed without ink: " + blank;
}

bool paused(uint8_t* rdram) {
    return word_at(rdram, main_segment::pause_active) == 1 && shows_owned(rdram, pause_menu_texts);
}

// Up once, then a confirm, again and again: on the pause menu up wraps to
// its last item, quit; on a question it answers yes.
Pads up_and_confirm(uint8_t*, long reads) {
    Pads pads{};
    if (reads % 80 >= 10 && reads % 80 < 16)
        pads[0].buttons = pad_up;
    if (reads % 80 >= 40 && reads % 80 < 46)
        pads[0].buttons = button_a;
    return pads;
}

// The match takes a pause only while a play is live.
std::vector<Step> pause_and_go_back() {
    MatchScript script;
    script.menus("the first down's play menus open");
    script.call("a run is called and the ball is snapped", 0, 0);
    MatchScript next;
    next.call("a run is called and the ball is snapped again", 0, 0);
    return script.steps() +
           std::vector<Step>{
               {"a start press on a playing port pauses the match", paused, keep_pressing(button_start, true)},
               {"B goes back to the play",
                [](uint8_t* rdram) {
                    return word_at(rdram, main_segment::pause_active) == 0 && !shows_owned(rdram, pause_menu_texts);
                },
                keep_pressing(button_b, true)},
           } +
           std::vector<Step>{{"the play ends and the next play menus print their cells in the font's glyphs",
                              [](uint8_t* rdram) { return menus_open(rdram) && !menu_cells(rdram).empty(); },
                              {},
                              3000,
                              cells_inked}} +
           next.steps();
}

std::vector<Step> quit_the_match() {
    return std::vector<Step>{
        {"a start press on a playing port pauses the match again", paused, keep_pressing(button_start, true)},
        {"up selects quit and a confirm asks whether to quit",
         [](uint8_t* rdram) { return shows_owned(rdram, question_texts); }, up_and_confirm},
        {"yes quits the match and the front end starts again in attract mode with the title picture",
         [](uint8_t* rdram) {
             return runs(rdram, front_end_entry) && signed_at(rdram, main_segment::game_phase) == 0 &&
                    image_in_use(rdram, "F00A4.WMS");
         },
         up_and_confirm, 3000,
         [](uint8_t* rdram) {
             const uint32_t quit = word_at(rdram, main_segment::quit_word);
             return quit == 1 ? std::string() : "the quit word is " + std::to_string(quit);
         }},
        {"a start press opens the game mode menu again",
         [](uint8_t* rdram) { return shows(rdram, "ARCADE") && shows(rdram, "ONE GAME OF TWO TEAMS"); },
         tap(button_start), 600},
    };
}

TEST(WholeGame, GoesBackToAPausedPlayByBAndQuitsTheMatchFromItsPauseMenu) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("quit", start_up() + front_end() + kickoff() + pause_and_go_back() + quit_the_match()),
                testing::ExitedWithCode(0), "a start press opens the game mode menu again");
}

} // namespace
