// The user's ROM image: recognised in any of the three byte orders, checked
// against a registered game, stored as a big-endian ".z64" file in the
// config folder, and loaded (read or mapped) when the game starts. Every
// later ROM access goes through the loaded bytes kept here.
#pragma once

#include <dideve/game.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace dideve {

enum class RomValidationError {
    Good = 0,
    FailedToOpen = 1,
    NotARom = 2,
    IncorrectRom = 3,
    NotYet = 4,
    IncorrectVersion = 5,
    OtherError = 6,
};

enum class RomByteOrder { BigEndian, ByteSwapped, LittleEndian, Unknown };

// No cartridge is this large; a bigger file is refused before it is read.
inline constexpr std::size_t max_rom_file_size = 0x10000000;

RomByteOrder detect_rom_byte_order(std::span<const uint8_t> bytes);
// Puts a whole number of 4-byte groups into big-endian order.
void convert_to_big_endian(std::span<uint8_t> bytes, RomByteOrder order);

// The entry's matcher decides when set, else the XXH3-64 of the image.
bool check_rom(const GameEntry& entry, std::span<const uint8_t> rom);

// Checks the file at `path` against the game and stores it; does not touch
// the valid set.
RomValidationError select_rom(const std::filesystem::path& path, const std::string& game_id);
// Reads and checks the stored file; one that fails is deleted.
bool check_stored_rom(const GameEntry& entry);
// Adds every game whose stored ROM passes; never removes one.
void check_all_stored_roms();
bool is_rom_valid(const std::string& game_id);

// The whole file, or nothing when it is no regular file, cannot be read or
// is larger than any cartridge.
std::vector<uint8_t> read_file(const std::filesystem::path& path);
// Stores the bytes through path + ".tmp", synced and renamed into place, so
// no crash leaves a torn file under `path`.
bool write_file(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// A ROM source other than the stored file. When one is installed every
// registered game counts as valid and all ROM reads go through it.
class rom_provider {
public:
    virtual ~rom_provider() = default;
    virtual void read(uint64_t rom_offset, uint8_t* destination, std::size_t count) = 0;
};

enum class MapRomResult { Mapped = 0, FailedCheck = 1, NotMapped = 2 };

bool load_stored_rom(const std::string& game_id);
// Maps the file when QUARN_ROM_MAP asks for it (set and not "0").
MapRomResult map_rom_file(const std::filesystem::path& path,
                          const std::function<bool(std::span<const uint8_t>)>& check);
void set_rom_contents(std::vector<uint8_t>&& bytes);
// Set while the mod loader replaces the ROM; it may still read the old one.
void set_rom_from_mods(bool from_mods);
std::span<const uint8_t> get_rom();
bool is_rom_loaded();
void set_rom_provider(rom_provider* provider);
rom_provider* get_rom_provider();

// Copies ROM bytes from `rom_offset`; what lies beyond the loaded image
// reads as zeros.
void read_rom(uint64_t rom_offset, std::span<uint8_t> destination);

} // namespace dideve
