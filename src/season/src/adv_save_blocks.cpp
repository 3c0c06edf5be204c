// The save-state blocks that tie a save state to the season files.
#include "adv_save.hpp"
#include "adv_save_blocks.hpp"

#include <saves/state_modules.hpp>

namespace quarn::adv_save {

void register_state_blocks() {
    savestate_register_pod<uint64_t>("adv_season_id", &season_id());
    savestate_register("adv_season_gen", save_generation, restore_generation, check_generation);
}

} // namespace quarn::adv_save
