// Hand-written pack files read with every rule of the pack format: the good
// ones give what they say, and each broken one is refused with the exact
// message that tells its author what to fix.
#include "pack_document.hpp"

#include <content/content_pack.hpp>
#include <content/franchises.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using quarn::pack::PackRead;
using quarn::pack::read_pack_file;

// Packs are read from files in this folder, or from JSON text put together in the tests, and
// either the resulting members or the exact failure message is compared. A good file is checked
// value by value; the files in "broken" are paired one to one with their messages. Limits that
// need many small variants go through parse_text() and failure_of(), which skip the file and call
// the parser directly. The last two tests cover the franchise table and the short name made from a
// pack's path.
const fs::path packs = fs::path(CONTENT_TEST_PACKS);

// The name is relative to the packs folder and may hold a subfolder, as "broken/id.json" does.
PackRead read(const std::string& name) { return read_pack_file(packs / name); }

TEST(PackFormat, TeamEditsSayWhatTheyChange) {
    const PackRead read_back = read("team_edits.json");
    // An ASSERT, because the next line dereferences the pack, which is empty after a failed read;
    // the failure is printed to say why.
    ASSERT_TRUE(read_back.pack) << read_back.failure;
    // A reference into read_back, good for as long as that result lives.
    const quarn::pack::Pack& pack = *read_back.pack;
    EXPECT_EQ(pack.id, "edits-2026");
    EXPECT_EQ(pack.title, "Edits 2026");
    EXPECT_EQ(pack.version, "2026.10.16");
    ASSERT_EQ(pack.teams.size(), 3u);
    const quarn::pack::TeamEdit& dallas = pack.teams[0];
    EXPECT_EQ(dallas.franchise, "DAL");
    EXPECT_EQ(dallas.city, "Dallas");
    EXPECT_EQ(dallas.select, "Big D");
    EXPECT_EQ(dallas.abbr, "DST");
    // Ratings the file leaves out stay empty rather than 0, so an edit of two ratings can be told
    // from one that sets all five.
    EXPECT_EQ(dallas.ratings, (quarn::pack::Ratings{5, std::nullopt, std::nullopt, 2, std::nullopt}));
    ASSERT_EQ(dallas.players.size(), 3u);
    const quarn::pack::PlayerEdit& passer = dallas.players[0];
    EXPECT_EQ(passer.last, "O'Neil");
    EXPECT_EQ(passer.number, 7);
    // Compared exactly, so the number in the file must end up as the nearest float to 1.1.
    EXPECT_EQ(passer.size, 1.1f);
    EXPECT_EQ(passer.skin, 2);
    EXPECT_EQ(passer.heavy, 1);
    EXPECT_TRUE(passer.silence_call) << "a new name silences the old call unless kept";
    // The name the edit expects to find in the slot is kept apart from the new name.
    EXPECT_EQ(dallas.players[1].expect_last, "Walker");
    EXPECT_FALSE(dallas.players[1].silence_call) << "kept";
    EXPECT_FALSE(dallas.players[2].silence_call) << "no new name: the call stays";
    // A team entry may leave out its city, and that reads as no value, not as an empty text.
    EXPECT_FALSE(pack.teams[2].city);
    EXPECT_FALSE(pack.league);
    EXPECT_FALSE(pack.season);
}

TEST(PackFormat, ASeasonOfEighteenWeeks) {
    const PackRead read_back = read("season_18.json");
    ASSERT_TRUE(read_back.pack) << read_back.failure;
    const quarn::SeasonData& season = *read_back.pack->season;
    EXPECT_EQ(season.year, 2026);
    // Divisions are listed as four of the AFC, then four of the NFC, so index 7 is the last of the
    // NFC's and index 3 the last of the AFC's.
    EXPECT_EQ(season.division_names[7], "NFC West");
    EXPECT_EQ(season.division_teams[3], (std::array<std::string, 4>{"HOU", "IND", "JAX", "KC"}));
    ASSERT_EQ(season.schedule.size(), 18u);
    // 16 games take in all 32 franchises, since none may play twice in a week.
    EXPECT_EQ(season.schedule[0].size(), 16u);
    // The away team comes first in the pair and the home team second.
    EXPECT_EQ(season.schedule[0][0], (std::pair<std::string, std::string>{"ARI", "WAS"}));
}

// 2 and 31 are the smallest and largest numbers of teams a league may list, so both ends are read
// here.
TEST(PackFormat, LeaguePaksOfTwoAndThirtyOneTeams) {
    const PackRead two = read("league_2.json");
    ASSERT_TRUE(two.pack) << two.failure;
    const quarn::pack::League& league = *two.pack->league;
    EXPECT_EQ(league.name, "River League");
    EXPECT_FALSE(league.tournament);
    EXPECT_TRUE(league.play_editor);
    // One tier of two teams. Ids keep the case they are written in.
    EXPECT_EQ(league.ladder, (std::vector<std::vector<std::string>>{{"RVR", "lks"}}));
    // This list needs four entries, so a league of two teams has to name its teams more than once.
    EXPECT_EQ(league.ladder_done, (std::vector<std::string>{"lks", "RVR", "lks", "RVR"}));
    ASSERT_EQ(league.teams.size(), 2u);
    const quarn::pack::LeagueTeam& rivets = league.teams[0];
    EXPECT_EQ(rivets.announcer, "base");
    EXPECT_EQ(rivets.cpu_skill, 9);
    // A uniform stays as the text of the file: a franchise id with ".home" or ".away" after it, or
    // the bare id, as in the next line.
    EXPECT_EQ(rivets.uniform_home, "DAL.away");
    EXPECT_EQ(rivets.uniform_away, "NYG");
    EXPECT_EQ(rivets.uniform_files, (std::map<int, std::string>{{11, "rivets_j.wms"}})) << "lower-cased, away jersey";
    EXPECT_EQ(rivets.vs_helmet_right, "rivets_h.wms");
    EXPECT_EQ(rivets.clashes_with, std::vector<std::string>{"lks"});
    EXPECT_EQ(league.teams[1].announcer, "none");
    EXPECT_EQ(league.teams[1].select, "The Loons");
    EXPECT_EQ(rivets.select, "River City") << "the city when no select name is given";

    const PackRead thirty_one = read("league_31.json");
    ASSERT_TRUE(thirty_one.pack) << thirty_one.failure;
    EXPECT_EQ(thirty_one.pack->league->teams.size(), 31u);
    EXPECT_TRUE(thirty_one.pack->league->tournament);
}

// Each file breaks one rule; the read stops at it.
TEST(PackFormat, EachBrokenRuleHasItsMessage) {
    // Each pair is a file's name without ".json" and the whole message expected. The start of a
    // message tells how far the read had come: a player without a slot is "team DAL player", and
    // once the slot is known it becomes "team DAL slot 3". For "format_type" the text is the JSON
    // library's own exception. The "city_drawn" text is split after \xA9 because the 'a' that
    // follows is a hex digit and would be taken into the escape.
    const std::pair<const char*, const char*> cases[] = {
        {"top_unknown_key", R"(pack: unknown key "colour")"},
        {"top_not_object", "pack must be an object"},
        {"format", R"("format" must be "quarn-pack/2" for the 2026 build)"},
        {"format_type", "[json.exception.type_error.302] type must be string, but is number"},
        {"requires_rom", R"("requires_rom" must be "quarn2000-teamplus")"},
        {"id", R"("id" must be 1-40 letters, digits, '-' or '_')"},
        {"version", R"("version" must be text, e.g. "2026.10.16")"},
        {"league_with_season", R"(a league pak has no "order" or "season" (it plays Arcade, not Season))"},
        {"order_not_list", R"("order" must be a list of franchise ids)"},
        {"order_unknown", R"("order": unknown franchise 5)"},
        {"order_twice", R"("order": DAL appears twice)"},
        {"order_short", R"("order" must list all 32 franchises)"},
        {"teams_not_list", R"("teams" must be a list)"},
        {"team_not_object", "team entry must be an object"},
        {"team_unknown_key", R"(team entry: unknown key "colour")"},
        {"team_franchise", R"(team entry: "franchise" must be one of ARI ATL ... WAS)"},
        {"team_twice", "team DAL appears twice"},
        {"city_long", R"(team DAL: "city" must be 1-15 characters ("Dallas Fort Worth"))"},
        {"city_type", R"(team DAL: "city" must be a string)"},
        {"city_drawn", "team DAL: \"city\" has characters the game can't draw (\"Montr\xC3\xA9"
                       "al\")"},
        {"abbr_long", R"(team DAL: "abbr" must be 1-3 characters ("DALL"))"},
        {"ratings_unknown", R"(team DAL ratings: unknown key "kicking")"},
        {"rating_range", R"(team DAL ratings: "passing" must be 0-5 (got 6))"},
        {"rating_whole", R"(team DAL ratings: "passing" must be a whole number)"},
        {"players_not_list", R"(team DAL: "players" must be a list)"},
        {"player_unknown_key", R"(team DAL player: unknown key "first")"},
        {"slot_missing", R"(team DAL player: missing "slot")"},
        {"slot_range", R"(team DAL player: "slot" must be 0-15 (got 16))"},
        {"slot_whole", R"(team DAL player: "slot" must be a whole number)"},
        {"slot_twice", "team DAL slot 3 appears twice"},
        {"expect_unknown_key", R"(team DAL slot 3 expect: unknown key "first")"},
        {"expect_missing_last", R"(team DAL slot 3 expect: missing "last")"},
        {"last_digit", R"(team DAL slot 3: "last" has characters the game can't draw ("Smith2"))"},
        {"number_range", R"(team DAL slot 3: "number" must be 0-99 (got 100))"},
        {"skin_range", R"(team DAL slot 3: "skin" must be 0-5 (got 6))"},
        {"heavy_range", R"(team DAL slot 3: "heavy" must be 0-1 (got 2))"},
        {"size_text", R"(team DAL slot 3: "size" must be a number)"},
        {"size_range", R"(team DAL slot 3: "size" must be 0.90-1.30 (vanilla 1.05))"},
        {"announcer_call", R"(team DAL slot 3: "announcer_call" must be "none" or "keep")"},
        {"season_unknown_key", R"(season: unknown key "weeks")"},
        {"year_missing", R"(season: missing "year")"},
        {"year_whole", R"(season: "year" must be a whole number)"},
        {"year_range", R"(season: "year" must be 2000-2100 (got 1999))"},
        {"divisions_count",
         R"(season: "divisions" must list 8 divisions (AFC East, North, South, West, then the NFC's))"},
        {"division_unknown_key", R"(season division 1: unknown key "conference")"},
        {"division_name", R"(season division 2: missing "name")"},
        {"division_teams", R"(season division 1: "teams" must list 4 franchises)"},
        {"division_franchise", R"(season division 1: unknown franchise "XXX")"},
        {"division_twice", "season: DAL is in two divisions"},
        {"schedule_long", R"(season: "schedule" must list 1-18 weeks)"},
        {"week_games", "season week 1 must be a list of at most 16 games"},
        {"game_shape", R"(season week 1: each game must be [away, home] franchise ids (got ["ARI","DAL","NYG"]))"},
        {"plays_twice", "season week 2: DAL plays twice"},
        {"league_unknown_key", R"(league: unknown key "tiers")"},
        {"league_name", R"(league: missing "name")"},
        {"modes_not_list", R"(league: "modes" must be a list)"},
        {"modes_value", R"(league: modes are "arcade", "tournament" and "play_editor" (got "Arcade"))"},
        {"league_one_team", R"(a league pak's "teams" must list 2-31 teams)"},
        {"league_team_unknown_key", R"(league team: unknown key "colour")"},
        {"league_team_id", R"(league team: missing "id")"},
        {"league_team_franchise_id", "team DAL: use an id that isn't an Ostrel franchise's"},
        {"league_team_twice", "team RVR appears twice"},
        {"league_team_base",
         R"(team RVR: "base" must be an Ostrel franchise id (ARI ... WAS): its CPU plays, skill and art)"},
        {"league_team_city", R"(team RVR: missing "city")"},
        {"league_team_announcer", R"(team RVR: "announcer" must be "none" or "base")"},
        {"league_team_cpu_skill", R"(team RVR: "cpu_skill" must be 3-11 (got 12))"},
        {"uniform_files_type", R"(team RVR: "uniform_files" must be an object)"},
        {"uniform_files_part", R"(team RVR: unknown uniform part "JERSEY_HOME" (e.g. jersey_home, pants_away))"},
        {"uniform_files_name", "team RVR jersey_home: a .wms in files/added, at most 14 characters"},
        {"vs_helmet_right", R"(team RVR: "vs_helmet_right" names a .wms in files/added, at most 14 characters)"},
        {"uniform_unknown_key", R"(team RVR uniform: unknown key "alt")"},
        {"uniform_spec",
         R"(team RVR uniform: "home" must be a franchise id, optionally with .home or .away (got "DAL.road"))"},
        {"quarterback", "team RVR: name at least the quarterback (slot 3), who stands at team select"},
        {"clashes_with_type", R"(team RVR: "clashes_with" must be a list of team ids)"},
        {"clashes_with_team", R"(team RVR clashes_with: unknown team "DAL")"},
        {"ladder_tiers", R"(league: "ladder" must list 1-9 tiers)"},
        {"ladder_tier", "league: each ladder tier lists 1-4 teams"},
        {"ladder_team", R"(league ladder: unknown team "XYZ")"},
        {"ladder_done_count", R"(league: "ladder_done" must list 4 teams)"},
        {"ladder_done_team", "league ladder_done: unknown team 7"},
    };
    std::size_t files = 0;
    // trailing_comma.json is left out of the count because its message comes from the JSON parser
    // and has a test of its own.
    for (const auto& entry : fs::directory_iterator(packs / "broken"))
        files += entry.path().stem() != "trailing_comma" ? 1 : 0;
    // Comparing the counts catches a broken file added without a case. A case without its file
    // fails in the loop below, where the message would be about opening the file.
    EXPECT_EQ(files, std::size(cases)) << "every broken file has its case";
    for (const auto& [name, message] : cases) {
        const PackRead read_back = read(std::string("broken/") + name + ".json");
        EXPECT_FALSE(read_back.pack) << name;
        EXPECT_EQ(read_back.failure, message) << name;
    }
}

// Gives the JSON library's own message for the text, or an empty string when it parses. The
// expected messages are made this way so that they follow the wording of the library the tests are
// built with.
std::string parser_message(const std::string& text) {
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        return error.what();
    }
    return {};
}

TEST(PackFormat, TextThatIsNoJsonGetsTheParsersMessage) {
    std::ifstream file(packs / "broken" / "trailing_comma.json");
    // Read byte for byte, line ends included, so that the position named in the parser's message
    // is the same as in the pack reader's.
    const std::string trailing_comma{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(read("broken/trailing_comma.json").failure, "not valid JSON: " + parser_message(trailing_comma));
    // A number no type holds ends the parse too, and is no crash.
    const std::string overflow = R"({"format": "quarn-pack/2", "id": "p", "teams": [1e999]})";
    // Makes sure the library does refuse 1e999, which is beyond the largest double (about
    // 1.8e308). If it were accepted, the expected message would be empty and the next check would
    // compare against nothing useful.
    ASSERT_NE(parser_message(overflow), "");
    EXPECT_EQ(quarn::pack::read_pack_text(overflow).failure, "not valid JSON: " + parser_message(overflow));
}

// The members are added after "requires_rom", so the text has to begin with a comma, as in ',
// "id": "a"'. The format and ROM rules are met already, and a rule that is broken arrives as a
// PackError.
quarn::pack::Pack parse_text(const std::string& members) {
    return quarn::pack::parse(
        nlohmann::json::parse(R"({"format": "quarn-pack/2", "requires_rom": "quarn2000-teamplus")" + members + "}"));
}

// An empty result means the pack was accepted. Only PackError is caught, so an exception from the
// JSON library, say for a slip in a case's text, leaves this function and fails the test.
std::string failure_of(const std::string& members) {
    try {
        parse_text(members);
    } catch (const quarn::pack::PackError& error) {
        return error.message;
    }
    return {};
}

TEST(PackFormat, TheEdgesOfItsRules) {
    // The id is the one member this pack adds to the two fixed ones: the title falls back to it,
    // the version stays empty and there are no teams.
    const quarn::pack::Pack least = parse_text(R"(, "id": "a")");
    EXPECT_EQ(least.title, "a");
    EXPECT_EQ(least.version, "");
    EXPECT_TRUE(least.teams.empty());
    // Pairs of members and expected message. An id of 40 letters passes and 41 fails; sizes 0.9
    // and 1.3 are both still allowed. The long city has 18 characters and an accented letter, and
    // gets the length message, so length is checked before the letters. Slot 3 may be used once in
    // each team. A league beside a season is refused before the contents of either are looked at.
    // A league team may be called "dal", since franchise ids are compared with their case.
    const std::pair<std::string, std::string> cases[] = {
        {R"(, "id": ")" + std::string(40, 'x') + "\"", ""},
        {R"(, "id": ")" + std::string(41, 'x') + "\"", R"("id" must be 1-40 letters, digits, '-' or '_')"},
        {R"(, "id": "Aa_0-z")", ""},
        // Of two unknown keys the one that sorts first is named, before any
        // other rule.
        {R"(, "zeta": 1, "alpha": 2, "id": "")", R"(pack: unknown key "alpha")"},
        {R"(, "id": "p", "teams": [{"franchise": "DAL", "city": "St. Louis", "abbr": "D2"}])", ""},
        {R"(, "id": "p", "teams": [{"franchise": "DAL", "city": "Dallas 1234567890\u00e9"}])",
         "team DAL: \"city\" must be 1-15 characters (\"Dallas 1234567890\xC3\xA9\")"},
        {R"(, "id": "p", "teams": [{"franchise": "DAL", "players": [{"slot": 3, "size": 1.3}, {"slot": 4, "size": 0.9}]}])",
         ""},
        {R"(, "id": "p", "teams": [{"franchise": "DAL", "players": [{"slot": 3}]}, {"franchise": "NYG", "players": [{"slot": 3}]}])",
         ""},
        {R"(, "id": "p", "teams": [{"franchise": "dal"}])",
         R"(team entry: "franchise" must be one of ARI ATL ... WAS)"},
        {R"(, "id": "p", "season": {"year": 2026, "divisions": [], "schedule": [], "x": 1}, "league": {})",
         R"(a league pak has no "order" or "season" (it plays Arcade, not Season))"},
        {R"(, "id": "p", "league": {"name": "L"}, "teams": [)" +
             std::string(
                 R"({"id": "dal", "base": "DAL", "city": "C", "nickname": "N", "abbr": "A", "players": [{"slot": 3, "last": "Q"}]},)") +
             R"({"id": "b", "base": "DAL", "city": "C", "nickname": "N", "abbr": "B", "players": [{"slot": 3, "last": "Q"}]}])",
         ""},
    };
    // An empty message stands for a pack that must be accepted.
    for (const auto& [members, message] : cases)
        EXPECT_EQ(failure_of(members), message) << members;
}

TEST(PackFormat, TheFranchiseTable) {
    ASSERT_EQ(quarn::franchises().size(), 32u);
    // The table is not sorted by id, so code that uses an index must follow the table's own order;
    // these two places are where sorting by id would show.
    EXPECT_EQ(quarn::franchises()[16].id, "LV") << "LV before LAC";
    EXPECT_EQ(quarn::franchises()[27].id, "SF") << "SF before SEA";
    // Earlier nicknames lead to today's franchise, and so do the current ones.
    EXPECT_EQ(quarn::franchise_of_nickname("Oilers"), "TEN");
    EXPECT_EQ(quarn::franchise_of_nickname("Commanders"), "WAS");
    // The list of nicknames can hold several for one franchise, and here the older one stands
    // first.
    EXPECT_EQ(quarn::franchise("WAS")->nicknames.front(), "Redskins");
    // The whole nickname must match: neither another case nor, in the next line, a blank at the
    // end is forgiven.
    EXPECT_FALSE(quarn::franchise_of_nickname("cowboys")) << "case counts";
    EXPECT_FALSE(quarn::franchise_of_nickname("Cowboys "));
}

TEST(PackFormat, ThePacksShortName) {
    // A file called pack.json says nothing about which pack it is, so its folder's name is used; a
    // file with another name is known by that name.
    EXPECT_EQ(quarn::pack::label("/app/packs/abc/pack.json"), "abc");
    EXPECT_EQ(quarn::pack::label("/app/packs/other.json"), "other.json");
    // There is no folder in this path to take a name from, so the file's own name is what remains.
    EXPECT_EQ(quarn::pack::label("pack.json"), "pack.json");
}

} // namespace
