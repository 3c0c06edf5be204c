// The run's two latches and the season modes' save-state blocks: two keep a
// state to the game and Season Mode it was made under, three carry the
// Advanced season's seed and week in flight and whether the Season has 32
// teams.
#include "adv_save_blocks.hpp"
#include "adv_week_driver.hpp"
#include "mode_choice.hpp"
#include "season_seed.hpp"
#include "season_settings_values.hpp"

#include <content/active_pack.hpp>
#include <content/content_dirs.hpp>
#include <divederirid/game_status.hpp>
#include <saves/state_modules.hpp>
#include <season/adv_mode.hpp>
#include <season/season32.hpp>

#include <cstdio>
#include <cstdlib>
#include <mutex>

extern "C" {
int32_t quarn_adv = 0;
}

namespace quarn {
namespace {

bool original = false;
std::once_flag original_once;
bool advanced = false;
std::once_flag latch_once;

void latch_game() {
    const Choice choice = choose_game(std::getenv("QUARN_ORIGINAL"), stored_game(), season_content());
    original = choice.on;
    std::fputs(choice.log.c_str(), stderr);
}

void latch_season_mode() {
    const Choice choice = choose_advanced(std::getenv("QUARN_ADVANCED"), stored_season_mode(), original_game(),
                                          league_active(), pack_season() != nullptr);
    advanced = choice.on;
    quarn_adv = advanced ? 1 : 0;
    std::fputs(choice.log.c_str(), stderr);
}

StateBytes flag_block(bool on) { return StateBytes{static_cast<uint8_t>(on ? 1 : 0)}; }

const bool blocks_registered = [] {
    savestate_register(
        "game", [] { return flag_block(original_game()); }, [](const StateBytes&) {},
        [](const StateBytes& block) { return game_refusal(block, original_game()); });
    savestate_register(
        "season_mode", [] { return flag_block(advanced_mode()); }, [](const StateBytes&) {},
        [](const StateBytes& block) { return season_mode_refusal(block, advanced_mode()); });
    savestate_register_pod<unsigned long long>("adv_season_seed", season_seed_record());
    adv_save::register_state_blocks();
    savestate_register_pod<AdvLive>("adv_live", adv_live_record());
    savestate_register_pod<int32_t>("season32", &quarn_s32);
    return true;
}();

} // namespace

// Before the game starts the launcher and the settings show the stored
// choice as it stands; the game itself must see one value for the run.
bool original_game() {
    if (!divederirid::is_game_started())
        return stored_game() == 1 || !season_content();
    std::call_once(original_once, latch_game);
    return original;
}

bool advanced_mode() {
    std::call_once(latch_once, latch_season_mode);
    return advanced;
}

void latch_season_choices() {
    original_game();
    advanced_mode();
}

} // namespace quarn
