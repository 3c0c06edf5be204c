/*
 * Reads "season.json" through a cache that is made on first use and never destroyed, so late
 * callers still find it.
 */
#include "season_settings_file.hpp"

#include "file_cache.hpp"
#include "json_fields.hpp"

#include <dideve/config_path.hpp>

namespace quarn {

nlohmann::json stored_season_settings() {
    static FileCache<nlohmann::json>& cache = *new FileCache<nlohmann::json>(json_fields::parse_or_null);
    return cache.get(dideve::get_config_path() / "season.json");
}

} // namespace quarn
