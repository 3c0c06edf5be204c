// A league pak's hooks: its images added at game start, the game's mode
// menu kept off the modes the pak does not offer, and the announcer's bank
// names replaced for league teams. With no league pak active they do
// nothing.
#include "../captured_log.hpp"
#include "../overlay/neighbours.hpp"
#include "game_start.hpp"

#include <content/franchises.hpp>
#include <content/game_files.hpp>
#include <content/league_hooks.hpp>
#include <quarn/notices.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/synthetic_sections.hpp>

#include <divederirid/context.hpp>

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

namespace {

using content_test::game_start;
using content_test::neighbours;
using content_test::wms;

using main_segment::game_mode;
using main_segment::mode_direction;
// The menu hook reads its direction word: 1 means the game has just moved the cursor up, 2 down.
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
// A free place of RAM for the menu's stack.
constexpr uint32_t sp = dideve::memory::console_base + 0x5F0000;
// The colour the hook is expected to pass in r5 for an entry that can't be played.
constexpr uint32_t grey = 0xFF2A2A2A;
constexpr uint32_t bank_fields[2] = {main_segment::team_bank_a, main_segment::team_bank_b};
// A stand-in page of the main segment around the recolouring routine.
constexpr uint32_t text_page = main_segment::text_recolour_routine - 0x808;

// What the recolouring routine was asked to do, in call order: the text pointer from r4 and the
// colour from r5. Tests clear it before the calls they look at.
std::vector<std::pair<uint32_t, uint32_t>> coloured;

// Takes the place of the game's recolouring routine. It notes its two arguments, then ruins r4, r5
// and r2, so a hook that calls it without saving and restoring the registers fails the
// whole-context comparison.
void set_colour(uint8_t*, dideve_context* ctx) {
    coloured.emplace_back(static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5));
    ctx->r4 = ctx->r5 = ctx->r2 = 0xBAD;
}

TEST(LeaguePakFiles, ThePaksImagesJoinTheGamesFilesUnderLowerCaseNames) {
    game_start();
    EXPECT_EQ(quarn::rom_file("~rivets_j.wms"), wms(2, 2, 0x1235));
    EXPECT_EQ(quarn::rom_file("~rivets_h.wms"), wms(2, 2, 0x1237));
    // J is added before h, so the images are not sorted by name. Tests that limit how many files
    // the game's table reaches rely on this order: a count that stops at rivets_j leaves out
    // rivets_h too.
    EXPECT_LT(quarn::fs_file_index("rivets_j.wms"), quarn::fs_file_index("rivets_h.wms"));
    EXPECT_EQ(quarn::fs_file_index("odd.wms"), -1) << "only .wms and .WMS";
    EXPECT_EQ(quarn::fs_file_index("short.wms"), -1);
    // A skipped image is named in a notice, while the log counts just the two that were added.
    EXPECT_NE(
        game_start().notices.find("League pak file \"short.wms\" wasn't added (a .wms of at most 14 characters)."),
        std::string::npos)
        << game_start().notices;
    EXPECT_NE(game_start().log.find("[pack] 2 league file(s) added\n"), std::string::npos);
}

class LeaguePakMenu : public testing::Test {
protected:
    // The stub has to sit at the recolouring routine's own address, since the hook reaches it
    // through the loaded section. The hook finds the four entries' text pointers on the menu's
    // stack at sp + 0x30; each gets its own value, 0x80450000 plus the entry number, so a recorded
    // call tells which entry was coloured.
    void SetUp() override {
        game_start();
        coloured.clear();
        sections.add_section(0x100000, text_page, 0x1000,
                             {{main_segment::text_recolour_routine - text_page, set_colour}});
        sections.install();
        sections.load(0x100000, text_page, 0x1000);
        ctx.r29 = dideve::sign_extend(sp);
        for (uint32_t entry = 0; entry < 4; ++entry)
            ram.write_word(sp + 0x30 + 4 * entry, 0x80450000 + entry);
    }
    // The active pack is shared by the whole test program, so it is dropped again here.
    void TearDown() override { neighbours().use_pack(""); }

    void use_league(bool tournament, bool play_editor) {
        neighbours().use_pack("rivets", true);
        neighbours().active.pack->title = "Rivet League";
        neighbours().active.pack->league->tournament = tournament;
        neighbours().active.pack->league->play_editor = play_editor;
    }

    // The game moved the cursor from `from` one entry up or down, wrapping.
    uint32_t move(uint32_t from, uint32_t direction) {
        // Up adds 3 modulo 4, which is one step back without going below zero: from 0 it gives 3.
        // The hook is then told of the move with event 1 and corrects the mode the game has
        // already written.
        ram.write_word(mode_direction, direction);
        ram.write_word(game_mode, direction == up ? (from + 3) % 4 : (from + 1) % 4);
        quarn_league_menu(ram.rdram(), &ctx, 1);
        return ram.read_word(game_mode);
    }

    velmor_test::ConsoleRam ram;
    velmor_test::SyntheticSections sections;
    dideve_context ctx{};
};

TEST_F(LeaguePakMenu, TheCursorSkipsTheModesThePakDoesNotOffer) {
    struct Case {
        bool tournament, play_editor;
        uint32_t from, direction, to;
    };
    // The hook goes on in the same direction until it meets an offered mode. With Tournament
    // alone, down from 1 lands on 2, passes 3 and wraps to 0; up from 0 lands on 3, passes 2 and
    // stops at 1. With neither, each move comes back to Arcade, 0, which is offered in every case.
    const Case cases[] = {
        {false, false, 0, down, 0}, {false, false, 0, up, 0},  {true, false, 0, down, 1}, {true, false, 1, down, 0},
        {true, false, 0, up, 1},    {false, true, 0, down, 3}, {false, true, 3, up, 0},   {false, true, 0, up, 3},
        {true, true, 1, down, 3},   {true, true, 3, up, 1},
    };
    for (const Case& c : cases) {
        use_league(c.tournament, c.play_editor);
        EXPECT_EQ(move(c.from, c.direction), c.to)
            << c.tournament << c.play_editor << " from " << c.from << (c.direction == up ? " up" : " down");
    }
}

TEST_F(LeaguePakMenu, EnteringOnSeasonTakesArcadeGreysTheRestAndTellsOnce) {
    use_league(true, false);
    ram.write_word(game_mode, 2);
    const dideve_context before = ctx;
    // Drops a notice left by an earlier test, so that the one read below comes from this menu.
    quarn::take_notice();
    quarn_league_menu(ram.rdram(), &ctx, 0);
    EXPECT_EQ(ram.read_word(game_mode), 0u);
    EXPECT_EQ(std::memcmp(&ctx, &before, sizeof ctx), 0) << "the registers come back";
    EXPECT_EQ(coloured, (std::vector<std::pair<uint32_t, uint32_t>>{{0x80450002, grey}, {0x80450003, grey}}));
    const std::string notice = quarn::take_notice();
    // The first menu of the test program tells; later ones never do.
    if (!notice.empty()) {
        EXPECT_EQ(notice, "Rivet League plays Arcade and Tournament. Season is off for league paks; pick another "
                          "roster in Settings \u2192 Season \u2192 Rosters to play one.");
    }
    quarn_league_menu(ram.rdram(), &ctx, 0);
    EXPECT_EQ(quarn::take_notice(), "");

    coloured.clear();
    // Event 2 greys the same two entries again, whatever was coloured when the menu opened.
    quarn_league_menu(ram.rdram(), &ctx, 2);
    EXPECT_EQ(coloured.size(), 2u);
    // Choosing a greyed entry takes Arcade.
    ram.write_word(game_mode, 3);
    // The choice stands in r16 as well as in RAM, so event 3 has to correct both; with one left at
    // 3 they would disagree about the mode.
    ctx.r16 = 3;
    quarn_league_menu(ram.rdram(), &ctx, 3);
    EXPECT_EQ(ram.read_word(game_mode), 0u);
    EXPECT_EQ(ctx.r16, 0u);
}

TEST_F(LeaguePakMenu, WithoutALeagueNothingChanges) {
    // A pack is active here but holds no league, so the hook must look for the league and not just
    // for a pack.
    neighbours().use_pack("edits");
    ram.write_word(game_mode, 2);
    quarn_league_menu(ram.rdram(), &ctx, 0);
    ram.write_word(mode_direction, down);
    quarn_league_menu(ram.rdram(), &ctx, 1);
    ctx.r16 = 2;
    quarn_league_menu(ram.rdram(), &ctx, 3);
    EXPECT_EQ(ram.read_word(game_mode), 2u);
    EXPECT_EQ(ctx.r16, 2u);
    EXPECT_TRUE(coloured.empty());
}

// Reads all eight bytes, zeros included, so a comparison also catches letters left behind by a
// longer name.
std::string bank(velmor_test::ConsoleRam& ram, uint32_t field) {
    std::string name;
    for (uint32_t i = 0; i < 8; ++i)
        name.push_back(static_cast<char>(ram.read_byte(field + i)));
    return name;
}

// Pads a short name with zeros and cuts a long one at eight; an eight-letter name fills the field
// with no zero after it.
void put_bank(velmor_test::ConsoleRam& ram, uint32_t field, const std::string& name) {
    for (uint32_t i = 0; i < 8; ++i)
        ram.write_byte(field + i, i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}

TEST(LeaguePakBanks, LeagueTeamsAreCalledByTheirBaseOrNotAtAll) {
    game_start();
    neighbours().use_pack("rivets", true);
    // A reference into the active pack, so the teams set below are the ones the hook sees.
    quarn::pack::League& league = *neighbours().active.pack->league;
    quarn::pack::LeagueTeam riveters;
    riveters.nickname = "Steamrollers"; // twelve letters
    riveters.base = "KC";
    riveters.announcer = "base";
    quarn::pack::LeagueTeam quiet = riveters;
    quiet.nickname = "Lamplighters";
    quiet.announcer = "none";
    league.teams = {riveters, quiet};
    std::string kc = quarn::franchise("KC")->nicknames.front();
    // The expected name is the base franchise's first nickname in lower case, fitted to eight
    // bytes: a longer one is cut, and a five-letter one gets three zeros.
    for (char& c : kc)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    kc.resize(std::min<std::size_t>(kc.size(), 8));
    kc.resize(8, '\0');
    // Six letters and two zeros fill the field. The zeros are appended by count because a string
    // literal would end at its first zero.
    const std::string none = std::string("zznone") + std::string(2, '\0');
    struct Case {
        std::string left, right, left_after, right_after;
    };
    // The field holds eight letters, so the twelve of "Steamrollers" are matched by their first
    // eight, in upper or lower case. "Nobody" belongs to no league team and is silenced like a
    // team whose announcer is "none".
    const Case cases[] = {
        {"STEAMROL", "lampligh", kc, none},
        {"steamrol", "Nobody", kc, none},
    };
    velmor_test::ConsoleRam ram;
    for (const Case& c : cases) {
        put_bank(ram, bank_fields[0], c.left);
        put_bank(ram, bank_fields[1], c.right);
        quarn_league_bank(ram.rdram());
        EXPECT_EQ(bank(ram, bank_fields[0]), c.left_after) << c.left;
        EXPECT_EQ(bank(ram, bank_fields[1]), c.right_after) << c.right;
    }
    neighbours().use_pack("edits");
    put_bank(ram, bank_fields[0], "steamrol");
    quarn_league_bank(ram.rdram());
    EXPECT_EQ(bank(ram, bank_fields[0]), "steamrol") << "no league, no change";
    neighbours().use_pack("");
}

} // namespace
