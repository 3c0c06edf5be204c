#include "roster_source.hpp"

#include "pak_files.hpp"
#include "plain_http.hpp"
#include "roster_state.hpp"

#include <content/season_server.hpp>
#include <quarn/platform.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace quarn {
namespace {

constexpr char token_key[] = "roster_token";
// A plain flag: the check thread may still set it while the process ends.
std::atomic<bool> stored_token_read{false};
constexpr char contents_interface[] = "https://api.github.com/repos/";

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A token left in a file moves into the secret store, and the file goes once
// the store holds it. Without a store it stays the user's file.
std::string token_from_file() {
    const fs::path file = rosters_folder() / "token";
    const std::string token = trimmed(read_file(file));
    if (token.empty())
        return {};
    if (secure_put(token_key, token)) {
        std::error_code error;
        fs::remove(file, error);
        std::fprintf(stderr, "[rosters] the roster token moved into %s\n", secure_kind());
    }
    return token;
}

} // namespace

std::string stored_roster_token() {
    std::string token = token_from_file();
    if (token.empty()) {
        secure_get(token_key, token);
        token = trimmed(token);
    }
    stored_token_read.store(!token.empty());
    return token;
}

bool stored_roster_token_known() {
    return stored_token_read.load() || !trimmed(read_file(rosters_folder() / "token")).empty();
}

std::string roster_token() {
    const std::string token = variable("QUARN_ROSTER_TOKEN");
    return token.empty() ? stored_roster_token() : token;
}

std::string roster_hub_setting() {
    std::string hub = variable("QUARN_ROSTER_SOURCE");
    if (hub.empty())
        hub = setting_file("hub");
    if (hub.empty())
        hub = pak_rosters_hub();
    return hub;
}

RosterSource roster_source() {
    RosterSource source;
    const std::string hub = roster_hub_setting();
    // The rosters say who plays for whom: read in the clear from another
    // machine, anyone on the way could rewrite them.
    if (plain_http_off_this_machine(hub))
        std::fprintf(stderr, "[rosters] the roster hub %s isn't HTTPS: not used\n", hub.c_str());
    else if (hub.starts_with("http://") || hub.starts_with("https://"))
        source.hub = hub.ends_with("/") ? hub : hub + "/";
    else
        source.folder = hub;
    source.repo = variable("QUARN_ROSTER_REPO");
    if (source.repo.empty())
        source.repo = setting_file("repo");
    if (!source.repo.empty())
        source.token = roster_token();
    return source;
}

bool RosterSource::get(const std::string& name, size_t limit, std::string& out) const {
    std::string body;
    int status = 0;
    if (!hub.empty()) {
        if (!http_get(hub + name, "", "", body, status)) {
            std::fprintf(stderr, "[rosters] hub %s%s: HTTP %d\n", hub.c_str(), name.c_str(), status);
            return false;
        }
    } else if (!folder.empty()) {
        std::error_code error;
        if (!fs::is_regular_file(fs::path(folder) / name, error))
            return false;
        body = read_file_capped(fs::path(folder) / name, limit);
    } else {
        // The token only ever goes to the code-hosting service, over HTTPS.
        if (!http_get(contents_interface + repo + "/contents/" + name, token, "application/vnd.github.raw", body,
                      status)) {
            std::fprintf(stderr, "[rosters] %s: HTTP %d\n", name.c_str(), status);
            return false;
        }
    }
    if (body.size() > limit) {
        std::fprintf(stderr, "[rosters] %s is larger than %zu bytes: not taken\n", name.c_str(), limit);
        return false;
    }
    out = std::move(body);
    return true;
}

} // namespace quarn
