// Layout of version 1 of the mod symbol file, shared by its reader and
// writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace D64Edorid::symbol_file {

inline constexpr std::string_view magic = "N64RSYMS";
inline constexpr uint32_t version = 1;

// Header: magic, version, nine counts, string data size.
inline constexpr std::size_t header_size = 52;
inline constexpr std::size_t string_data_size_offset = 48;
inline constexpr std::size_t section_header_size = 28;
inline constexpr std::size_t function_entry_size = 8;
inline constexpr std::size_t reloc_entry_size = 16;
inline constexpr std::size_t dependency_entry_size = 12;
inline constexpr std::size_t import_entry_size = 12;
inline constexpr std::size_t dependency_event_entry_size = 12;
inline constexpr std::size_t replacement_entry_size = 16;
inline constexpr std::size_t export_entry_size = 12;
inline constexpr std::size_t callback_entry_size = 8;
inline constexpr std::size_t event_entry_size = 8;
inline constexpr std::size_t hook_entry_size = 16;

inline constexpr uint32_t flag_fixed_address = 1;
inline constexpr uint32_t flag_globally_loaded = 2;

// Target codes of a relocation; with bit 31 clear the code is the vrom of a
// game section.
inline constexpr uint32_t target_import = 0xFFFFFFFE;
inline constexpr uint32_t target_event = 0xFFFFFFFD;
inline constexpr uint32_t target_local_section = 0x80000000;

} // namespace D64Edorid::symbol_file
