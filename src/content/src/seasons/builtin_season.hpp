// The season of the built-in roster pack "quarn2026", read once on first
// need from the newest content root that has it.
#pragma once

#include <content/season_data.hpp>

namespace quarn {

const SeasonData* builtin_season();

} // namespace quarn
