// Reading a roster source's manifest: which files a check fetches, and which
// newer app build it announces. Everything here comes from outside, so names
// are held to the two places roster files live.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

inline constexpr size_t roster_manifest_limit = 1024u * 1024u;
inline constexpr size_t roster_file_limit = 16u * 1024u * 1024u;

// "players.json", or "lineups/" and one plain file name ending ".json".
bool allowed_roster_name(std::string_view name);
// The manifest's files, in name order, that this build takes and that
// changed since `previous_files` or are missing from `folder`.
std::vector<std::string> files_to_fetch(const nlohmann::json& manifest, const nlohmann::json& previous_files,
                                        const std::filesystem::path& folder);
// The app build the manifest announces for this platform when it is newer
// than this one, else 0.
int64_t announced_build(const nlohmann::json& manifest);

} // namespace quarn
