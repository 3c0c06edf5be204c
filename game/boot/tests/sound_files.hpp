// Song and bank files of the sound layer in a synthetic file system: the
// file-name suffixes of the boot data as planted here, a file system built
// from the files and set up, and the sound layer started on the recording
// player, whose start-up brings up the audio thread.
#pragma once

#include "boot_test_console.hpp"
#include "rom_image.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace boot_test {

inline constexpr const char* song_suffix = ".SNG";
inline constexpr const char* pointer_bank_suffix = ".PTR";
inline constexpr const char* wave_data_suffix = ".WBK";
inline constexpr const char* effect_bank_suffix = ".FX";

// An effect bank file: its word +4 is the number of effects.
std::vector<uint8_t> effect_bank_file(uint32_t effects);
// A bank's three files named from `base`, the effect bank optional.
std::vector<RomFile> bank_files(const std::string& base, uint32_t effects, bool with_effects = true);

// Builds and loads the file-system ROM, plants the suffixes, the character
// classes and the audio library's data, sets up the file system and starts
// the sound layer.
// The console has a main heap. Returns the files' ROM offsets in order.
std::vector<uint32_t> start_sound(BootConsole& console, const std::vector<RomFile>& files);
// Ends the audio thread the start-up left waiting for a retrace that no
// scheduler sends.
void stop_sound(BootConsole& console);

} // namespace boot_test
