/*
 * Gives the runtime its view of the game: the entry with identity, entry point and start-up
 * callbacks, thread names, controller presence, the work of a VI callback and the section tables.
 * The functions mostly pass on to quarn services; the list of games is the one thing kept here.
 */
#include <quarn/content_services.hpp>
#include <quarn/dev_services.hpp>
#include <quarn/device_services.hpp>
#include <quarn/frame_stats.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/game_services.hpp>
#include <quarn/product.hpp>
#include <quarn/save_services.hpp>
#include <quarn/thread_hooks.hpp>

#include <dideve/overlays.hpp>

// The launcher's picture of the game is the toolkit's business; the entry
// carries none until the product's icon is part of the build.
std::vector<dideve::GameEntry>& quarn::supported_games() {
    // Built on the first call and kept, so the returned reference stays good and callers share one
    // list.
    static std::vector<dideve::GameEntry> games = [] {
        dideve::GameEntry entry;
        entry.expected_hash = expected_rom_hash();
        entry.header_name = "quarn2k";
        entry.display_name = display_name;
        entry.game_id = game_id;
        entry.mod_game_id = mod_game_id;
        entry.save_type = dideve::SaveType::None;
        // Sign-extended as a 64-bit MIPS register holds the address: 0x80000400 becomes
        // 0xFFFFFFFF80000400.
        entry.entry_vram = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(0x80000400)));
        entry.entry_function = dideve_entrypoint;
        entry.on_thread_start = quarn_thread_created;
        entry.on_boot_copied = on_init;
        return std::vector<dideve::GameEntry>{entry};
    }();
    return games;
}

std::string quarn::get_game_thread_name(const OSThread_t* thread) {
    // Asking for a name also registers the thread with the monitor.
    monitor_register_thread(thread);
    switch (thread->id) {
    case 1:
        return "[Game] IDLE";
    case 6:
        return "[Game] SCHED_INIT";
    case 7:
        return "[Game] GAME";
    default:
        return "[Game] " + std::to_string(thread->id);
    }
}

bool quarn::controller_connected(int port) { return port_connected(port); }

void quarn::vi_callback() {
    ports_update_rumble();
    fps_vi_tick();
}

void quarn::register_overlays() {
    dideve::overlays::register_overlays({game_section_table(), game_section_count(), game_section_count()},
                                        {game_overlays_by_index(), game_overlay_count()});
}
