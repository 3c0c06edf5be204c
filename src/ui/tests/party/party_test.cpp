// Party tournaments: the typed names and the bracket Create builds, the
// block handed to the game's tournament menu on crafted console RAM, saved
// after a match and restored in a new run, the standings, and
// tournament.bin files that must be ignored.
#include "../settings/settings_environment.hpp"

#include "../../src/party/party_block.hpp"

#include <ui/party.hpp>
#include <ui/services.hpp>

#include <dideveui/config_modal.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/waits.hpp>

#include <main_segment/menu_names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <numeric>

namespace {

namespace fs = std::filesystem;
using quarn::party::Block;

namespace tournament = main_segment::tournament;
using main_segment::tournament_menu_cursor;
// Addresses count bytes, so adding 2 picks the second halfword.
constexpr uint32_t game_settings = main_segment::rule_halfwords + 2;
using main_segment::period_points;
// Offset of the bracket's nodes in a block: a 12-byte header and eight player records of 60 bytes
// come first, 12 + 8 * 60 = 492. Fifteen nodes of 5 bytes follow, up to 567, and one last byte
// makes 568.
constexpr size_t tree = 492;

fs::path file() { return settings_test::folder() / "tournament.bin"; }

// A file that is not there gives an empty block, because the stream iterator is at its end from
// the start.
Block read_file() {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Truncates, so that a shorter block is not followed by the tail of the file written before it.
void write_file(const Block& bytes) {
    std::ofstream out(file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The order that leaves everyone where they were typed: place i goes to player i.
std::vector<int> in_order(size_t n) {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// Node by node: player, parent, first child, second child.
std::vector<std::array<int, 4>> nodes_of(const Block& block) {
    std::vector<std::array<int, 4>> nodes;
    // Fifteen nodes are a full tree for eight players: the final is node 0, the semifinals 1 and
    // 2, the first round 3 to 6, the leaves 7 to 14. Each node takes 5 bytes, of which the fifth
    // is not compared.
    for (size_t node = 0; node < 15; ++node) {
        const size_t at = tree + 5 * node;
        nodes.push_back({block[at], block[at + 1], block[at + 2], block[at + 3]});
    }
    return nodes;
}

// A name is cut to fit, put in capitals and trimmed, and one with nothing left is dropped. Letters
// outside ASCII, control characters and percent signs vanish without a gap, so "50%" gives "50"
// and "%%" gives no name. Nine names come through whole: the limit of eight is not applied here
// but when Create is pressed.
TEST(PartyNames, TypedNamesBecomeNamesTheGameCanPrint) {
    struct Case {
        const char* typed;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases{
        {"sam, ,alexander the great ,jo", {"SAM", "ALEXANDER", "JO"}},
        {"Zoë,Jürgen Åse", {"ZO", "JRGEN SE"}},
        {"\x1B%dcBOB, 50%, %%", {"DCBOB", "50"}},
        {"  ,  ,", {}},
        {"a,b,c,d,e,f,g,h,i", {"A", "B", "C", "D", "E", "F", "G", "H", "I"}},
        {"\tkim", {"KIM"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quarn::party::parse_names(c.typed), c.names) << c.typed;
}

TEST(PartyBracket, FewerPlayersCollapseTheTreeIntoByes) {
    constexpr int none = 0xFF;
    // Five players as typed: the first name has the bye of node 4 and meets
    // the winner of the fourth and fifth (node 3) in node 1; the second and
    // third meet in node 2.
    const Block five = quarn::party::build_image({"A", "B", "C", "D", "E"}, true, in_order(5));
    // A bye is a node that holds its player from the start and has no children, as node 4 does
    // with player 0. Node 3 is a match still to play: no player yet, and children 7 and 8 holding
    // players 3 and 4. Nodes 9 to 14 are not needed for five players and hold 0xFF in all four
    // bytes.
    const std::vector<std::array<int, 4>> expected_five{
        {none, none, 1, 2},       {none, 0, 3, 4},          {none, 0, 5, 6},          {none, 1, 7, 8},
        {0, 1, none, none},       {1, 2, none, none},       {2, 2, none, none},       {3, 3, none, none},
        {4, 3, none, none},       {none, none, none, none}, {none, none, none, none}, {none, none, none, none},
        {none, none, none, none}, {none, none, none, none}, {none, none, none, none}};
    EXPECT_EQ(nodes_of(five), expected_five);
    EXPECT_EQ(std::string(five.begin(), five.begin() + 5), "PARTY");
    // Byte 7 is the number of players and byte 8 the series flag given as the second argument.
    EXPECT_EQ((std::vector<int>{five[5], five[6], five[7], five[8]}), (std::vector<int>{0, 0, 5, 1}));
    // Record i starts at 12 + 60 * i with the name, so the fifth player's name is at 252.
    EXPECT_EQ(five[12 + 60 * 4], 'E');
    // The one byte after the last node: 492 + 15 * 5 = 567.
    EXPECT_EQ(five[567], 0);

    // Eight: the first two meet in node 3, the next two in node 4 and so on.
    const Block eight = quarn::party::build_image({"A", "B", "C", "D", "E", "F", "G", "H"}, false, in_order(8));
    for (int leaf = 0; leaf < 8; ++leaf)
        EXPECT_EQ(nodes_of(eight)[7 + static_cast<size_t>(leaf)][0], leaf);
    EXPECT_EQ(nodes_of(eight)[3], (std::array<int, 4>{none, 1, 7, 8}));
    EXPECT_EQ(eight[8], 0) << "one game per match";

    // Two: the final's children are the players.
    const Block two = quarn::party::build_image({"A", "B"}, false, {1, 0});
    // The order {1, 0} puts player 1 in the first place. Both players sit directly under node 0,
    // and node 3 and those below it stay unused.
    EXPECT_EQ(nodes_of(two)[1], (std::array<int, 4>{1, 0, none, none}));
    EXPECT_EQ(nodes_of(two)[2], (std::array<int, 4>{0, 0, none, none}));
    EXPECT_EQ(nodes_of(two)[3], (std::array<int, 4>{none, none, none, none}));
}

TEST(PartyFiles, DamagedTournamentFilesAreIgnored) {
    const Block good = quarn::party::build_image({"SAM", "JO", "PAT"}, false, in_order(3));
    ASSERT_TRUE(quarn::party::valid_file_block(good));
    struct Case {
        const char* name;
        Block bytes;
    };
    // A block is exactly 568 bytes, so one byte fewer and one byte more are both refused.
    std::vector<Case> cases{{"567 bytes", Block(good.begin(), good.end() - 1)}};
    Block grown = good;
    grown.push_back(0);
    cases.push_back({"569 bytes", grown});
    Block count_nine = good;
    // There are only eight records, so a count of 9 would reach past them into the nodes.
    count_nine[7] = 9;
    cases.push_back({"count 9", count_nine});
    Block player_out = good;
    // Three players have the indices 0 to 2, so 3 is the first one out of range.
    player_out[tree + 5 * 4] = 3;
    cases.push_back({"player byte at the count", player_out});
    Block player_negative = good;
    // Read as a signed byte, 0xFF is -1 and stands for no player; 0xFE is -2, the nearest value
    // that is neither that nor a player.
    player_negative[tree + 5 * 4] = 0xFE;
    cases.push_back({"player byte -2", player_negative});
    Block link_out = good;
    // Nodes run from 0 to 14, so 15 is the first link that leads out of the tree. Offset 2 in a
    // node is its first child.
    link_out[tree + 5 * 1 + 2] = 15;
    cases.push_back({"child 15", link_out});
    Block long_name = good;
    // The name field is 10 bytes with its zero byte, so filling all ten leaves a name of no known
    // end.
    std::fill(long_name.begin() + 12 + 60, long_name.begin() + 12 + 60 + 10, 'X');
    cases.push_back({"name without its zero byte", long_name});
    Block unused_record = good;
    // Record 7 belongs to no one in a bracket of three, yet its name must end in a zero byte too.
    std::fill(unused_record.begin() + 12 + 60 * 7, unused_record.begin() + 12 + 60 * 7 + 10, 'Y');
    cases.push_back({"unused record's name without its zero byte", unused_record});

    // The same RAM serves all the cases. A block handed over would set the state word and put the
    // 'P' of "PARTY" in the record's first byte, so two zeros show that nothing was.
    velmor_test::ConsoleRam ram;
    for (const Case& c : cases) {
        EXPECT_FALSE(quarn::party::valid_file_block(c.bytes)) << c.name;
        write_file(c.bytes);
        quarn_tournament_menu(ram.rdram());
        EXPECT_EQ(ram.read_word(tournament::state), 0u) << c.name;
        EXPECT_EQ(ram.read_byte(tournament::record), 0u) << c.name;
    }
    fs::remove(file());
}

// Outside the fixture, so that the notice callback can reach it without a capture. It outlives
// each test, which is why SetUp empties it.
std::vector<std::string> notices;

// Starts each test without a tournament file and with the notices collected here. The other
// services stay as they were, and the saved set is put back at the end because the services are
// shared by the whole program.
class Party : public testing::Test {
protected:
    void SetUp() override {
        fs::remove(file());
        saved = quarn::product_ui_services();
        quarn::ProductUiServices services = saved;
        services.post_notice = [](const std::string& text) { notices.push_back(text); };
        quarn::set_product_ui_services(services);
        notices.clear();
    }
    void TearDown() override { quarn::set_product_ui_services(saved); }

    quarn::ProductUiServices saved;
};

dideve::config::Config& party() { return dideveui::config::get_config("party"); }

TEST_F(Party, CreateHandsTheBracketToTheGameWhichSavesItAfterEachMatch) {
    // Nine names: the notice, nothing made.
    party().update_option_value("names", std::string("a,b,c,d,e,f,g,h,i"));
    // Create is a switch used as a button: setting it to true is the press.
    party().update_option_value("create", true);
    EXPECT_EQ(std::get<bool>(party().get_option_value("create")), false) << "the button is put back";
    EXPECT_EQ(notices, std::vector<std::string>{
                           "Tournament: type 2 to 8 names in Player Names, separated by commas, then Create."});
    velmor_test::ConsoleRam ram;
    quarn_tournament_menu(ram.rdram());
    EXPECT_EQ(ram.read_word(tournament::state), 0u);
    EXPECT_EQ(quarn::party_standings(), "No tournament yet.");

    // Within two seconds of that press a press does nothing; the test waits
    // the time out on the status the next press posts.
    party().update_option_value("names", std::string("sam, jo ,pat"));
    // These two choices decide the block expected below: seeding 1 keeps the typed order, and
    // series 1 sets the series flag.
    party().update_option_value("seeding", 1u);
    party().update_option_value("series", 1u);
    ASSERT_TRUE(velmor_test::wait_until([] {
        party().update_option_value("create", true);
        std::lock_guard lock(settings_test::recorded().mutex);
        const auto& statuses = settings_test::recorded().statuses;
        return std::find(statuses.begin(), statuses.end(),
                         "Tournament ready: 3 players. Open Tournament on the main menu") != statuses.end();
    }));

    // All bits set beforehand, so that the cleared ones show: 0xFFFF becomes 0xFF8F, with bits 4
    // to 6 cleared and the other settings kept.
    ram.write_half(game_settings, 0xFFFF);
    // Any value but 0 will do, to show that a new bracket moves the cursor back to the top.
    ram.write_word(tournament_menu_cursor, 5);
    quarn_tournament_menu(ram.rdram());
    const Block made = quarn::party::build_image({"SAM", "JO", "PAT"}, true, in_order(3));
    EXPECT_EQ(ram.read_bytes(tournament::record, 568), made);
    EXPECT_EQ(ram.read_word(tournament::state), 0x8000u);
    EXPECT_EQ(ram.read_word(tournament_menu_cursor), 0u);
    EXPECT_EQ(ram.read_half(game_settings), 0xFF8Fu) << "the shortest quarters";
    // The file is written as soon as the game has the bracket, before any match is played.
    EXPECT_EQ(read_file(), made);
    EXPECT_EQ(quarn::party_standings(), "SAM  0-0  (0 for, 0 against)\nJO  0-0  (0 for, 0 against)\n"
                                        "PAT  0-0  (0 for, 0 against)\n");

    // The game plays a match, SAM beats PAT 21-14, and records it; then a
    // 21-21 tie is recorded too.
    ram.write_half(tournament::record + 12 + 10, 1);
    // In a record, offset 10 counts games, 12 wins, 16 points scored and 18 points allowed. Losses
    // are games less wins: SAM has 1 - 1 = 0, and PAT, with one game and no win, has 1.
    ram.write_half(tournament::record + 12 + 12, 1);
    ram.write_half(tournament::record + 12 + 16, 21);
    ram.write_half(tournament::record + 12 + 18, 14);
    ram.write_half(tournament::record + 12 + 120 + 10, 1);
    ram.write_half(tournament::record + 12 + 120 + 16, 14);
    ram.write_half(tournament::record + 12 + 120 + 18, 21);
    // The score is added up from the periods: 14 + 7 = 21 for one side against 14 for the other.
    // The 7 written further down at offset 32 brings the second side to 21 as well, which makes
    // the tie.
    ram.write_word(period_points, 14);
    ram.write_word(period_points + 12, 7);
    ram.write_word(period_points + 28, 14);
    quarn_tournament_recorded(ram.rdram());
    EXPECT_EQ(read_file(), ram.read_bytes(tournament::record, 568));
    // The one notice is still the one about the nine names.
    EXPECT_TRUE(notices.size() == 1) << "no tie";
    ram.write_word(period_points + 32, 7);
    quarn_tournament_recorded(ram.rdram());
    EXPECT_EQ(notices.back(), "Tie game: tournament games can't end in a tie, so this match is played again.");

    // The final is decided for SAM. A new run of the program restores the
    // bracket from tournament.bin and shows the standings.
    ram.write_byte(tournament::record + tree, 0);
    // The byte just written is the player of node 0, the final, and 0 is SAM. Recording again
    // saves it, so that the new run finds a champion in the file.
    quarn_tournament_recorded(ram.rdram());
    // A folder beside this run's own, cleared first in case an earlier run left it behind.
    const fs::path again = settings_test::folder().string() + "-party";
    fs::remove_all(again);
    fs::create_directories(again / "rules");
    fs::copy(file(), again / "tournament.bin");
    EXPECT_TRUE(settings_test::start_again(again, "PartyRestart.*"));
    fs::remove_all(again);
    fs::remove(file());
}

// GoogleTest passes over the DISABLED_ prefix in an ordinary run, where the file this test needs
// is not there. The test above starts it with the file in place.
TEST(PartyRestart, DISABLED_TheBracketComesBackWithItsStandings) {
    EXPECT_EQ(quarn::party_standings(), "CHAMPION: SAM\n\nSAM  1-0  (21 for, 14 against)\nJO  0-0  (0 for, 0 against)\n"
                                        "PAT  0-1  (14 for, 21 against)\n")
        << "read from the file before the game has it";
    velmor_test::ConsoleRam ram;
    ram.write_word(tournament_menu_cursor, 5);
    quarn_tournament_menu(ram.rdram());
    EXPECT_EQ(ram.read_word(tournament::state), 0x8000u);
    EXPECT_EQ(ram.read_bytes(tournament::record, 568), read_file());
    // Creating a bracket sets the cursor to 0; restoring one must leave the player's place in the
    // menu alone.
    EXPECT_EQ(ram.read_word(tournament_menu_cursor), 5u) << "a restored bracket is not a new one";
}

} // namespace
