/*
 * Backs the slot functions with `pak_placeholder` instead; a program links only one such version.
 */
#include "pak_slot.hpp"

#include <pak_hooks_placeholder.hpp>

void pak_slot::put_in(std::span<const uint8_t> image) { pak_placeholder::insert_image(image); }

void pak_slot::take_out() { pak_placeholder::remove_image(); }

void pak_slot::fail_writes(bool fail) { pak_placeholder::fail_writes(fail); }
