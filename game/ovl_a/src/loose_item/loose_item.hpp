// The item knocked off a ball carrier: its record, its process and its
// draw record.
#pragma once

#include "../control/control_rules.hpp"

#include <ovl_a/script_routine_names.hpp>
#include <ovl_a/loose_item_names.hpp>

namespace ovl_a {

namespace item {
// Byte offsets from loose_item. Position and velocity are single floats in x, y, z order.
inline constexpr uint32_t pos_x = 0x00;
inline constexpr uint32_t pos_y = 0x04;
inline constexpr uint32_t pos_z = 0x08;
inline constexpr uint32_t vel_x = 0x0C;
inline constexpr uint32_t vel_y = 0x10;
inline constexpr uint32_t vel_z = 0x14;
inline constexpr uint32_t heading = 0x34;
inline constexpr uint32_t tumble = 0x40;
// Where the item is expected to land next, or where it lies once stopped; rest_y is written as 0
// in both cases.
inline constexpr uint32_t rest_x = 0x1B0;
inline constexpr uint32_t rest_y = 0x1B4;
inline constexpr uint32_t rest_z = 0x1B8;
inline constexpr uint32_t spin = 0x1D4;
inline constexpr uint32_t tumble_sum = 0x1D8;
inline constexpr uint32_t tumble_step = 0x1DC;
inline constexpr uint32_t alpha = 0x1E0;
inline constexpr uint32_t size = 0x1E4;
inline constexpr uint32_t frames_flown = 0x1EC;
// Bit 0x20 is set at a bounce; bit 0x2 selects how the tumble is worked out.
inline constexpr uint32_t flags = 0x200;
inline constexpr uint32_t bounces = 0x204;
inline constexpr uint32_t bounce_tick = 0x208;
} // namespace item

// The knock-off uses this id to start the process and also to end the previous one, so both uses
// must agree.
inline constexpr uint32_t item_process_id = 0x950;
inline constexpr uint32_t item_object_group = 0x450;
inline constexpr uint32_t all = 0xFFFFFFFF;

} // namespace ovl_a
