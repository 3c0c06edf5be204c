// Typed reads of JSON members for data that comes from outside: a member of
// the wrong type counts as absent, so that no reader raises an error on a
// value that merely looks odd.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace quarn::json_fields {

// Parses JSON from outside, refusing values nested more deeply than any of
// the program's files need (copies and comparisons recurse once per level)
// as soon as the parse reaches them, and a document that does not fit in
// memory. `parse` raises the reason as std::runtime_error; `parse_or_null`
// gives null instead.
nlohmann::json parse(std::string_view text);
nlohmann::json parse_or_null(std::string_view text);

// The member when `object` is an object holding one, else null.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key);
// The member when it is an object itself, else null.
const nlohmann::json* object_member(const nlohmann::json& object, std::string_view key);
std::string text(const nlohmann::json& object, std::string_view key, const std::string& fallback = {});
bool flag(const nlohmann::json& object, std::string_view key, bool fallback);
// Any JSON number, a fraction truncated toward zero and a value beyond the
// 64-bit range held at its end.
int64_t integer(const nlohmann::json& object, std::string_view key, int64_t fallback);
// The same for a plain JSON value; false when it is not a number.
bool to_integer(const nlohmann::json& value, int64_t& out);
// For the season pack's own manifest, where a wrong type refuses the pack:
// as `integer`, but a member that is not a number raises an error.
int64_t strict_integer(const nlohmann::json& object, std::string_view key, int64_t fallback);

} // namespace quarn::json_fields
