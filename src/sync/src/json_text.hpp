// JSON as save sync reads and writes it: parsed without exceptions (a
// damaged text gives a discarded value), written with one tab per level,
// keys in ascending order and non-ASCII text unescaped.
#pragma once

#include <sync/files.hpp>

#include <nlohmann/json.hpp>

#include <string>

namespace quarn::savesync {

using Json = nlohmann::json;

Json parse_json(const Bytes& bytes);
std::string dump_json(const Json& value);
// The member as text; the fallback when it is missing or not text.
std::string text_member(const Json& object, const char* key, const std::string& fallback = {});
// The member when the object has it, else null.
const Json& member(const Json& object, const char* key);

} // namespace quarn::savesync
