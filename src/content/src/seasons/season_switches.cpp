/*
 * Decides what the season content may do: offer an update, show headshots, use live rosters and
 * where their hub is. The answers combine the installed pak, the stored settings and the catalog's
 * copy on disk, not a fresh fetch.
 */
#include <content/season_server.hpp>

#include "json_fields.hpp"
#include "season_catalog.hpp"
#include "season_settings_file.hpp"

#include <content/content_dirs.hpp>
#include <content/rosters.hpp>
#include <content/services.hpp>

#include <dideve/config/config.hpp>

#include <cstdio>

namespace quarn {

std::string pak_update_available() {
    if (!season_pak_installed())
        return {};
    const nlohmann::json entry = catalog_entry(cached_catalog());
    const std::string version = json_fields::text(entry, "version");
    // Compared as text, so versions have to sort that way, as "2026.09" before "2026.10".
    if (version.empty() || version <= season_pak_version())
        return {};
    return version;
}

bool headshots_allowed() {
    if (season_content_bundled())
        return true;
    // The pak has to allow headshots itself, as a missing flag counts as no; the catalog can then
    // only switch them off.
    if (!season_pak_installed() || !season_pak_flag("headshots", false))
        return false;
    return catalog_switch("headshots");
}

bool live_rosters_on() {
    const bool source = rosters_build_source();
    // A stored choice wins over the build's default, so live rosters can be turned off even in a
    // build with its own source.
    const bool setting = json_fields::flag(stored_season_settings(), "live_rosters", source);
    if (!setting)
        return false;
    if (source)
        return true;
    return season_pak_installed() && catalog_switch("live_rosters");
}

void set_live_rosters(bool on) {
    dideve::config::Config* season = content_services().season_config();
    if (season == nullptr) {
        std::fprintf(stderr, "[season pak] Roster Updates can't be set: there are no season settings\n");
        return;
    }
    season->update_option_value("live_rosters", on);
    season->save_config();
    std::fprintf(stderr, "[season pak] Roster Updates %s\n", on ? "on" : "off");
}

std::string pak_rosters_hub() {
    if (!season_pak_installed())
        return {};
    const std::string base = pak_server();
    if (base.empty())
        return {};
    const nlohmann::json catalog = cached_catalog();
    // This is an object at the catalog's top level, not the switch of the same name in the pak's
    // entry.
    const nlohmann::json* live = json_fields::object_member(catalog, "live_rosters");
    const std::string hub = live != nullptr ? json_fields::text(*live, "hub") : "";
    return hub.empty() ? "" : resolve(base, hub);
}

} // namespace quarn
