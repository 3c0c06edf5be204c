// A content pack's "pack.json": team edits of the game's teams, a real
// season, or, as a league pak, teams of its own. People write these files
// by hand, so every check ends in one exact message that tells the author
// what to fix; the first rule broken rejects the whole pack.
#pragma once

#include <content/season_data.hpp>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quarn::pack {

// Passing, rushing, linemen, defense, special teams: each may be absent.
inline constexpr int rating_count = 5;
using Ratings = std::array<std::optional<int>, rating_count>;

struct PlayerEdit {
    int slot = 0; // 0-15; 3 is the quarterback
    std::optional<std::string> last;
    std::optional<int> number;
    std::optional<float> size;
    std::optional<int> skin;
    std::optional<int> heavy;
    // The announcer no longer calls the player by his old name.
    bool silence_call = false;
    // The name the slot must hold before the pack is applied.
    std::optional<std::string> expect_last;
};

struct TeamEdit {
    std::string franchise;
    std::optional<std::string> city;
    std::optional<std::string> nickname;
    std::optional<std::string> select;
    std::optional<std::string> abbr;
    Ratings ratings;
    std::vector<PlayerEdit> players;
};

struct LeagueTeam {
    std::string id;   // 1-4 characters, never a franchise id
    std::string base; // the franchise whose record it starts from
    std::string city;
    std::string nickname;
    std::string select;
    std::string abbr;
    std::string announcer = "none"; // or "base"
    std::optional<int> cpu_skill;
    // A franchise id, optionally followed by ".home" or ".away".
    std::optional<std::string> uniform_home;
    std::optional<std::string> uniform_away;
    std::vector<std::string> clashes_with;
    std::optional<std::string> vs_helmet_right; // lower-cased file name
    // By uniform key (part x 2 + side): lower-cased file names.
    std::map<int, std::string> uniform_files;
    Ratings ratings;
    std::vector<PlayerEdit> players;
};

struct League {
    std::string name;
    bool tournament = false;
    bool play_editor = false;
    std::vector<std::vector<std::string>> ladder;
    std::vector<std::string> ladder_done;
    std::vector<LeagueTeam> teams; // the position is the team's slot
};

struct Pack {
    std::string id;
    std::string title;
    std::string version;
    std::vector<std::string> order;
    std::vector<TeamEdit> teams;
    std::optional<SeasonData> season;
    std::optional<League> league;
};

// Raised by every check with its message. It is no standard exception, so a
// handler tells a broken rule apart from the JSON library's own failures.
struct PackError {
    std::string message;
};

// The uniform parts in the order of their numbers.
inline constexpr std::array<const char*, 10> uniform_part_names{"helmet_side",
                                                                "helmet_stripe_front",
                                                                "helmet_stripe_back",
                                                                "facemask",
                                                                "shoulder",
                                                                "jersey",
                                                                "pant_stripe",
                                                                "pants",
                                                                "socks",
                                                                "numbers"};

// Reads a whole document. A key read with a default ("format", "id" and the
// like) that holds another JSON type makes the library throw its own error.
Pack parse(const nlohmann::json& document);
// The "league" value with the top-level "teams" value.
League parse_league(const nlohmann::json& league, const nlohmann::json& teams);
SeasonData parse_season(const nlohmann::json& season);

// The short name of a pack in messages: the file's name, or its folder's
// for a "pack.json".
std::string label(const std::filesystem::path& file);
// "packs"/id/"pack.json" of the newest content root that has it; empty for
// none.
std::filesystem::path content_pack_file(const std::string& id);

} // namespace quarn::pack
