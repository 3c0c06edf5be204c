/*
 * Checks the ROM image at a given path against a game entry and keeps a big-endian copy in the
 * config directory. select_rom reads, pads, reorders and checks the image before it writes, then
 * reads the copy back through check_stored_rom, which tries to delete a copy that fails.
 * check_all_stored_roms fills the set of valid games, and is_rom_valid answers from that set
 * without touching the disk.
 */
#include <dideve/file_read.hpp>
#include <dideve/files.hpp>
#include <dideve/game_registry.hpp>
#include <dideve/rom.hpp>

#include "stored_rom_file.hpp"

#include <algorithm>
#include <fstream>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

// Written on the UI thread only.
std::unordered_set<std::string> valid_game_roms;

fs::path stored_rom_path(const dideve::GameEntry& entry) { return dideve::get_config_path() / entry.stored_filename(); }

void remove_ignoring_errors(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

bool header_name_matches(std::span<const uint8_t> rom, const std::string& header_name) {
    constexpr std::size_t header_name_offset = 0x20;
    // Keeps std::equal inside the image: a 20-byte name needs 52 bytes.
    if (rom.size() < header_name_offset + header_name.size()) {
        return false;
    }
    return std::equal(header_name.begin(), header_name.end(), rom.begin() + header_name_offset);
}

} // namespace

// A stored file is the program's own, but the user or a damaged disk can put
// anything under its name: a folder, a device, a file that fails to read.
void dideve::remove_stored_rom_file(const fs::path& path) {
    std::error_code ignored;
    // A symlink is examined itself, not its target, and fs::remove then deletes only the link. The
    // type test matters because fs::remove would also delete an empty folder.
    const fs::file_type type = fs::symlink_status(path, ignored).type();
    if (type == fs::file_type::regular || type == fs::file_type::symlink) {
        fs::remove(path, ignored);
    }
}

std::vector<uint8_t> dideve::read_file(const fs::path& path) {
    std::vector<uint8_t> bytes;
    read_regular_file(path, max_rom_file_size, bytes);
    return bytes;
}

bool dideve::write_file(const fs::path& path, std::span<const uint8_t> bytes) {
    fs::path temp = path;
    // Appended to the full name, so the temporary file sits in the same directory as the final one
    // and the rename stays between neighbours.
    temp += ".tmp";
    // Synced before the rename, so a crash leaves either the old file or the
    // whole new one under `path`, never a truncated image.
    if (!write_new_file(temp, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), true)) {
        return false;
    }
    std::error_code error;
    fs::rename(temp, path, error);
    if (error) {
        remove_ignoring_errors(temp);
        return false;
    }
    sync_directory_of(path);
    return true;
}

dideve::RomValidationError dideve::select_rom(const fs::path& path, const std::string& game_id) {
    const GameEntry* entry = find_game(game_id);
    if (entry == nullptr) {
        return RomValidationError::OtherError;
    }
    std::vector<uint8_t> rom;
    const FileReadResult read = read_regular_file(path, max_rom_file_size, rom);
    if (read == FileReadResult::TooLarge) {
        return RomValidationError::NotARom;
    }
    if (rom.empty()) {
        return RomValidationError::FailedToOpen;
    }
    // Rounds up to whole words with zeros, 4097 bytes becoming 4100, because convert_to_big_endian
    // skips a partial word. The check and the stored copy both use the padded image.
    rom.resize((rom.size() + 3) / 4 * 4, 0);
    const RomByteOrder order = detect_rom_byte_order(rom);
    if (rom.size() < 64 || order == RomByteOrder::Unknown) {
        return RomValidationError::NotARom;
    }
    convert_to_big_endian(rom, order);

    if (check_rom(*entry, rom)) {
        if (!write_file(stored_rom_path(*entry), rom)) {
            return RomValidationError::OtherError;
        }
        // Good is reported only after the copy has been read back from disk and has passed the
        // same check.
        return check_stored_rom(*entry) ? RomValidationError::Good : RomValidationError::OtherError;
    }
    return header_name_matches(rom, entry->header_name) ? RomValidationError::IncorrectVersion
                                                        : RomValidationError::IncorrectRom;
}

bool dideve::check_stored_rom(const GameEntry& entry) {
    const fs::path path = stored_rom_path(entry);
    const std::vector<uint8_t> rom = read_file(path);
    if (!rom.empty() && check_rom(entry, rom)) {
        return true;
    }
    remove_stored_rom_file(path);
    return false;
}

void dideve::check_all_stored_roms() {
    for (const std::string& game_id : registered_game_ids()) {
        // With a ROM provider set, each registered game counts as valid and its stored file is
        // neither read nor removed.
        if (get_rom_provider() != nullptr || check_stored_rom(*find_game(game_id))) {
            valid_game_roms.insert(game_id);
        }
    }
}

bool dideve::is_rom_valid(const std::string& game_id) { return valid_game_roms.contains(game_id); }
