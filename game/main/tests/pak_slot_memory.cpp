/*
 * Backs the first port's pak with `memory_pak`, passing each call straight on.
 */
#include "pak_slot.hpp"

#include <memory_pak.hpp>

void pak_slot::put_in(std::span<const uint8_t> image) { memory_pak::insert_image(image); }

void pak_slot::take_out() { memory_pak::remove_image(); }

void pak_slot::fail_writes(bool fail) { memory_pak::fail_writes(fail); }
