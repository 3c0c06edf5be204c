// What the sync core is handed on this device: its environment, the HTTP
// calls, where the sync code is kept, the Controller Pak hooks and the sync
// server's address. Each is built fresh on the thread that needs it.
#pragma once

#include <sync/cloud_http.hpp>
#include <sync/cloud_pass.hpp>
#include <sync/cloud_state.hpp>
#include <sync/files.hpp>

#include <filesystem>
#include <string>

namespace quarn::sync_screens {

inline constexpr const char* code_key = "cloud_sync_code";

// Ends in "/"; empty when Cloud Sync isn't configured. Read once a run.
std::string sync_server();
// The address as it stands, for `sync_server` and its tests: https, or
// plain http to this machine only.
std::string server_address(const std::string& configured);
std::string trimmed(const std::string& text);
savesync::Env env();
savesync::cloud::Http http();
savesync::cloud::Secrets secrets();
savesync::cloud::Hooks hooks(bool with_commit);
savesync::cloud::State state_with_code();
std::filesystem::path export_folder();
std::string utf8(const std::filesystem::path& path);

} // namespace quarn::sync_screens
