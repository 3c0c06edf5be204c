// The season server's catalog: fetched, checked, kept on disk as the last
// good one, and read back by every query.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace quarn {

// Fetches the catalog and, when it can be used, keeps it on disk.
bool fetch_catalog(nlohmann::json& catalog, std::string& error);
// Whether a fetched catalog can be used: the known format, and a season pack
// checksum (when given as text) of 64 lower-case hex digits.
bool catalog_usable(const nlohmann::json& catalog);
// The last good catalog, or null.
nlohmann::json cached_catalog();
// The season pack's entry when it is there and available, else null.
nlohmann::json catalog_entry(const nlohmann::json& catalog);
// Whether the entry names a file to download and its checksum.
bool downloadable(const nlohmann::json& entry);
// A switch of the cached entry; off without one.
bool catalog_switch(const char* name);
// `ref` when it is an address of its own, else relative to `base`.
std::string resolve(const std::string& base, const std::string& ref);

} // namespace quarn
