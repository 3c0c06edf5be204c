/*
 * Turns members of a pack's JSON into checked values. A broken rule goes through fail, which
 * throws a PackError whose message says where in the pack it lies, so callers get a valid value or
 * nothing. Objects pass only_keys first, and text and integer then read single members; the player
 * and rating parsers are built from these. The only state is the set of slots used within one list
 * of players.
 */
#include "pack_checks.hpp"

#include <content/franchises.hpp>

#include <algorithm>
#include <cstdint>
#include <set>

namespace quarn::pack {

namespace {

using nlohmann::json;

bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Every byte of a non-ASCII character fails: the game's fonts hold ASCII.
bool drawable(char c, TextKind kind) {
    // Digits pass in plain text but not in names: "49" is fine for a city and refused as a
    // player's last name.
    if (letter(c) || c == ' ' || c == '\'' || c == '-' || c == '.')
        return true;
    return kind == TextKind::plain && c >= '0' && c <= '9';
}

std::string in_quotes(std::string_view key) { return "\"" + std::string(key) + "\""; }

// The position of a key is its index in Ratings, so the order here decides which rating a value
// sets.
const char* const rating_keys[rating_count] = {"passing", "rushing", "linemen", "defense", "special_teams"};

// The set is shared by all players of one list; insert reports a slot that is already in it.
PlayerEdit parse_player(const json& entry, const std::string& team_location, std::set<int>& slots) {
    const std::string location = team_location + " player";
    only_keys(entry, {"slot", "expect", "last", "number", "size", "skin", "heavy", "announcer_call"}, location);
    PlayerEdit player;
    player.slot = integer(entry, "slot", 0, 15, location);
    const std::string at = team_location + " slot " + std::to_string(player.slot);
    if (!slots.insert(player.slot).second)
        fail(at + " appears twice");
    // The test must come first, as indexing a const object with a key it lacks is undefined in the
    // JSON library.
    if (entry.contains("expect")) {
        const json& expect = entry["expect"];
        only_keys(expect, {"last"}, at + " expect");
        player.expect_last = text(expect, "last", 15, TextKind::name, at + " expect");
    }
    if (entry.contains("last"))
        player.last = text(entry, "last", 15, TextKind::name, at);
    if (entry.contains("number"))
        player.number = integer(entry, "number", 0, 99, at);
    if (entry.contains("skin"))
        player.skin = integer(entry, "skin", 0, 5, at);
    if (entry.contains("heavy"))
        player.heavy = integer(entry, "heavy", 0, 1, at);
    if (entry.contains("size")) {
        const json& size = entry["size"];
        if (!size.is_number())
            fail(at + ": \"size\" must be a number");
        // Narrowed to float before the comparison, so that the bounds themselves pass: 1.3 as a
        // double is slightly above 1.3f and would be refused.
        const float value = static_cast<float>(size.get<double>());
        if (!(value >= 0.9f && value <= 1.3f))
            fail(at + ": \"size\" must be 0.90-1.30 (vanilla 1.05)");
        player.size = value;
    }
    // A new last name silences the call by default, while an edit that leaves the name alone keeps
    // it.
    const std::string call = entry.value("announcer_call", std::string(player.last ? "none" : "keep"));
    if (call != "none" && call != "keep")
        fail(at + ": \"announcer_call\" must be \"none\" or \"keep\"");
    player.silence_call = call == "none";
    return player;
}

} // namespace

// Never returns. Callers rely on this and use the value right after a failed check without a
// branch of their own.
void fail(std::string message) { throw PackError{std::move(message)}; }

std::string json_text(const json& value) { return value.dump(); }

// Also makes sure that the value is an object, which the lookups after it depend on.
void only_keys(const json& value, std::initializer_list<std::string_view> allowed, const std::string& location) {
    if (!value.is_object())
        fail(location + " must be an object");
    for (const auto& [key, member] : value.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            fail(location + ": unknown key " + in_quotes(key));
    }
}

std::string text(const json& object, const char* key, std::size_t longest, TextKind kind, const std::string& location) {
    const auto found = object.find(key);
    if (found == object.end())
        fail(location + ": missing " + in_quotes(key));
    if (!found->is_string())
        fail(location + ": " + in_quotes(key) + " must be a string");
    const std::string& value = found->get_ref<const std::string&>();
    // The length is counted in bytes, which equals characters for the ASCII text that the next
    // check lets through.
    if (value.empty() || value.size() > longest)
        fail(location + ": " + in_quotes(key) + " must be 1-" + std::to_string(longest) + " characters (" +
             in_quotes(value) + ")");
    if (!std::all_of(value.begin(), value.end(), [&](char c) { return drawable(c, kind); }))
        fail(location + ": " + in_quotes(key) + " has characters the game can't draw (" + in_quotes(value) + ")");
    return value;
}

int integer(const json& object, const char* key, int low, int high, const std::string& location) {
    const auto found = object.find(key);
    if (found == object.end())
        fail(location + ": missing " + in_quotes(key));
    // A number written with a fraction is refused even when it is whole: 5 passes, 5.0 doesn't.
    if (!found->is_number_integer())
        fail(location + ": " + in_quotes(key) + " must be a whole number");
    // An unsigned value beyond the signed range is above every bound.
    const bool huge = found->is_number_unsigned() && found->get<uint64_t>() > uint64_t{INT64_MAX};
    const int64_t value = huge ? INT64_MAX : found->get<int64_t>();
    // Compared in 64 bits, so a huge value can't wrap into the range; the cast below is exact
    // because both bounds are ints.
    if (value < low || value > high)
        fail(location + ": " + in_quotes(key) + " must be " + std::to_string(low) + "-" + std::to_string(high) +
             " (got " + json_text(*found) + ")");
    return static_cast<int>(value);
}

std::vector<PlayerEdit> parse_players(const json& object, const std::string& location) {
    std::vector<PlayerEdit> players;
    const auto found = object.find("players");
    if (found == object.end())
        return players;
    if (!found->is_array())
        fail(location + ": \"players\" must be a list");
    std::set<int> slots;
    for (const json& entry : *found)
        players.push_back(parse_player(entry, location, slots));
    return players;
}

Ratings parse_ratings(const json& object, const std::string& location) {
    Ratings ratings;
    const auto found = object.find("ratings");
    if (found == object.end())
        return ratings;
    const std::string at = location + " ratings";
    only_keys(*found, {rating_keys[0], rating_keys[1], rating_keys[2], rating_keys[3], rating_keys[4]}, at);
    // A rating that isn't given keeps the value Ratings starts with.
    for (int i = 0; i < rating_count; ++i) {
        if (found->contains(rating_keys[i]))
            ratings[static_cast<std::size_t>(i)] = integer(*found, rating_keys[i], 0, 5, at);
    }
    return ratings;
}

bool names_franchise(const json& value) {
    return value.is_string() && is_franchise(value.get_ref<const std::string&>());
}

} // namespace quarn::pack
