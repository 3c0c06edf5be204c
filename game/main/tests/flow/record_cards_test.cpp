// Player record cards headless on the process manager: which ports get a
// card after a match, the figures and places on each card, the sign-in
// card's three pages, and the cards of a key that is not in the record
// table or of a record that counts wins without matches.
#include "screen_data.hpp"
#include "screen_fixture.hpp"

#include <main_segment/flow_screens.hpp>
#include <main_segment/names.hpp>

#include <bit>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using Strings = std::vector<std::string>;

// Reads 0 while no table is held, so a 0 after a run shows that none was left behind.
constexpr uint32_t record_table = 0x80282E5C;
// One word per port, 4 bytes apart, one bit per period played: 0b111 is a player of every period,
// 0b011 one who missed the third.
constexpr uint32_t participation = 0x802E94F0;
constexpr uint32_t period_count = 0x802EA424;
constexpr uint32_t place_table = 0x802B2D00;
constexpr uint32_t cards_shown = 0x80284550;
constexpr uint32_t text_owner = 740;

class RecordCards : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        plant_record_cards(console);
    }

    void write_saved(uint32_t index, const Record& record) { screen_test::write_saved(rdram(), index, record); }
    void sign_in(uint32_t port, const std::string& key) { screen_test::sign_in(console, port, key); }

    // The port's texts each time they change, after a tick.
    std::vector<Strings> pages_of(uint32_t owner) {
        // This only sets up the recording: the hook fills the member while a later run_call ticks,
        // so a test calls this before the run and reads `pages` after it.
        pages.clear();
        // Ticks without texts are skipped and repeats of the last page dropped, so a page that
        // stays up for many ticks is recorded once.
        each_tick = [this, owner](uint32_t) {
            const Strings now = strings_of(owner);
            if (!now.empty() && (pages.empty() || pages.back() != now))
                pages.push_back(now);
        };
        return pages;
    }

    std::vector<Strings> pages;
};

TEST_F(RecordCards, AfterAMatchOnlyPlayersOfEveryPeriodGetACardWithTheirFiguresAndPlaces) {
    // Port 1 is a guest, port 2 missed the third period, port 3 is signed in
    // under a key the record table does not hold.
    console.ram().write_string(port_buffers + 60, "-GUEST");
    word(rdram(), participation + 4) = 0b111;
    sign_in(2, others[0].key);
    word(rdram(), participation + 8) = 0b011;
    sign_in(3, "ZED   9999");
    std::vector<Strings> cards(4);
    std::vector<menu_test::Text> texts;
    uint32_t frames = 0;
    // The cards are watched while they are up, each value kept from the first tick that has one.
    // The frames are counted in a single tick, so both must stand at the same time.
    each_tick = [&](uint32_t) {
        for (uint32_t port = 0; port < 4; ++port)
            if (cards[port].empty())
                cards[port] = strings_of(text_owner + port);
        if (texts.empty())
            texts = menu_test::texts_of(rdram(), text_owner);
        if (frames == 0)
            frames = static_cast<uint32_t>(menu_test::sprites_tagged(rdram(), 3).size());
    };
    run_call(func_80251020, {});
    const Strings expected = {"BY WINS", "2/47",       "BY POINTS", "2/47", "BY ALLOWED", "1/47",
                              "STREAK",  "3 IN A ROW", "RECORD",    "7-3",  "BEATEN",     "3 TEAMS"};
    EXPECT_EQ(cards[0], expected);
    // Six labels, each followed by its value, make 12 texts; the assertion stops the test before
    // the indexing below could run past a shorter list.
    ASSERT_EQ(texts.size(), 12u);
    // Row 1 of port 0 at (64, 260): its label 5 below, its value 20 below.
    EXPECT_EQ(texts[2].x, 64.0f);
    EXPECT_EQ(texts[2].y, 255.0f);
    EXPECT_EQ(texts[3].y, 240.0f);
    EXPECT_EQ(texts[3].z, 30.0f);
    EXPECT_TRUE(cards[1].empty()) << "a guest";
    EXPECT_TRUE(cards[2].empty()) << "missed a period";
    EXPECT_TRUE(cards[3].empty()) << "no record: no figures";
    EXPECT_EQ(frames, 2u) << "the frames of ports 0 and 3";
    const uint32_t places = place_table;
    EXPECT_EQ(word(rdram(), places + 0x00), 2u);
    EXPECT_EQ(word(rdram(), places + 0x04), 2u);
    EXPECT_EQ(word(rdram(), places + 0x1C), 1u);
    EXPECT_EQ(word(rdram(), places + 0x14), 1u) << "the streak's place is kept, not shown";
    EXPECT_EQ(word(rdram(), cards_shown), 1u);
    EXPECT_EQ(word(rdram(), record_table), 0u) << "the record table is freed";
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 55).empty());
}

TEST_F(RecordCards, AfterAMatchWithoutAQualifyingPortNothingIsShownAndTheDisplayIsLeftAlone) {
    // Dropping the third period of port 0 is enough, since no other port qualifies with the data
    // as planted.
    word(rdram(), participation) = 0b011;
    word(rdram(), main_segment::display_enabled) = 7;
    EXPECT_EQ(run_call(func_80251020, {}), 0u);
    EXPECT_EQ(word(rdram(), main_segment::display_enabled), 7u);
    EXPECT_EQ(word(rdram(), record_table), 0u) << "no record table was built";
    EXPECT_EQ(word(rdram(), cards_shown), 0u);
}

TEST_F(RecordCards, SignInCardPagesThroughFiguresAveragesAndTeams) {
    struct Case {
        const char* name;
        Record record;
        std::vector<Strings> pages;
    };
    const Strings figures = {"BY WINS",    "2/47", "RECORD", "7-3",        "BY POINTS", "2/47",
                             "BY ALLOWED", "1/47", "STREAK", "3 IN A ROW", "BEATEN",    "3 TEAMS"};
    const Strings averages = {"SCORED", "25 A",   "ALLOWED", "10 A",  "SUM 20", "4000 B",
                              "SUM 1C", "3000 B", "SUM 1A",  "200 C", "SUM 18", "100 C"};
    Strings to_beat = {"TO BEAT"};
    // Teams are numbered 0 to 30; with 0 to 13 beaten, the 17 from 14 to 30 are left to beat.
    for (uint32_t team = 14; team < 31; ++team)
        to_beat.push_back("TEAM" + std::to_string(team));
    Strings fourteen = figures;
    fourteen.back() = "14 TEAMS";
    // Losses are shown as matches played less matches won, so 10 played and none won read 0-10,
    // and the place by wins drops from 2 to 4.
    Record no_wins = player_a;
    no_wins.won = 0;
    no_wins.streak = 1;
    Record most_beaten = player_a;
    // The low 14 bits stand for teams 0 to 13. Bit 31 makes 15 bits set, yet the card must say 14
    // TEAMS.
    most_beaten.beaten = 0x80003FFF; // bit 31 is no team
    const Case cases[] = {
        {"three pages", player_a, {figures, averages, {"BEAT LIST", "TEAM0", "TEAM1", "TEAM3"}}},
        {"no wins: the figures alone",
         no_wins,
         {{"BY WINS", "4/47", "RECORD", "0-10", "BY POINTS", "2/47", "BY ALLOWED", "1/47", "STREAK", "ONLY 1", "BEATEN",
           "3 TEAMS"}}},
        {"fourteen beaten: the teams still to beat", most_beaten, {fourteen, averages, to_beat}},
    };
    for (const Case& test : cases) {
        write_saved(0, test.record);
        pages_of(text_owner);
        float label_y = 0.0f;
        // A copy, because each_tick is replaced on the next line and the new hook still has to
        // call the recording one; a reference would make it call itself.
        const auto pages_hook = each_tick;
        each_tick = [&](uint32_t tick) {
            pages_hook(tick);
            const std::vector<menu_test::Text> texts = menu_test::texts_of(rdram(), text_owner);
            if (label_y == 0.0f && !texts.empty())
                label_y = texts[0].y;
        };
        run_call(func_80251A54, {0, 100});
        EXPECT_EQ(label_y, 297.0f) << "labels 2 higher than after a match";
        EXPECT_EQ(pages, test.pages) << test.name;
        EXPECT_TRUE(strings_of(text_owner).empty()) << test.name;
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 55).empty()) << test.name;
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 60).empty()) << test.name;
        EXPECT_EQ(word(rdram(), record_table), 0u) << test.name;
    }

    // A damaged record that counts wins without matches played: no
    // averages page (nothing is divided by 0), the teams page all the same.
    // Among records of fewer than four matches its places depend on the
    // sort, so only its own figures are compared.
    Record damaged = player_a;
    // Losses come out as 0 - 2 = -2, which the card prints as 2--2.
    damaged.played = 0;
    damaged.won = 2;
    damaged.streak = 0;
    write_saved(0, damaged);
    pages_of(text_owner);
    run_call(func_80251A54, {0, 100});
    // The figures and the teams, without the averages between them. The indices below pass over
    // the places, which stand at 1, 5 and 7.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ((Strings{pages[0][2], pages[0][3], pages[0][9], pages[0][11]}),
              (Strings{"RECORD", "2--2", "ONLY 0", "3 TEAMS"}));
    EXPECT_EQ(pages[1], (Strings{"BEAT LIST", "TEAM0", "TEAM1", "TEAM3"}));
}

TEST_F(RecordCards, SignInPageWaitsAtLeastFifteenTicksThenEndsOnThePortsButton) {
    // Four ticks a second: a page lasts 40 ticks without a press.
    word(rdram(), main_segment::human_slots) = 0xF;
    // Without wins the card has a single page, so the length of the run changes only with how long
    // that page stays.
    Record no_wins = player_a;
    no_wins.won = 0;
    write_saved(0, no_wins);
    uint32_t ticks = 0;
    each_tick = [&](uint32_t tick) { ticks = tick + 1; };
    run_call(func_80251A54, {0, 100});
    const uint32_t unpressed = ticks;

    each_tick = [&](uint32_t tick) {
        ticks = tick + 1;
        // Port 1's button, down for ticks 0 to 2, must not end port 0's page. Port 0's is held
        // from tick 3, so an early press has to wait for the fifteenth tick.
        hold(tick >= 3 ? 0x10u : 0x10u << 8); // port 1 first, then port 0
    };
    run_call(func_80251A54, {0, 100});
    // Time spent outside the page is the same in both runs and cancels in the difference, leaving
    // 25 ticks.
    EXPECT_EQ(unpressed - ticks, 40u - 15u) << "the press ends the page at its fifteenth tick";
}

TEST_F(RecordCards, SignInCardOfAKeyNotInTheTableShowsNothingAndFreesTheTable) {
    sign_in(0, "ZED   9999");
    pages_of(text_owner);
    uint32_t images = 0;
    // Summed over the ticks, so an image up for even one tick would make the count nonzero.
    each_tick = [&](uint32_t) { images += static_cast<uint32_t>(menu_test::sprites_tagged(rdram(), 55).size()); };
    run_call(func_80251A54, {0, 100});
    EXPECT_EQ(images, 0u);
    EXPECT_TRUE(strings_of(text_owner).empty());
    EXPECT_EQ(word(rdram(), record_table), 0u);
}

TEST_F(RecordCards, FirstBytesOfARecordAreCopiedFieldByFieldWithoutTheByteAfterTheStreak) {
    const uint32_t source = 0x806E3000;
    const uint32_t destination = 0x806E3100;
    for (uint32_t i = 0; i < 60; ++i) {
        // The source runs from 1 to 60 and so never equals the 0xEE fill, which lets each
        // destination byte tell whether it was written.
        byte(rdram(), source + i) = static_cast<uint8_t>(i + 1);
        byte(rdram(), destination + i) = 0xEE;
    }
    console.call(func_80252F78, {destination, source});
    for (uint32_t i = 0; i < 60; ++i) {
        // Bytes 0 to 14 and 16 to 37 are copied; byte 15 and those from 38 on must keep their
        // fill.
        const bool copied = i < 38 && i != 0x0F && i != 0x26;
        EXPECT_EQ(byte(rdram(), destination + i), copied ? i + 1 : 0xEEu) << i;
    }
}

} // namespace
