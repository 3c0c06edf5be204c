// The top level of "pack.json" and its team edits.
#include "pack_checks.hpp"

#include <content/franchises.hpp>

#include <algorithm>
#include <set>

namespace quarn::pack {

namespace {

using nlohmann::json;

// Letters and digits are compared as ASCII ranges, so the locale has no say. With neither '.' nor
// '/' allowed, an id can't form a path of its own.
bool valid_id(const std::string& id) {
    return !id.empty() && id.size() <= 40 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::vector<std::string> parse_order(const json& order) {
    if (!order.is_array())
        fail("\"order\" must be a list of franchise ids");
    std::vector<std::string> ids;
    for (const json& entry : order) {
        if (!names_franchise(entry))
            fail("\"order\": unknown franchise " + json_text(entry));
        // The reference is only valid for a JSON string, which names_franchise has just
        // established.
        const std::string& id = entry.get_ref<const std::string&>();
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            fail("\"order\": " + id + " appears twice");
        ids.push_back(id);
    }
    // The entries are known and distinct by now, so the count alone shows whether the list is
    // complete: 31 different franchises get through the loop and fail here.
    if (ids.size() != franchises().size())
        fail("\"order\" must list all " + std::to_string(franchises().size()) + " franchises");
    return ids;
}

// The caller passes the same `seen` for the whole list, which is how a franchise edited by two
// entries is caught.
TeamEdit parse_team_edit(const json& entry, std::set<std::string>& seen) {
    only_keys(entry, {"franchise", "city", "nickname", "select", "abbr", "ratings", "players"}, "team entry");
    const auto franchise = entry.find("franchise");
    // The end test has to come first, as the iterator may not be read otherwise. fail() never
    // returns, so the code below can rely on a known franchise.
    if (franchise == entry.end() || !names_franchise(*franchise))
        fail("team entry: \"franchise\" must be one of ARI ATL ... WAS");
    TeamEdit edit;
    edit.franchise = franchise->get<std::string>();
    const std::string location = "team " + edit.franchise;
    if (!seen.insert(edit.franchise).second)
        fail(location + " appears twice");
    // A missing key leaves the field unset, which keeps "not edited" apart from a given text.
    const auto optional_text = [&](const char* key, std::size_t longest, std::optional<std::string>& field) {
        if (entry.contains(key))
            field = text(entry, key, longest, TextKind::plain, location);
    };
    optional_text("city", 15, edit.city);
    optional_text("nickname", 15, edit.nickname);
    optional_text("select", 15, edit.select);
    optional_text("abbr", 3, edit.abbr);
    edit.ratings = parse_ratings(entry, location);
    edit.players = parse_players(entry, location);
    return edit;
}

} // namespace

// A broken rule leaves by an exception, so a half-filled Pack is never returned. read_pack_text
// turns both PackError and the JSON library's own errors, such as a number given for "format",
// into the failure text.
Pack parse(const json& document) {
    // This comes first because value() below throws on anything but an object.
    only_keys(document, {"format", "id", "title", "version", "requires_rom", "order", "teams", "season", "league"},
              "pack");
    if (document.value("format", std::string()) != "quarn-pack/2")
        fail("\"format\" must be \"quarn-pack/2\" for the 2026 build");
    if (document.value("requires_rom", std::string()) != "quarn2000-teamplus")
        fail("\"requires_rom\" must be \"quarn2000-teamplus\"");
    Pack pack;
    pack.id = document.value("id", std::string());
    if (!valid_id(pack.id))
        fail("\"id\" must be 1-40 letters, digits, '-' or '_'");
    // Without a title the pack goes by its id, which has been checked by then.
    pack.title = document.value("title", pack.id);
    if (const auto version = document.find("version"); version != document.end()) {
        if (!version->is_string())
            fail("\"version\" must be text, e.g. \"2026.10.16\"");
        pack.version = version->get<std::string>();
    }
    if (const auto league = document.find("league"); league != document.end()) {
        if (document.contains("order") || document.contains("season"))
            fail("a league pak has no \"order\" or \"season\" (it plays Arcade, not Season)");
        const auto teams = document.find("teams");
        // In a league pak "teams" belongs to the league and goes to parse_league unchecked, or as
        // an empty list when absent. The early return keeps those entries away from
        // parse_team_edit.
        pack.league = parse_league(*league, teams != document.end() ? *teams : json::array());
        return pack;
    }
    if (const auto order = document.find("order"); order != document.end())
        pack.order = parse_order(*order);
    if (const auto teams = document.find("teams"); teams != document.end()) {
        if (!teams->is_array())
            fail("\"teams\" must be a list");
        std::set<std::string> seen;
        for (const json& entry : *teams)
            pack.teams.push_back(parse_team_edit(entry, seen));
    }
    if (const auto season = document.find("season"); season != document.end())
        pack.season = parse_season(*season);
    return pack;
}

} // namespace quarn::pack
