#include <dideve/current_game.hpp>
#include <dideve/game_registry.hpp>
#include <dideve/mod_heap.hpp>
#include <dideve/overlays.hpp>
#include <dideve/pi.hpp>
#include <dideve/rom.hpp>
#include <dideve/runtime_start.hpp>
#include <dideve/save_memory.hpp>

#include <divederirid/error_handling.hpp>
#include <divederirid/exit_flag.hpp>
#include <divederirid/game_status.hpp>
#include <divederirid/threads.hpp>

#include "mods/runtime_mod_context.hpp"

using dideve::memory::word;
using divederirid::GameStatus;

namespace {

constexpr uint32_t boot_rom_offset = 0x1000;
constexpr uint32_t boot_copy_size = 0x100000;
constexpr uint32_t rom_bus_base = 0x10000000;
constexpr int32_t patch_data_address = static_cast<int32_t>(0x80801000);
constexpr uint32_t mod_load_address = 0x81000000;

// The words the console's boot code leaves for the OS.
void write_boot_words(uint8_t* rdram) {
    word(rdram, 0x80000300) = 1;          // TV type: NTSC
    word(rdram, 0x80000308) = 0xB0000000; // cartridge ROM base
    word(rdram, 0x8000030C) = 0;          // reset type: cold
    word(rdram, 0x80000318) = 0x800000;   // memory size: 8 MiB
}

std::string describe_mod_load_errors(const std::vector<dideve::mods::ModLoadErrorDetails>& errors) {
    std::string text = "Error loading mods:\n\n";
    for (const auto& error : errors) {
        std::optional<dideve::mods::ModDetails> details;
        {
            std::lock_guard lock(dideve::mods::mod_context_mutex);
            details = dideve::mods::mod_context.get_details_for_mod(error.mod_id);
        }
        text += details ? details->display_name : error.mod_id;
        text += ": " + dideve::mods::error_to_string(error.error);
        if (!error.error_param.empty()) {
            text += " (" + error.error_param + ")";
        }
        text += "\n";
    }
    return text;
}

// Loads the entry's mods above the game's memory; the bytes they use, or
// nothing when a mod failed (the user has been told).
std::optional<uint32_t> load_mods(uint8_t* rdram, const dideve::GameEntry& entry, const std::string& game_mode_id) {
    if (entry.mod_game_id.empty()) {
        return 0;
    }
    uint32_t ram_used = 0;
    std::vector<dideve::mods::ModLoadErrorDetails> errors;
    {
        std::lock_guard lock(dideve::mods::mod_context_mutex);
        dideve::set_rom_from_mods(true);
        errors = dideve::mods::mod_context.load_mods(entry, game_mode_id, rdram, static_cast<int32_t>(mod_load_address),
                                                     ram_used);
        dideve::set_rom_from_mods(false);
    }
    if (!errors.empty()) {
        divederirid::error_handling::message_box(describe_mod_load_errors(errors).c_str());
        return std::nullopt;
    }
    return ram_used;
}

// A quit may come at any moment of the start and clears the current game
// on its way: the start then ends quietly before its next step, and the
// game is not entered.
bool quitting() { return divederirid::exited(); }

// The start is abandoned; the launcher may start again.
bool abandon_start() {
    divederirid::set_game_status(GameStatus::None);
    return false;
}

} // namespace

bool dideve::wait_for_game_started(uint8_t* rdram, dideve_context* context) {
    divederirid::wait_while_game_status(GameStatus::None);
    if (divederirid::get_game_status() != GameStatus::Running) {
        return true;
    }
    // A quit may clear the current game at any moment; a copy taken now is
    // what this start works with, and none means the program is quitting.
    std::optional<std::string> game_id;
    std::string game_mode_id;
    {
        std::lock_guard lock(current_game_mutex);
        game_id = current_game;
        game_mode_id = current_game_mode_id;
    }
    if (!game_id || quitting()) {
        return true;
    }
    if (!load_stored_rom(*game_id)) {
        divederirid::error_handling::message_box("Error opening stored ROM! Please restart this program.");
        return abandon_start();
    }
    const GameEntry& entry = *find_game(*game_id);

    overlays::init_overlays();
    load_overlays(boot_rom_offset, static_cast<int32_t>(entry.entry_vram), boot_copy_size);
    do_rom_read(rdram, static_cast<uint32_t>(entry.entry_vram), rom_bus_base + boot_rom_offset, boot_copy_size);
    overlays::read_patch_data(rdram, patch_data_address);

    set_fr_clear_position(*context);
    context->fr_mode_flag = 0;
    write_boot_words(rdram);
    if (entry.on_boot_copied != nullptr) {
        entry.on_boot_copied(rdram, context);
    }
    if (quitting()) {
        return true;
    }

    const std::optional<uint32_t> mods_size = load_mods(rdram, entry, game_mode_id);
    if (quitting()) {
        return true;
    }
    if (!mods_size) {
        return abandon_start();
    }
    if (!init_heap(rdram, mod_load_address + *mods_size)) {
        divederirid::error_handling::message_box(
            "The mods use all of the memory there is. Please disable some mods and start again.");
        return abandon_start();
    }
    set_save_type(entry.save_type);
    divederirid::init_saving(rdram);
    if (quitting()) {
        return true;
    }

    try {
        entry.entry_function(rdram, context);
    } catch (const divederirid::thread_terminated&) {
    }
    return true;
}
