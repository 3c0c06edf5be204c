// The common body of the save file's accessors: every one reads the whole
// file into a heap buffer, moves its parts, writes the whole file back when
// it changed something and frees the buffer. An accessor describes its work
// in an access block in its own frame and calls `save_file_access` with the
// block's address in a0; v0 is the pak result code (or, for a search, the
// slot found or -1).
#pragma once

#include "save_file_layout.hpp"

#include "../main_code.hpp"

#include <divederirid/context.hpp>

#include <cstdint>

namespace main_segment::save_file {

enum class Access : uint32_t { read = 0, write = 1, create = 2, find = 3 };

// The access block: kind, port, up to two parts (file offset, size, the
// caller's address) and, for a search, the key's address.
namespace block {
inline constexpr uint32_t kind = 0x00;
inline constexpr uint32_t port = 0x04;
inline constexpr uint32_t part_count = 0x08;
inline constexpr uint32_t parts = 0x0C;
inline constexpr uint32_t part_size = 0x0C;
inline constexpr uint32_t part_offset = 0x00;
inline constexpr uint32_t part_bytes = 0x04;
inline constexpr uint32_t part_address = 0x08;
inline constexpr uint32_t key = 0x24;
inline constexpr uint32_t size = 0x28;
} // namespace block

struct Move {
    Part part;
    uint32_t address;
};

// Fills the access block above the four argument slots of a frame opened
// with `access_frame_size` and sets a0 to it.
inline constexpr uint32_t access_block = game_code::stack_slot(game_code::fifth_argument);
inline constexpr uint32_t access_frame_size = access_block + block::size;
void set_access(uint8_t* rdram, dideve_context* ctx, Access kind, uint32_t port, Move first, Move second = {},
                uint32_t key = 0);

} // namespace main_segment::save_file

extern "C" void save_file_access(uint8_t* rdram, dideve_context* ctx);
