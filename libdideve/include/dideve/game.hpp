// What the application tells the runtime about a game it supports.
#pragma once

#include <dideve/save_type.hpp>
#include <divederirid/context.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dideve {

// Decides whether a big-endian ROM image is the game's; used in place of the
// hash comparison when set.
using rom_matcher_t = bool(std::span<const uint8_t> rom);
// Unpacks a game's compressed code for the mod loader.
using code_decompressor_t = std::vector<uint8_t>(std::span<const uint8_t> rom);
using native_hook_t = void(uint8_t* rdram, dideve_context* ctx);

struct GameEntry {
    // XXH3-64 (seed 0) of the whole ROM in big-endian byte order.
    uint64_t expected_hash = 0;
    // Compared with the ROM header's name (offset 0x20) to tell another game
    // from another version of this one.
    std::string header_name;
    std::string display_name;
    // Registry key; names the stored ROM and the save file.
    std::string game_id;
    // The id mods name; empty when the game takes no mods.
    std::string mod_game_id;
    SaveType save_type = SaveType::None;
    std::span<const uint8_t> launcher_image;
    bool enabled_flag = false;
    code_decompressor_t* code_decompressor = nullptr;
    bool code_is_compressed = false;
    // Sign-extended like every console address held in a register.
    uint64_t entry_vram = 0;
    dideve_func_t* entry_function = nullptr;
    native_hook_t* on_thread_start = nullptr;
    native_hook_t* on_boot_copied = nullptr;
    rom_matcher_t* rom_matcher = nullptr;

    std::string stored_filename() const { return game_id + ".z64"; }
};

} // namespace dideve
