// The game data the console libraries read from the ROM image (character
// classes, formatting tables, trigonometric and math constants), planted in
// crafted console RAM with the values a C library of this kind holds.
// Tests that need other values overwrite single entries.
#pragma once

#include "boot_test_console.hpp"

#include <divederirid/context.hpp>

#include <cstdint>
#include <initializer_list>

namespace boot_test {

void plant_character_classes(uint8_t* rdram);
void plant_printf_tables(uint8_t* rdram);
void plant_trigonometry_constants(uint8_t* rdram);
void plant_math_constants(uint8_t* rdram);

// Where the sine's and cosine's π is split.
inline constexpr double pi_high = 3.1415927410125732;
inline constexpr double pi_low = -8.742278000372475e-08;

void write_double(uint8_t* rdram, uint32_t address, double value);
void write_float(uint8_t* rdram, uint32_t address, float value);
float read_float(uint8_t* rdram, uint32_t address);
double read_double(uint8_t* rdram, uint32_t address);

// A register file for a library call: a0-a3 and the stack at test_stack_top;
// `stack_words` go to sp+16 on.
dideve_context library_call(uint8_t* rdram, std::initializer_list<uint32_t> arguments,
                            std::initializer_list<uint32_t> stack_words = {});

uint32_t float_bits(float value);

} // namespace boot_test
