// The sync record "sync.json" in the saves folder: this device's label and,
// per save folder, the SHA-256 texts of the pak images this device has had
// (oldest first, at most 64). Every change loads the whole object, changes
// it and stores it whole, so members of other versions survive.
#pragma once

#include <sync/files.hpp>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace quarn::savesync {

inline constexpr size_t seen_limit = 64;

// "Windows K7QZ": made once per installation and kept in the record.
std::string device_label(const Env& env);
// An empty object when the record is missing or damaged.
nlohmann::json load_sync(const Env& env);
void store_sync(const Env& env, const nlohmann::json& record);
std::vector<std::string> seen_of(const nlohmann::json& record, const std::string& folder);
// Each hash moves to the end of the folder's list; the newest 64 stay.
void add_seen(nlohmann::json& record, const std::string& folder, const std::vector<std::string>& hashes);

} // namespace quarn::savesync
