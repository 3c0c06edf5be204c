// The game's file-system header, file table entries and open files.
#pragma once

#include <cstdint>

namespace boot::fs {

inline constexpr uint32_t header_magic = 0x00;
inline constexpr uint32_t header_table_offset = 0x08;
inline constexpr uint32_t header_count = 0x0C;
inline constexpr uint32_t header_size = 16;
inline constexpr uint32_t magic_value = 0x730205; // low 24 bits

inline constexpr uint32_t entry_name = 0x00;
inline constexpr uint32_t entry_name_size = 24;
inline constexpr uint32_t entry_size = 0x18;
inline constexpr uint32_t entry_offset = 0x1C;
inline constexpr uint32_t entry_kind = 0x20;
inline constexpr uint32_t entry_compressed = 0x24;
inline constexpr uint32_t entry_bytes = 40;

inline constexpr uint32_t file_position = 0x00;
inline constexpr uint32_t file_start = 0x08;
inline constexpr uint32_t file_kind = 0x18;
inline constexpr uint32_t file_size = 0x1C;
inline constexpr uint32_t file_compressed = 0x20;
inline constexpr uint32_t file_entry = 0x24;
inline constexpr uint32_t file_bytes = 40;

inline constexpr uint32_t kind_plain = 5;
inline constexpr uint32_t first_identifier = 0x0A000001;

// One DMA moves at most this much.
inline constexpr uint32_t dma_chunk = 0x4000;
inline constexpr uint32_t poll_limit = 300000;

// Console peripheral I/O message block of a transfer.
inline constexpr uint32_t io_message_bytes = 0x18;

} // namespace boot::fs
