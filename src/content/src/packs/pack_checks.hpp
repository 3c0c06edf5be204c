// The checkers every part of a pack file is read with, and the grammar of
// their messages: a location naming where the problem is, then what to fix.
#pragma once

#include <content/content_pack.hpp>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::pack {

[[noreturn]] void fail(std::string message);

// Compact JSON text of a value, as messages show an offending one.
std::string json_text(const nlohmann::json& value);

// Anything but an object with only allowed keys fails; keys are walked in
// ascending order, so of two unknown keys the first in that order is named.
void only_keys(const nlohmann::json& value, std::initializer_list<std::string_view> allowed,
               const std::string& location);

// How strict a text is: names of players draw no digits.
enum class TextKind { plain, name };

// A required text of 1 to `longest` bytes that the game can draw.
std::string text(const nlohmann::json& object, const char* key, std::size_t longest, TextKind kind,
                 const std::string& location);
// A required whole number within the bounds.
int integer(const nlohmann::json& object, const char* key, int low, int high, const std::string& location);
// The optional "players" of a team.
std::vector<PlayerEdit> parse_players(const nlohmann::json& object, const std::string& location);
// The optional "ratings" of a team.
Ratings parse_ratings(const nlohmann::json& object, const std::string& location);

// A string that names one of the 32 franchises.
bool names_franchise(const nlohmann::json& value);

} // namespace quarn::pack
