/*
 * Builds the one-line summary of the rosters from the manifest on disk and the source settings,
 * without contacting the source.
 */
#include "json_fields.hpp"
#include "pak_files.hpp"
#include "roster_source.hpp"
#include "roster_state.hpp"

#include <content/rosters.hpp>
#include <content/season_server.hpp>

namespace quarn {
namespace {

// The serverless hosting service that the summary calls "the post office".
constexpr char post_office_domain[] = "workers.dev";

// A local folder is also called "a hub", as both share one setting. The token is only asked about
// when no hub is set.
std::string source_name() {
    const std::string hub = roster_hub_setting();
    if (hub.empty())
        return stored_roster_token_known() ? "GitHub" : "the app's own snapshot (no source set)";
    if (hub.find(post_office_domain) != std::string::npos)
        return "the post office";
    return "a hub";
}

} // namespace

// A manifest with "latest" 2026-w5 and no date gives "2026-w5, updated ?, from GitHub".
std::string rosters_status() {
    const nlohmann::json manifest = json_fields::parse_or_null(read_file(rosters_folder() / "manifest.json"));
    const std::string latest = json_fields::text(manifest, "latest");
    const std::string updated = json_fields::text(manifest, "updated");
    std::string name = source_name();
    if (!live_rosters_on())
        name += ", Roster Updates off";
    if (latest.empty())
        return "none yet, from " + name;
    return latest + ", updated " + (updated.empty() ? "?" : updated) + ", from " + name;
}

} // namespace quarn
