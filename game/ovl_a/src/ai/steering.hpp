// The computer's steering: a world heading turned into the stick code that
// points that way from the match camera, as a human's stick would.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/ai_names.hpp>
#include <ovl_a/control_names.hpp>

#include <bit>

namespace ovl_a {

// The camera's turn in angle units, the float product truncated.
inline int32_t yaw_units(uint8_t* rdram) {
    return truncate_to_word(read_float(rdram, camera_yaw) * std::bit_cast<float>(angle_units_per_radian_bits));
}

// The first table entry whose angle lies nearer than the next one's, or the
// last entry. The differences are plain: no wrap-around at a full turn.
inline uint32_t stick_code_for(uint8_t* rdram, uint32_t angle) {
    const auto distance = [&](uint32_t entry) {
        const int32_t difference = as_signed(word(rdram, direction_table + direction_entry_size * entry) - angle);
        return difference < 0 ? as_signed(0u - static_cast<uint32_t>(difference)) : difference;
    };
    uint32_t entry = 0;
    while (entry + 1 < direction_entries && !(distance(entry) < distance(entry + 1)))
        ++entry;
    return word(rdram, direction_table + direction_entry_size * entry + 4);
}

// The stick code for a world heading, seen from the camera.
inline uint32_t stick_code_toward(uint8_t* rdram, uint32_t heading) {
    return stick_code_for(rdram, (heading - static_cast<uint32_t>(yaw_units(rdram))) & angle_mask);
}

} // namespace ovl_a
