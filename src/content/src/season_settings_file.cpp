/*
 * Reads season.json from the config folder through one shared cache that is never destroyed.
 */
#include "season_settings_file.hpp"

#include "json_file_cache.hpp"

#include <dideve/config_path.hpp>

namespace quarn {

nlohmann::json stored_season_settings() {
    static JsonFileCache& cache = *new JsonFileCache;
    return cache.get(dideve::get_config_path() / "season.json");
}

} // namespace quarn
