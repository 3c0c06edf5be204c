// The game's heap record and block header in console RAM.
#pragma once

#include <cstdint>

#include <boot/names.hpp>

namespace boot::heap {

// Heap record.
inline constexpr uint32_t capacity = 0x00;
inline constexpr uint32_t free_head = 0x04;
inline constexpr uint32_t allocated_head = 0x08;
inline constexpr uint32_t error_routine = 0x0C;
inline constexpr uint32_t granule = 0x10;
inline constexpr uint32_t minimum_remainder = 0x14;
inline constexpr uint32_t record_size = 0x20;

// Block header, directly before the user data.
inline constexpr uint32_t guard_front = 0x00;
inline constexpr uint32_t previous = 0x04;
inline constexpr uint32_t next = 0x08;
inline constexpr uint32_t guard_middle = 0x0C;
inline constexpr uint32_t size = 0x10;
inline constexpr uint32_t zero_0 = 0x14;
inline constexpr uint32_t zero_1 = 0x18;
inline constexpr uint32_t guard_back = 0x1C;
inline constexpr uint32_t header_size = 0x20;

inline constexpr uint32_t front_guard_value = 0xABCDEF98;
inline constexpr uint32_t middle_guard_value = 0x89FEDCBA;
inline constexpr uint32_t back_guard_value = 0xA1B2C3D4;

// Error kinds handed to the error routine.
inline constexpr uint32_t out_of_memory = 0;
inline constexpr uint32_t free_of_null = 2;
inline constexpr uint32_t free_of_stranger = 3;
inline constexpr uint32_t damaged_block = 4;
inline constexpr uint32_t broken_link = 6;

} // namespace boot::heap
