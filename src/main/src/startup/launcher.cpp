/*
 * Runs the launcher screen from its creation to the start of the game. on_launcher_init stores the
 * menu and hides it when the game is to start by itself; on_launcher_update then counts frames and
 * fires the party, first-run and auto-start steps. Both ways of starting check the stored ROM and
 * end in start_game_now. set_autostart_game must come before the menu is created, since the choice
 * is latched there.
 */
#include <quarn/firstrun_services.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/product.hpp>
#include <quarn/settings_services.hpp>
#include <quarn/ui_services.hpp>
#include <quarn/ui_tick.hpp>
#include <ui/house_rules.hpp>

#include <dideve/current_game.hpp>
#include <dideve/rom.hpp>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

std::atomic<bool> quarn::party_requested{false};

namespace {

constexpr int autostart_frame = 30;
constexpr int dev_party_frames = 30;
constexpr int firstrun_frames = 1000;

dideveui::LauncherMenu* launcher_menu = nullptr;
bool autostart_game = false;
bool launcher_autostart = false;
int launcher_frames = 0;
int frames = 0;

// Party mode on its own after a few launcher frames, for development runs.
bool is_launcher_ready_for_party() {
    static const bool dev_party_env = std::getenv("QUARN_DEV_PARTY") != nullptr;
    static bool dev_party = dev_party_env;
    static int party_frames = 0;
    if (!dev_party) {
        return false;
    }
    // The count is compared before it grows, so the first 30 calls return false and the 31st
    // returns true, once per run.
    if (party_frames++ < dev_party_frames) {
        return false;
    }
    dev_party = false;
    return true;
}

void try_autostart() {
    const bool shift_held = (SDL_GetModState() & KMOD_SHIFT) != 0;
    const bool rom_valid = dideve::is_rom_valid(quarn::game_id);
    // Holding Shift stops only a start that comes from skip_launcher; one asked for through
    // set_autostart_game goes ahead regardless.
    if ((!autostart_game && shift_held) || !rom_valid) {
        if (!rom_valid) {
            std::fprintf(stderr, "[launcher] no valid stored ROM to start; the launcher stays (Load ROM).\n");
        }
        // on_launcher_init hid the menu for the auto-start, so without this the player would face
        // an empty screen.
        launcher_menu->set_display(dideveui::Display::Block);
        return;
    }
    quarn::start_game_now();
}

} // namespace

// Does not check the ROM itself; callers do that first.
void quarn::start_game_now() {
    dideveui::update_game_mod_id(mod_game_id);
    dideve::start_game(game_id, "");
    dideveui::hide_all_contexts();
}

void quarn::set_autostart_game(bool autostart) { autostart_game = autostart; }

void quarn::on_launcher_init(dideveui::LauncherMenu* menu) {
    launcher_menu = menu;
    const dideve::GameEntry& entry = supported_games().front();
    dideveui::GameOptionsMenu* options =
        menu->init_game_options_menu(entry.game_id, entry.mod_game_id, entry.display_name, entry.launcher_image,
                                     dideveui::GameOptionsMenuLayout::Center);
    style_launcher(menu, options);
    launcher_autostart = autostart_game || skip_launcher();
    if (launcher_autostart) {
        menu->set_display(dideveui::Display::None);
    }
}

void quarn::on_launcher_update(dideveui::LauncherMenu*) {
    if (is_launcher_ready_for_party()) {
        party_requested = true;
    }
    // The exchange takes the request as it reads it, so one request gives one attempt even when
    // the ROM is missing. The early return leaves both frame counts where they are.
    if (party_requested.exchange(false)) {
        start_quarn_party();
        return;
    }
    if (launcher_frames < firstrun_frames) {
        firstrun_launcher_frame(++launcher_frames);
    }
    // Equality makes this fire once, on the 30th counted update.
    if (++frames == autostart_frame && launcher_autostart) {
        try_autostart();
    }
}

void quarn::show_launcher() {
    const dideveui::ContextId context = dideveui::get_launcher_context_id();
    if (context == dideveui::no_context) {
        return;
    }
    if (launcher_menu != nullptr) {
        dideveui::ContextId launcher_context = context;
        // The menu is changed with its context open. Only a context opened here is closed again,
        // so a caller that already had it open keeps it.
        const bool opened_here = launcher_context.open_if_not_already();
        launcher_menu->set_display(dideveui::Display::Block);
        if (opened_here) {
            launcher_context.close();
        }
    }
    if (!dideveui::is_context_shown(context)) {
        dideveui::show_context(context, "");
    }
}

void quarn::request_quarn_party() { party_requested = true; }

void quarn::start_quarn_party() {
    if (!dideve::is_rom_valid(game_id)) {
        dideveui::show_message("Load the game's ROM first (Start Game shows how).");
        return;
    }
    // These are saved settings and outlast the party. The ROM check above comes first, so a
    // refused start changes none of them.
    for (const char* option : {"tv_mode", "phone_controllers", "skip_intros", "skip_rumble_screen"}) {
        dideveui::config::set_general_option(option, true);
    }
    dideveui::config::save_general_config();
    set_rules_preset(2);
    start_game_now();
    party_started_at = SDL_GetTicks();
    std::fprintf(stderr, "[party] Quarn Party started\n");
}
