// Where the Advanced season's seed is kept, for its save-state block.
#pragma once

namespace quarn {

unsigned long long* season_seed_record();

} // namespace quarn
