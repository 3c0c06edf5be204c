// The heap mods take memory from: inside console RAM, above the mods' own
// code and data, up to the end of the writable 512 MiB, so translated code
// can address every block.
#pragma once

#include <divederirid/context.hpp>

#include <cstddef>
#include <cstdint>

namespace dideve {

// Console address where the writable part of console RAM ends.
inline constexpr uint32_t mod_heap_end = 0xA0000000u;

// Creates the heap from `start_address` (rounded up to 16 bytes) to
// mod_heap_end. Fails, leaving no heap, when the start lies outside that
// range or leaves too little room.
bool init_heap(uint8_t* rdram, uint32_t start_address);
// A host pointer into console RAM, or null (also before a heap exists).
void* alloc(uint8_t* rdram, std::size_t size);
void free(uint8_t* rdram, void* pointer);

// Console address of a host pointer into console RAM, and back.
uint32_t console_address_of(const uint8_t* rdram, const void* pointer);
void* host_pointer_of(uint8_t* rdram, uint32_t console_address);

// The "dideve_alloc" and "dideve_free" exports for mods.
void heap_alloc_export(uint8_t* rdram, dideve_context* ctx);
void heap_free_export(uint8_t* rdram, dideve_context* ctx);
void register_heap_exports();

} // namespace dideve
