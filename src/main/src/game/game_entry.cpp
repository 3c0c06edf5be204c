/*
 * Describes the game to the runtime and supplies the functions it calls back. supported_games
 * gives the identity, entry point and start hooks; the rest answer for thread names, audio
 * microcode, the renderer, controllers, the vertical interrupt and the overlay tables. Most are
 * thin joins to services defined elsewhere, so what matters here is which function is tied to
 * which slot.
 */
#include <quarn/content_services.hpp>
#include <quarn/dev_input.hpp>
#include <quarn/dev_monitor.hpp>
#include <quarn/device_services.hpp>
#include <quarn/frame_stats.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/game_services.hpp>
#include <quarn/product.hpp>
#include <quarn/save_services.hpp>
#include <quarn/thread_hooks.hpp>
#include <quarn/ui_services.hpp>

#include "held_frames.hpp"

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <dideve/overlays.hpp>
#include <dideveinput/input_state.hpp>
#include <dideveui/file.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// The launcher's card of the game, read once from the assets folder; the
// entry points into it for the whole run. A missing file leaves the card
// without a picture.
std::span<const uint8_t> game_card_image() {
    // Never changed after it is built, so the span handed out stays valid.
    static const std::vector<uint8_t> bytes = [] {
        std::ifstream in(dideveui::file::get_asset_path("game_card.png"), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

} // namespace

// Built at the first call; later calls return the same list, so a change made through the
// reference is seen by every caller.
std::vector<dideve::GameEntry>& quarn::supported_games() {
    static std::vector<dideve::GameEntry> games = [] {
        dideve::GameEntry entry;
        entry.launcher_image = game_card_image();
        entry.expected_hash = expected_rom_hash();
        entry.header_name = "quarn2k";
        entry.display_name = display_name;
        entry.game_id = game_id;
        entry.mod_game_id = mod_game_id;
        entry.save_type = dideve::SaveType::None;
        // Sign-extends the 32-bit console address, as the console's 64-bit registers hold it:
        // 0x80000400 would become 0xFFFFFFFF80000400.
        entry.entry_vram = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(boot::section_ram)));
        entry.entry_function = dideve_entrypoint;
        entry.on_thread_start = quarn_thread_created;
        entry.on_boot_copied = on_init;
        return std::vector<dideve::GameEntry>{entry};
    }();
    return games;
}

std::string quarn::get_game_thread_name(const OSThread_t* thread) {
    // Asking for a name also reports the thread to the monitor, so this call has a side effect
    // beyond its result.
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

// Only audio tasks have microcode here; another type is logged and gets null.
dideve::rsp::microcode_func_t* quarn::get_rsp_microcode(const OSTask* task) {
    if (task->type == divederirid::audio_task_type) {
        return n_aspMain;
    }
    std::fprintf(stderr, "Unknown task: %u\n", task->type);
    return nullptr;
}

// The renderer decides what presentation mode 2 selects.
std::unique_ptr<divederirid::renderer::RendererContext>
quarn::create_render_context(uint8_t* rdram, divederirid::renderer::WindowHandle window, bool developer_mode) {
    // The renderer's context is wrapped, so the runtime talks to the frame-holding layer and not
    // to the renderer directly.
    return hold_frames_as_set(dideveui::renderer::create_render_context(rdram, window, 2, developer_mode),
                              developer_mode);
}

// A standard controller with a pak inserted on every connected port.
divederirid::input::ConnectedDeviceInfo quarn::get_connected_device_info(int controller) {
    if (port_connected(controller)) {
        return {1, 1};
    }
    return {0, 0};
}

// Uses the same test as get_connected_device_info, so the two cannot disagree about a port.
bool quarn::controller_connected(int port) { return port_connected(port); }

divederirid::input::callbacks_t quarn::input_callbacks() {
    // Filled by position: poll, read input, set rumble, query device. The order must follow the
    // fields of callbacks_t.
    return {dideveinput::poll_inputs, get_input, port_set_rumble, get_connected_device_info};
}

void quarn::vi_callback() {
    ports_update_rumble();
    fps_vi_tick();
}

void quarn::register_overlays() {
    // The pointers lead into static tables built at their first use, so they stay valid after this
    // call.
    dideve::overlays::register_overlays({game_section_table(), game_section_count(), game_section_count()},
                                        {game_overlays_by_index(), game_overlay_count()});
}
