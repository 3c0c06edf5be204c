// The file system's routines as they call one another: each returns its
// result code; buffers and records are console addresses.
#pragma once

#include "pak_io.hpp"

namespace boot::pak {

enum class InodeMode : uint8_t { read = 0, write = 1 };

uint32_t check_id(uint8_t* rdram, dideve_context* ctx, uint32_t handle);
uint32_t check_pack_id(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t id);
uint32_t repair_pack_id(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t damaged, uint32_t fresh);

// The ID steps of pfs__osGetId (which repairs an ID area without a valid
// copy) and of pfs_osPfsInitPak (which marks the handle and stops there).
enum class IdSteps { get_id, init_pak };
uint32_t take_id(uint8_t* rdram, dideve_context* ctx, uint32_t handle, IdSteps steps);
uint32_t check_ram_area(uint8_t* rdram, dideve_context* ctx, uint32_t handle);

uint32_t read_write_inode(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t page_buffer, InodeMode mode,
                          uint32_t bank);
// The read as chain walks use it: a page whose two copies both fail their
// check byte is used as read.
inline bool inode_read_failed(uint32_t result) { return result != ok && result != inconsistent; }

uint32_t checker(uint8_t* rdram, dideve_context* ctx, uint32_t handle);
uint32_t find_file(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint16_t publisher, uint32_t game,
                   uint32_t name, uint32_t extension, uint32_t note_number);
uint32_t free_blocks(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t free_bytes);
uint32_t num_files(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t capacity, uint32_t in_use);

} // namespace boot::pak
