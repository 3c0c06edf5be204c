// The words of the players' labels: the formation labels, the ball
// holder's label and the number-and-name labels, in the match overlay's
// data and memory.
#pragma once

#include <cstdint>

namespace ovl_a {

// The formation labels.
inline constexpr uint32_t formation_labels_speed_threshold = 0x80338AE8;
inline constexpr uint32_t formation_labels_camera_threshold = 0x80338AF0;

// The ball holder's label.
inline constexpr uint32_t holder_label_speed_threshold = 0x80338AF8;
inline constexpr uint32_t holder_label_camera_threshold = 0x80338B00;

// What both label processes share.
inline constexpr uint32_t one_digit_format = 0x80338ADC;
inline constexpr uint32_t two_digit_format = 0x80338AD0;

// The players' number-and-name labels.
inline constexpr uint32_t camera_distance_speed = 0x803668D4;

} // namespace ovl_a
