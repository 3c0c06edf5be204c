// The product's Controller Pak hooks, the pak file system's only way to the
// pak image: one 32-byte block per call, and the presence query. They take
// the register file: a0 message queue (not read), a1 channel, a2 block number
// (low 16 bits), a3 console buffer, the write's force flag at sp+16; v0 is 0
// or a file-system result code (1 no pak, 4 the write failed).
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
void quarn_ContRamRead(uint8_t* rdram, dideve_context* ctx);
void quarn_ContRamWrite(uint8_t* rdram, dideve_context* ctx);
// a0 queue (not read), a1 channel. Also empties the file system's inode
// cache, so that the next inode page is read from the pak again.
void quarn_PfsGetStatus(uint8_t* rdram, dideve_context* ctx);
}
