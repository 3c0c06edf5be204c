// Registers the season files' two save-state blocks, "adv_season_id" then
// "adv_season_gen".
#pragma once

namespace quarn::adv_save {

void register_state_blocks();

} // namespace quarn::adv_save
