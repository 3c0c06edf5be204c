// The match's end on the headless console, by the game's mode: the match
// flags cleared and the match marked over, a tournament game handed to the
// party tournament, the named players' records updated only for a decided
// game or a tie through the third overtime (never in a season), ports
// without a named player or without a slot skipped, and the sound banks and
// the display wound down in every mode; and a save state taken while it
// shows a player's record card.
#include "match_fakes.hpp"
#include "resumed_runs.hpp"

#include "screen_fixture.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/period_names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::half;
using dideve::memory::word;

// The four records sit 0x40 bytes apart, more than the 60-byte stride of the player tables used
// below, so a 60-byte record written at one address stays clear of the next.
constexpr uint32_t records = 0x806E3000;
constexpr uint32_t alice = records;
constexpr uint32_t blank = records + 0x40;
constexpr uint32_t bob = records + 0x80;
constexpr uint32_t unused = records + 0xC0;
// A place past the start of the saved table, at byte offset 300, so a search that stopped at entry
// 0 would miss it.
constexpr uint32_t alice_listed = 5;

// Follows the linked list from its head word until a next word of 0, so an empty list gives an
// empty vector. Duplicates are kept, which lets the test count how many times a bank is loaded.
std::vector<std::string> loaded_banks(velmor_test::ConsoleView& ram) {
    std::vector<std::string> names;
    for (uint32_t node = word(ram.rdram(), main_segment::sound_banks); node != 0;
         node = word(ram.rdram(), node + main_segment::sound_bank::next))
        names.push_back(ram.read_string(node + main_segment::sound_bank::name));
    return names;
}

// Puts a side's whole score in period 1 and writes 0 to its other periods, so the sum over the
// periods is exactly the number given. With 21 and 14, a reader of one period other than 1 would
// see 0-0. Clearing the rest also removes what an earlier case left.
void set_scores(uint8_t* rdram, int32_t side_0, int32_t side_1) {
    for (uint32_t period = 0; period < score_periods; ++period) {
        word(rdram, period_points + 4 * period) = period == 1 ? static_cast<uint32_t>(side_0) : 0;
        word(rdram, period_points + score_team_stride + 4 * period) = period == 1 ? static_cast<uint32_t>(side_1) : 0;
    }
}

// Ports 0 and 3 play named players, port 2 a player without a name, and
// port 1 no slot at all; the match's banks loaded, the flags up.
void plant_match_end(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    velmor_test::ConsoleView& ram = console.ram();
    console.console().load_section(section());
    // The -1 is stored as 0xFFFFFFFF. Used unchecked as an index of 4-byte words it would land on
    // slot_status - 4, which is why a record is planted there.
    const int32_t slots[4] = {0, -1, 2, 3};
    for (uint32_t port = 0; port < 4; ++port)
        word(rdram, boot::port_players + 4 * port) = static_cast<uint32_t>(slots[port]);
    ram.write_string(alice, "ALICE1234");
    ram.write_string(bob, "BOB  9876");
    // The name starts at the record's first byte, so a zero first word makes it an empty string.
    word(rdram, blank) = 0;
    ram.write_string(unused, "NOBODY");
    // The word before the port's records, which a port without a slot
    // must not take for a record.
    word(rdram, main_segment::slot_status - 4) = unused;
    word(rdram, main_segment::slot_status) = alice;
    // Slot 1 holds the same unused record, so taking port 1's number for its slot would also touch
    // "NOBODY".
    word(rdram, main_segment::slot_status + 4) = unused;
    word(rdram, main_segment::slot_status + 8) = blank;
    word(rdram, main_segment::slot_status + 12) = bob;
    // Zeroing the first word of an entry is enough to empty its name; the rest of the 60 bytes
    // keeps whatever it held. The one listed name has to be written after this loop.
    for (uint32_t entry = 0; entry < 32; ++entry)
        word(rdram, main_segment::saved_player_records + 60 * entry) = 0;
    // These words must start at 0, because the test later reads a 0 there as proof that a port
    // received no entry.
    for (uint32_t port = 0; port < 4; ++port)
        word(rdram, main_segment::port_player_records + 60 * port) = 0;
    ram.write_string(main_segment::saved_player_records + 60 * alice_listed, "ALICE1234");
    // With no periods marked as played, no player qualifies for the record card by having played
    // them all. The resume test sets port 0's mask to 0xF to bring the card up.
    for (uint32_t slot = 0; slot < 4; ++slot)
        word(rdram, main_segment::periods_played_mask + 4 * slot) = 0;
    // A recognisable value, so the test can tell that the word was moved to kept_start_entry
    // before being cleared.
    word(rdram, main_segment::start_entry_word) = 0x1234;
    // This and the next flag start nonzero, since the test could not see them being cleared
    // otherwise.
    word(rdram, main_segment::select_ports) = 0xF;
    word(rdram, main_segment::records_pending) = 1;
    word(rdram, game_phase) = mode_playing;
    word(rdram, main_segment::game_mode) = 0;
    // Each pair gives the address where a bank's name is kept and the text to put there. The text
    // must be in place before the load, because the load is handed the address and not the text.
    const std::vector<std::pair<uint32_t, std::string>> banks = {{period_sound_bank, "BREAK"},
                                                                 {main_segment::team_bank_b, "TEAM_B"},
                                                                 {main_segment::team_bank_a, "TEAM_A"},
                                                                 {final_sound_bank, "MUSIC"},
                                                                 {menu_bank_name, "MENU"}};
    for (const auto& [name, text] : banks) {
        ram.write_string(name, text);
        console.call_on_console_thread(func_8027BF50, {name});
    }
    // These two names are written but not loaded here. The test expects both banks to be loaded
    // once afterwards, so the match's end itself has to load them.
    ram.write_string(front_end_bank_name, "FRONT");
    ram.write_string(main_segment::voice_bank, "VOICES");
    word(rdram, main_segment::display_enabled) = 1;
}

// Plants the scene anew for a test, after the base class has set up the console that the planting
// writes to.
class MatchEnd : public screen_test::ScreenTest {
protected:
    MatchEnd() : ScreenTest({section()}) {}

    void SetUp() override {
        ScreenTest::SetUp();
        match_test::reset_fakes();
        plant_match_end(console);
    }
    // The count of games played is a 16-bit field, so it is read as a half and widened.
    uint32_t played(uint32_t record) { return half(rdram(), record + main_segment::player_record::played); }
};

TEST_F(MatchEnd, TheResultGoesIntoTheTournamentTheSeasonOrTheRecordsByTheMode) {
    struct Case {
        const char* name;
        uint32_t game_mode; // the word func_8025A26C reads
        // The index has already moved past the period that ended: 4 follows the fourth quarter and
        // 7 the third overtime. That is why a tie at 4 goes unrecorded while a tie at 7 is
        // recorded.
        uint32_t period;
        int32_t side_0, side_1;
        bool recorded;   // the named players' records
        // Independent of the records: a tournament game tied at 10-10 after the fourth quarter is
        // handed over although no player's record changes.
        bool tournament; // the party tournament's hook
    };
    const Case cases[] = {
        {"an exhibition decided in the fourth quarter", 0, 4, 21, 14, true, false},
        {"an exhibition decided in overtime", 0, 6, 24, 21, true, false},
        {"an exhibition ended tied by a house rule", 0, 4, 14, 14, false, false},
        {"an exhibition tied through the third overtime", 0, 7, 17, 17, true, false},
        {"a tournament game ended tied", 1, 4, 10, 10, false, true},
        {"a tournament game tied through the third overtime", 1, 7, 10, 10, true, true},
        {"a season game", 2, 4, 21, 14, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The call under test consumes what was planted, clearing flags, unloading banks and
        // setting the period index to 0, so the fakes and the scene are renewed before each case.
        match_test::reset_fakes();
        plant_match_end(console);
        // The two counts differ, so a record updated from the wrong player shows up: 3 must become
        // 4 and 8 must become 9.
        half(rdram(), alice + main_segment::player_record::played) = 3;
        half(rdram(), bob + main_segment::player_record::played) = 8;
        word(rdram(), main_segment::game_mode) = test.game_mode;
        word(rdram(), period_index) = test.period;
        set_scores(rdram(), test.side_0, test.side_1);
        run_call(ovl_a_func_803033A4, {});

        EXPECT_EQ(word(rdram(), game_phase), mode_over);
        EXPECT_EQ(word(rdram(), kept_start_entry), 0x1234u);
        EXPECT_EQ(word(rdram(), main_segment::start_entry_word), 0u);
        EXPECT_EQ(word(rdram(), main_segment::select_ports), 0u);
        EXPECT_EQ(word(rdram(), main_segment::records_pending), 0u);
        EXPECT_EQ(word(rdram(), period_index), 0u);
        EXPECT_EQ(match_test::fakes().tournaments_recorded, test.tournament ? 1u : 0u);

        EXPECT_EQ(played(alice), test.recorded ? 4u : 3u);
        EXPECT_EQ(played(bob), test.recorded ? 9u : 8u);
        EXPECT_EQ(played(unused), 0u) << "no port takes the word before the records";
        const uint32_t port_entry = main_segment::port_player_records;
        // The copies are checked just for recorded games. The two ports that must stay empty are
        // checked below in all the cases.
        if (test.recorded) {
            EXPECT_EQ(console.ram().read_string(port_entry), "ALICE1234") << "port 0's entry";
            EXPECT_EQ(console.ram().read_string(port_entry + 60 * 3), "BOB  9876") << "port 3's entry";
            // Nothing here plants a count in the listed entry, so the 4 expected is the updated
            // count of alice's own record, 3 plus one.
            EXPECT_EQ(half(rdram(), main_segment::saved_player_records + 60 * alice_listed +
                                        main_segment::player_record::played),
                      4u)
                << "the named table's entry of the same name";
        }
        EXPECT_EQ(word(rdram(), port_entry + 60 * 1), 0u) << "no entry for the port without a slot";
        EXPECT_EQ(word(rdram(), port_entry + 60 * 2), 0u) << "no entry for the player without a name";

        // The sound and the display are wound down in every mode.
        const std::vector<std::string> banks = loaded_banks(console.ram());
        for (const char* gone : {"BREAK", "TEAM_A", "TEAM_B", "MUSIC", "MENU"})
            EXPECT_EQ(std::count(banks.begin(), banks.end(), gone), 0) << gone;
        EXPECT_EQ(console.ram().read_string(menu_bank_name), "FRONT");
        EXPECT_EQ(std::count(banks.begin(), banks.end(), "FRONT"), 1);
        EXPECT_EQ(std::count(banks.begin(), banks.end(), "VOICES"), 1);
        EXPECT_EQ(word(rdram(), main_segment::display_enabled), 0u);
    }
}

// Both words are 0 whatever the argument, so no button press moves the run along.
std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

TEST(MatchEndResume, TheMatchsEndResumesWhileItShowsARecordCard) {
    constexpr uint32_t block = 0x806EB000;
    const main_test::Scenario scenario{
        [](main_test::MainConsole& console) {
            plant_match_end(console);
            // Index 4 with a 7-3 score is a decided game in mode 0, which takes the path that
            // updates the records.
            word(console.rdram(), period_index) = 4;
            set_scores(console.rdram(), 7, 3);
            // Port 0's player played every period: his record card shows.
            word(console.rdram(), main_segment::periods_played_mask) = 0xF;
            // The first word is the address of ovl_a_func_803033A4, the routine the scenario is to
            // run; the other five are 0.
            console.ram().write_words(block, std::vector<uint32_t>{0x803033A4, 0, 0, 0, 0, 0});
        },
        {{0, block}},
        no_input,
        nullptr,
        {game_phase, mode_over},
    };
    // The state is saved at 4 and restored at 6, and these have to fall while the card is up for
    // the test to cover it.
    main_test::expect_resumed_run(scenario, 4, 6, 40, {ovl_a::section()});
}

} // namespace
