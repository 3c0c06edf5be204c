// A side's play menu drawn by a test process on the real process manager:
// the nine cells' names and pictures of the page, the page's title, the
// offence's page and kick banners and the text beside the cursor's cell,
// and the pages of a profile's custom plays.
#include "main_console.hpp"
#include "menu_scene.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/play_menu_names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;

// Slot s's profile starts at 0x80600000 + 0x4000 · s, so the four slots end at 0x80610000, well
// below the name strings.
constexpr uint32_t profiles = 0x80600000;
constexpr uint32_t profile_stride = 0x4000;
constexpr uint32_t strings = 0x806E0000;
constexpr uint32_t side_classes[2] = {0x321, 0x322};
constexpr uint32_t title_owners[2] = {0x331, 0x332};

// A process that a draw started: its id, its entry address and the first four words of its stack.
// The defaulted comparison lets a test match the whole list, order included, in one check.
struct Started {
    uint32_t id;
    uint32_t entry;
    std::vector<uint32_t> arguments;
    bool operator==(const Started&) const = default;
};

// SetUp lays out the tables and a plain first-down state. draw() and draw_custom() then run the
// overlay's code inside a test process, and the readers below pick out its texts, sprites and
// started processes.
class PlayMenuPages : public screen_test::ScreenTest {
protected:
    PlayMenuPages() : ScreenTest({section()}) {}

    void SetUp() override {
        ScreenTest::SetUp();
        console.console().load_section(section());
        uint8_t* ram = rdram();
        // These crafted formats print their arguments as they are, so a cell's text reads "10
        // FFFFFFFF M0" and a title "10 FFFFFF00 1". A wrong colour, name or page number therefore
        // shows up in the compared string.
        menu_test::write_string(console, 0x80339F68, "%d %X %s");
        menu_test::write_string(console, 0x8033A0EC, "%d %X %d");
        menu_test::write_string(console, 0x8033A10C, "MARK");
        menu_test::write_string(console, 0x8033A120, "EMPTY");
        menu_test::write_string(console, 0x8033A12C, "PLAY");
        // The name of the kick at cell 0 of page 0 when kick_menu_mode is 1.
        menu_test::write_string(console, 0x8033A088, "TRY KICK");
        for (uint32_t side = 0; side < 2; ++side) {
            word(ram, menu_side_class + 4 * side) = side_classes[side];
            word(ram, menu_title_owner + 4 * side) = title_owners[side];
            single(ram, menu_title_place + 8 * side) = 100.0f + 200.0f * side;
            single(ram, menu_title_place + 8 * side + 4) = 40.0f;
            // A side's places take 36 bytes: nine cells of two halfwords, x then y. Cell 4 of side
            // 0 lies at x = 20 + 30 · 4 = 140, y = 200, which is where the first test expects the
            // cursor's text.
            for (uint32_t cell = 0; cell < menu_cells; ++cell) {
                half(ram, menu_cell_places + 36 * side + 4 * cell) = static_cast<uint16_t>(20 + 30 * cell + 300 * side);
                half(ram, menu_cell_places + 36 * side + 4 * cell + 2) = static_cast<uint16_t>(200);
            }
        }
        // Slot s's offence list: 10 s + 9 p + c (numbers below 45), its
        // defence list numbers from 0; each name says its number.
        for (uint32_t slot = 0; slot < 4; ++slot) {
            word(ram, slot_profile + 4 * slot) = profiles + profile_stride * slot;
            // Just the slot's parity shifts the list, so slots 0 and 2 hold the same numbers. The
            // largest, 10 + 26 = 36, stays inside the 45 entries named below.
            for (uint32_t n = 0; n < 27; ++n)
                byte(ram, profiles + profile_stride * slot + profile::offense_list + n) =
                    static_cast<uint8_t>((slot % 2) * 10 + n);
            // Two pages of nine: page 0 reads numbers 0-8 and page 1 reads 9-17.
            for (uint32_t n = 0; n < 18; ++n)
                byte(ram, profiles + profile_stride * slot + profile::defense_list + n) = static_cast<uint8_t>(n);
        }
        for (uint32_t number = 0; number < 45; ++number) {
            name(formation_choices + 4 * number, "O" + std::to_string(number));
            name(mirrored_offense_names + 4 * number, "M" + std::to_string(number));
            // Number 3 has a null picture, so that a cell without a sprite can be checked while
            // its name is still drawn.
            word(ram, offense_menu_pictures + 4 * number) = number == 3 ? 0 : screen_test::picture(number);
        }
        for (uint32_t number = 0; number < 18; ++number) {
            name(play_choices + 4 * number, "D" + std::to_string(number));
            word(ram, defense_menu_pictures + 4 * number) = screen_test::picture(number);
        }
        word(ram, kick_menu_mode) = 0;
        word(ram, play_kind) = kind_scrimmage;
        word(ram, scrimmage_yard) = 30;
        word(ram, down) = 1;
        word(ram, game_clock) = 0x50000;
        word(ram, period_index) = 0;
        word(ram, offense_team) = 0;
        word(ram, human_slots) = 0x5; // slots 0 and 2
        // The draw compares its page and mirror flag with these two words to decide whether to
        // start a page banner or the cursor's text. A test that wants either one must make them
        // differ first.
        word(ram, shown_menu_page) = 0;
        word(ram, shown_mirror) = 0;
        word(ram, offense_menu_hidden) = 0;
    }

    // Stores the text at the next free address and points the table entry at it. Entries are 16
    // bytes apart, so a text may have at most 15 characters before its terminator.
    void name(uint32_t entry, const std::string& text) {
        menu_test::write_string(console, next_string, text);
        word(rdram(), entry) = next_string;
        next_string += 16;
    }

    // Draws a page and notes the processes it started, oldest first.
    void draw(uint32_t side, uint32_t page, uint32_t mirror, uint32_t cursor) {
        // The snapshot is taken before the run, but the comparison is made in the test process
        // straight after the call, since a started process may end or overwrite its stack once it
        // runs.
        const std::vector<std::pair<uint32_t, uint32_t>> before = processes(rdram());
        run([&](uint8_t* ram, dideve_context* ctx) {
            main_test::call_game(ram, ctx, ovl_a_func_8032F274, {side, page, mirror, cursor});
            note_started(ram, before);
        });
    }
    void draw_custom(uint32_t slot, uint32_t side, uint32_t mark, uint32_t page) {
        run([&](uint8_t* ram, dideve_context* ctx) {
            main_test::call_game(ram, ctx, ovl_a_func_8032FC94, {slot, side, mark, page});
        });
    }
    // The processes by record and id: a record freed by a killed process
    // can come back for a new one.
    static std::vector<std::pair<uint32_t, uint32_t>> processes(uint8_t* ram) {
        std::vector<std::pair<uint32_t, uint32_t>> list;
        for (uint32_t record : main_test::process_records(ram))
            list.emplace_back(record, word(ram, record + main_segment::process::entry));
        return list;
    }
    // A process counts as new unless the same record already held the same entry address. A reused
    // record is thus noticed when its entry differs.
    void note_started(uint8_t* ram, const std::vector<std::pair<uint32_t, uint32_t>>& before) {
        started.clear();
        for (uint32_t record : main_test::process_records(ram)) {
            const std::pair<uint32_t, uint32_t> key{record, word(ram, record + main_segment::process::entry)};
            if (std::find(before.begin(), before.end(), key) != before.end())
                continue;
            const uint32_t id = word(ram, record + main_segment::process::id);
            // Keeps the id range in which the banners (0xF10, 0xFB0) and the cursor's text (0xFA4)
            // fall; other new processes are ignored.
            if (id < 0xF00 || id > 0xFFF)
                continue;
            const uint32_t stack = word(ram, record + main_segment::process::stack);
            // Inserting at the front reverses the order of the process records. The kick test
            // depends on this: it expects the page banner ahead of the kick banner.
            started.insert(started.begin(),
                           {id,
                            word(ram, record + main_segment::process::entry),
                            {word(ram, stack), word(ram, stack + 4), word(ram, stack + 8), word(ram, stack + 12)}});
        }
    }
    // Returns all texts of the side's class, so titles and marks are in the list too, in the order
    // texts_of gives them.
    std::vector<std::string> cell_names(uint32_t side) {
        std::vector<std::string> names;
        for (const menu_test::Text& text : menu_test::texts_of(rdram(), side_classes[side]))
            names.push_back(text.string);
        return names;
    }
    // The cells' pictures among the side's sprites (its texts' glyphs are
    // sprites of its class too).
    std::vector<uint32_t> pictures(uint32_t side) {
        std::vector<uint32_t> images;
        for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), side_classes[side]))
            if (sprite.image >= screen_test::first_picture &&
                sprite.image < screen_test::first_picture + screen_test::picture_count)
                images.push_back(sprite.image);
        return images;
    }
    // The nine expected names from number `first` on: cells("O", 18) runs from "10 FFFFFFFF O18"
    // to "10 FFFFFFFF O26".
    std::vector<std::string> cells(const std::string& prefix, uint32_t first) {
        std::vector<std::string> expected;
        for (uint32_t cell = 0; cell < menu_cells; ++cell)
            expected.push_back("10 FFFFFFFF " + prefix + std::to_string(first + cell));
        return expected;
    }

    // Each test gets a new fixture object, so the addresses start again from `strings`.
    uint32_t next_string = strings;
    std::vector<Started> started;
};

TEST_F(PlayMenuPages, TheOffencesFirstPageShowsItsCellsTitleAndProcesses) {
    draw(0, 0, 1, 4);
    std::vector<std::string> expected = cells("M", 0);
    // Titles count from one: page 0 is titled 1.
    expected.push_back("10 FFFFFF00 1");
    EXPECT_EQ(cell_names(0), expected) << "mirrored names, then the title";
    // Every cell has a picture but number 3's.
    EXPECT_EQ(pictures(0),
              (std::vector<uint32_t>{screen_test::picture(0), screen_test::picture(1), screen_test::picture(2),
                                     screen_test::picture(4), screen_test::picture(5), screen_test::picture(6),
                                     screen_test::picture(7), screen_test::picture(8)}));
    // The page was 0 already: no banner; the cursor's text for the new
    // mirror flag.
    EXPECT_EQ(started, (std::vector<Started>{{0xFA4, 0x8032F1A8, {140, 200, 4, 0}}}));
    EXPECT_EQ(word(rdram(), shown_mirror), 1u);
}

TEST_F(PlayMenuPages, ANewPageStartsItsBannerAndPageThreeShowsPageTwo) {
    draw(0, 3, 0, 2);
    // Page 3 takes its cells from page 2, whose first number is 9 · 2 = 18, yet its title is 3 + 1
    // = 4 and the remembered page is 3.
    std::vector<std::string> expected = cells("O", 18);
    expected.push_back("10 FFFFFF00 4");
    EXPECT_EQ(cell_names(0), expected);
    EXPECT_EQ(word(rdram(), shown_menu_page), 3u);
    EXPECT_EQ(started, (std::vector<Started>{{0xF10, 0x8030B3F4, {165, 306, 1, 0}}}))
        << "no cursor text while the mirror flag is as seen";
}

TEST_F(PlayMenuPages, KickSituationsStartTheirBannerOnPageZero) {
    struct Case {
        const char* name;
        uint32_t kind;
        int32_t scrimmage;
        int32_t down;
        uint32_t entry;
        uint32_t x;
        uint32_t y;
        uint32_t cursor_on_kick;
    };
    const Case cases[] = {
        {"try", kind_try, 97, 1, 0x8030C694, 305, 237, 0},
        {"field goal", kind_scrimmage, 60, 4, 0x8030C784, 303, 70, 6},
        {"punt", kind_scrimmage, 30, 4, 0x8030C850, 303, 70, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With team 1 on offence, side 1 draws the offence's menu.
        word(rdram(), offense_team) = 1;
        word(rdram(), play_kind) = c.kind;
        word(rdram(), scrimmage_yard) = static_cast<uint32_t>(c.scrimmage);
        word(rdram(), down) = static_cast<uint32_t>(c.down);
        // The previous case's draw has changed these words, so they are set anew each time. Page 1
        // makes page 0 a new page, which starts its banner; mirror 0 against the drawn 1 would
        // start the cursor's text if the cursor were not on the kick.
        word(rdram(), shown_menu_page) = 1;
        word(rdram(), shown_mirror) = 0;
        draw(1, 0, 1, c.cursor_on_kick);
        EXPECT_EQ(started,
                  (std::vector<Started>{{0xF10, 0x8030B3F4, {344, 306, 1, 0}}, {0xFB0, c.entry, {c.x, c.y, 0, 0}}}))
            << "no cursor text on the kick's cell";
    }
}

TEST_F(PlayMenuPages, ADefenceWithoutAHumanReadsTheFirstSlotOfItsSideAndHasNoTitle) {
    // Slot 0 is the sole human, which leaves side 1 without one.
    word(rdram(), human_slots) = 0x1;
    draw(1, 1, 0, 0);
    EXPECT_EQ(cell_names(1), cells("D", 9)) << "slot 2's defence list, page 1";
    EXPECT_TRUE(started.empty());
}

TEST_F(PlayMenuPages, ADefenceWithASecondCustomPageShowsItsTitle) {
    word(rdram(), slot_own_plays + 4 * 2) = 1;
    // Record 12 is page 1, cell 3 of the nine-cell pages, and bit 0 of its byte 0x1D marks it as
    // defined. That one play is enough for the title to appear on ordinary page 0.
    byte(rdram(), profiles + profile_stride * 2 + 274 * 12 + 0x1D) = 1;
    draw(1, 0, 0, 0);
    std::vector<std::string> expected = cells("D", 0);
    expected.push_back("10 FFFFFF00 1");
    EXPECT_EQ(cell_names(1), expected);
}

TEST_F(PlayMenuPages, CustomPagesShowTheProfilesPlaysAndCountDown) {
    // Record 11 is custom page 1, cell 2. Its two name lines start at 0x0A and 0x13, so the second
    // may have at most nine characters before its terminator would reach the flag byte at 0x1D.
    const uint32_t record = profiles + profile_stride * 1 + 274 * (9 + 2);
    menu_test::write_string(console, record + 0x0A, "SLANT");
    byte(rdram(), record + 0x1D) = 1;
    menu_test::write_string(console, record + 0x0A + 9, "LEFT");
    draw_custom(1, 0, 1, 1);
    std::vector<std::string> texts = cell_names(0);
    // One title, two lines for each of the nine cells, and one mark make 20 texts. Cell c's lines
    // are at 1 + 2c and 2 + 2c up to cell 2, here 5 and 6; the mark follows at 7 and moves the
    // later cells on by one.
    ASSERT_EQ(texts.size(), 1 + 2 * 9 + 1u);
    EXPECT_EQ(texts[0], "10 FFFFFF00 2") << "custom page 1 is titled 2";
    EXPECT_EQ(texts[1], "EMPTY");
    EXPECT_EQ(texts[2], "PLAY");
    EXPECT_EQ(texts[5], "10 FFFFFFFF SLANT");
    EXPECT_EQ(texts[6], "10 FFFFFFFF LEFT");
    EXPECT_EQ(texts[7], "MARK");
    EXPECT_EQ(word(rdram(), shown_menu_page), 2u);
    // The new title must come first, so texts left from the first draw may not stand ahead of it.
    draw_custom(1, 0, 0, 0);
    EXPECT_EQ(cell_names(0).front(), "10 FFFFFF00 3") << "custom page 0 is titled 3";
}

} // namespace
