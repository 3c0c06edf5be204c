// What the controller screens share: the id the chain of controller select
// and button configuration carries, their per-controller tags and owners,
// and their cues.
#pragma once

#include "dropdown.hpp"

#include <main_segment/menu_names.hpp>

namespace main_segment::controller_chain {

inline constexpr uint32_t chain_id = 0x6712;
inline constexpr uint32_t menu_owner = 0x200;
inline constexpr uint32_t help_tag = 0x500;
inline constexpr uint32_t small_font = 0x14;
inline constexpr uint32_t title_size = 10;
inline constexpr uint32_t ports = 4;
inline constexpr uint32_t configuration_x = 280;
inline constexpr uint32_t configuration_y = 90;
inline constexpr uint32_t handover_ticks = 4;

inline constexpr uint32_t select_cue = 0x1C;
inline constexpr uint32_t select_cue_pan = 0x7F;
inline constexpr uint32_t select_cue_control = 220;

inline uint32_t tag_of(uint8_t* rdram, uint32_t controller) { return word(rdram, controller_tags + 4 * controller); }
inline uint32_t owner_of(uint8_t* rdram, uint32_t controller) {
    return word(rdram, controller_owners + 4 * controller);
}

} // namespace main_segment::controller_chain
