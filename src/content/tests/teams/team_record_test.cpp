// The team record's setters and the store's queries.
#include <content/team_store.hpp>

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace quarn::teamdata;

template <std::size_t N>
std::array<uint8_t, N> bytes_of(const std::string& text) {
    // Starts as zeros, so a short text is zero-filled and a long one is cut at N bytes.
    std::array<uint8_t, N> bytes{};
    std::copy_n(text.begin(), std::min(N, text.size()), bytes.begin());
    return bytes;
}

TEST(TeamRecord, JerseyNumbersKeepTwoDecimalDigits) {
    struct Case {
        int number;
        uint8_t stored;
    };
    // Each decimal digit takes four bits: 23 becomes 0x23, and 105 loses its hundreds and becomes
    // 0x05.
    for (const Case& c : {Case{7, 0x07}, Case{23, 0x23}, Case{105, 0x05}, Case{99, 0x99}}) {
        Team team;
        team.set_number(4, c.number);
        EXPECT_EQ(team.players[4].number, c.stored) << c.number;
    }
}

TEST(TeamRecord, TextsAreCutAndZeroFilled) {
    Team team;
    // The select name is also put in capitals.
    team.set_select("bears");
    EXPECT_EQ(team.select, bytes_of<16>("BEARS"));
    team.set_select("abcdefghijklmnopqrst");
    EXPECT_EQ(team.select, bytes_of<16>("ABCDEFGHIJKLMNOP")) << "16 bytes and no zero byte";
    team.set_nickname(std::string(40, 'n'));
    EXPECT_EQ(team.nickname_text(), std::string(32, 'n'));
    team.set_city("Tulsa");
    EXPECT_EQ(team.city, bytes_of<32>("Tulsa"));
    team.set_abbr("TULSA");
    EXPECT_EQ(team.abbr, bytes_of<4>("TULS"));
    team.set_last(15, "Longlastnamefellow");
    EXPECT_EQ(team.last(15), "Longlastnamefell");
    team.players[2].call = 9;
    team.clear_call(2);
    EXPECT_EQ(team.players[2].call, 0);
}

TEST(TeamRecord, ArtNeedsAllThirtyValues) {
    std::vector<uint8_t> bytes(60);
    // Thirty big-endian 16-bit values, each different: value 0 is 0x0140 and value 29 is 0x1E5D.
    // Twenty go to the uniforms, nine to the art and the last to the right helmet.
    for (std::size_t i = 0; i < 30; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(i + 1);
        bytes[2 * i + 1] = static_cast<uint8_t>(0x40 + i);
    }
    Team team;
    // One byte short, the last value is incomplete, and the whole input is refused rather than
    // used in part.
    team.set_art(std::span(bytes).first(59));
    EXPECT_EQ(team, Team{}) << "59 bytes change nothing";
    team.set_art(bytes);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(team.uniform[static_cast<std::size_t>(i)], (i + 1) << 8 | (0x40 + i));
    // Home and away alternate: 2 * 3 + 1 = 7, whose bytes are 0x08 and 0x47.
    EXPECT_EQ(team.uniform_part(3, 1), 0x0847) << "part 3 of the away side is entry 7";
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(team.art[static_cast<std::size_t>(i)], (i + 21) << 8 | (0x40 + 20 + i));
    EXPECT_EQ(team.vs_helmet_right, 30 << 8 | (0x40 + 29));
}

TEST(TeamStore, ClashesReadTheUpperTriangle) {
    Store empty;
    EXPECT_FALSE(empty.clashes(0, 0));
    Store store;
    ClashMatrix matrix(6, std::vector<bool>(6));
    // The lower index picks the row, so both orders of 2 and 5 read this cell.
    matrix[2][5] = true; // upper triangle
    matrix[4][1] = true; // lower triangle: never read
    store.set_all(std::vector<Team>(6), matrix);
    EXPECT_TRUE(store.clashes(5, 2));
    EXPECT_TRUE(store.clashes(2, 5));
    EXPECT_FALSE(store.clashes(1, 4));
    EXPECT_FALSE(store.clashes(4, 1));
    EXPECT_FALSE(store.clashes(2, 9)) << "beyond the row";
    EXPECT_FALSE(store.clashes(-1, 2));
    EXPECT_EQ(store.clash, matrix) << "kept as given, both triangles";
}

TEST(TeamStore, SetAllEmptiesThePackedTeams) {
    Store store;
    // Put there first so that set_all has something to drop; the empty matrix passed with the
    // teams is accepted.
    store.packed.resize(3);
    store.set_all(std::vector<Team>(2), {});
    EXPECT_TRUE(store.packed.empty());
    EXPECT_EQ(store.teams.size(), 2u);
}

TEST(TeamStore, FindsTheFirstTeamOfAFranchise) {
    std::vector<Team> teams(4);
    teams[0].franchise = "ARI";
    teams[2].franchise = "DAL";
    teams[3].franchise = "DAL";
    Store store;
    store.set_all(teams, {});
    // The pointer leads into the store's own vector, so it is good only until the teams are
    // replaced. Slots 2 and 3 both match and the lower wins; case counts.
    EXPECT_EQ(store.find("DAL"), &store.teams[2]);
    EXPECT_EQ(store.find(""), &store.teams[1]) << "an empty id finds the first team without a franchise";
    EXPECT_EQ(store.find("dal"), nullptr);
    EXPECT_EQ(store.franchise_of_slot(), (std::vector<std::string>{"ARI", "", "DAL", "DAL"}));
}

} // namespace
