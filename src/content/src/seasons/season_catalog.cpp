/*
 * Gets the season server's catalog, checks it and answers questions from the copy on disk.
 * fetch_catalog writes that copy only after catalog_usable has passed the parsed body, so a bad
 * answer leaves the earlier one in place. cached_catalog reads it back, and catalog_switch builds
 * on that rather than on a new fetch. Writer and reader share catalog_mutex, which covers both the
 * file and the cache object.
 */
#include "season_catalog.hpp"

#include "file_cache.hpp"
#include "json_fields.hpp"
#include "pak_files.hpp"

#include <content/content_dirs.hpp>
#include <content/season_server.hpp>
#include <quarn/platform.hpp>

#include <cstdio>
#include <mutex>

namespace quarn {
namespace {

std::mutex catalog_mutex;

// Made with new and never deleted, so a thread that still runs at exit can't meet a destroyed
// cache.
FileCache<nlohmann::json>& catalog_cache() {
    static FileCache<nlohmann::json>& cache = *new FileCache<nlohmann::json>(json_fields::parse_or_null);
    return cache;
}

std::filesystem::path catalog_file() { return paks_dir() / "catalog.json"; }

} // namespace

bool catalog_usable(const nlohmann::json& catalog) {
    if (json_fields::text(catalog, "format") != "quarn-paks/1")
        return false;
    // A checksum the program could never match, or an empty one that would
    // turn the check off, makes the whole catalog suspect.
    const nlohmann::json* entry = json_fields::object_member(catalog, "paks");
    entry = entry != nullptr ? json_fields::object_member(*entry, "season2026") : nullptr;
    const nlohmann::json* sha256 = entry != nullptr ? json_fields::member(*entry, "sha256") : nullptr;
    // A missing checksum passes here; downloadable is what asks for one before a download.
    return sha256 == nullptr || !sha256->is_string() || is_sha256_hex(sha256->get<std::string>());
}

bool fetch_catalog(nlohmann::json& catalog, std::string& error) {
    const std::string base = pak_server();
    if (base.empty()) {
        error = "this build has no season server";
        return false;
    }
    std::string body;
    int status = 0;
    if (!http_get(base + "catalog.json", "", "", body, status)) {
        error =
            status != 0 ? "the season server answered " + std::to_string(status) : "the season server can't be reached";
        std::fprintf(stderr, "[season pak] %scatalog.json: HTTP %d\n", base.c_str(), status);
        return false;
    }
    catalog = json_fields::parse_or_null(body);
    if (!catalog.is_object() || !catalog_usable(catalog)) {
        error = "the season server's catalog can't be read";
        return false;
    }
    // Locked only after the request is done, so that cached_catalog never waits for the network.
    std::lock_guard lock(catalog_mutex);
    write_file(catalog_file(), body);
    return true;
}

nlohmann::json cached_catalog() {
    std::lock_guard lock(catalog_mutex);
    nlohmann::json catalog = catalog_cache().get(catalog_file());
    return catalog.is_object() ? catalog : nullptr;
}

nlohmann::json catalog_entry(const nlohmann::json& catalog) {
    const nlohmann::json* paks = json_fields::object_member(catalog, "paks");
    const nlohmann::json* entry = paks != nullptr ? json_fields::object_member(*paks, "season2026") : nullptr;
    if (entry == nullptr || !json_fields::flag(*entry, "available", true))
        return nullptr;
    return *entry;
}

bool downloadable(const nlohmann::json& entry) {
    return !json_fields::text(entry, "file").empty() && is_sha256_hex(json_fields::text(entry, "sha256"));
}

bool catalog_switch(const char* name) {
    const nlohmann::json entry = catalog_entry(cached_catalog());
    // A switch the entry doesn't mention counts as on, but without an entry all of them are off.
    return entry.is_object() && json_fields::flag(entry, name, true);
}

// Joined without a separator, so `base` has to end in a slash, as fetch_catalog's own use of the
// server address needs too.
std::string resolve(const std::string& base, const std::string& ref) {
    if (ref.starts_with("http://") || ref.starts_with("https://"))
        return ref;
    return base + ref;
}

} // namespace quarn
