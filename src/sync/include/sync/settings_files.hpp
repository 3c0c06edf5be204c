// The two settings files that travel in a saves bundle, and their staged
// copies, which wait in the config folder's incoming area until the next
// start.
#pragma once

#include <sync/files.hpp>

#include <array>
#include <filesystem>
#include <string>

namespace quarn::savesync {

inline constexpr std::array<const char*, 2> settings_names{"rules.json", "season.json"};
// Written last into an incoming area: only then does it count as staged.
inline constexpr const char* ready_mark = "ready";

std::filesystem::path incoming_settings(const std::filesystem::path& config);
// The staged copy while an import's settings wait, else the config
// folder's own.
Bytes settings_file(const std::filesystem::path& config, const std::string& name, bool* ok = nullptr);
// Puts the staged settings in place (the replaced ones kept as
// ".before-sync") and drops the area; the number put in place.
int apply_staged_settings(const std::filesystem::path& config);

} // namespace quarn::savesync
