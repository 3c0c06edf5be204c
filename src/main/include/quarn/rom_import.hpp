// Turns a file the user gave (a ROM or a zip holding one) into the stored
// ROM, and the check's result into a sentence for the user.
#pragma once

#include <dideve/rom.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

dideve::RomValidationError import_rom(const std::filesystem::path& path, const std::string& game_id);
// Empty once after a rejected file was handed to the other engine.
std::string rom_error_text(dideve::RomValidationError result);

namespace quarn {

// `code`: 0 stored, 1 not the right game, 2 the right game but another copy,
// 3 unreadable or not saved; `message` says it to the user.
bool store_rom(const std::filesystem::path& path, int& code, std::string& message);
// What became of the file, as the command line and the setup say it: as
// `rom_error_text` says, but a path with nothing at it is named.
std::string rom_file_verdict(const std::filesystem::path& path, dideve::RomValidationError result);
void mark_rom_handed_over();

// Raised by every caller that stores a new ROM, so that the launcher's views
// of the stored ROM read it again; any thread.
extern std::atomic<uint32_t> stored_rom_changes;

} // namespace quarn
