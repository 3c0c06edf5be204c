// Cartridge save memory: a byte buffer sized by the game's save type, read
// from its file at game start and written back by the saving thread shortly
// after the game changes it.
#pragma once

#include <dideve/save_type.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace dideve {

SaveType get_save_type();
// Recorded by the game start before saving starts.
void set_save_type(SaveType type);
bool eeprom_allowed();
bool sram_allowed();
bool flashram_allowed();
std::size_t get_save_size(SaveType type);

// Buffer accesses. Ranges are kept inside the buffer: bytes beyond it are
// neither written nor read (reads give zeros).
void save_write(uint8_t* rdram, uint32_t address, uint32_t offset, uint32_t count);
void save_write_ptr(const void* bytes, uint32_t offset, uint32_t count);
void save_read(uint8_t* rdram, uint32_t address, uint32_t offset, uint32_t count);
void save_clear(uint32_t offset, uint32_t count, uint8_t value);

} // namespace dideve

namespace divederirid {

// Sizes the buffer, reads the current game's save file and starts the saving
// thread (once per process).
void init_saving(uint8_t* rdram);
// Writes pending changes to the old file, then switches to
// config / "saves" / subfolder / name ".bin" and reads it.
void change_save_file(const std::string& subfolder, const std::string& name);
std::filesystem::path get_save_file_path();
void join_saving_thread();

} // namespace divederirid
