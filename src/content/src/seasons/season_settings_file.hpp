// The "season" settings as stored in the app folder's "season.json", read
// from the file itself: some answers are needed before, or apart from, the
// settings group that owns it.
#pragma once

#include <nlohmann/json.hpp>

namespace quarn {

// The parsed file, or null when it is missing or not JSON.
nlohmann::json stored_season_settings();

} // namespace quarn
