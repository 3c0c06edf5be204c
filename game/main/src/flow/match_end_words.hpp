// Words in console RAM of the post-match quiz, shared by the question's
// loading and the quiz screen.
#pragma once

#include <main_segment/names.hpp>

#include <cstdint>

namespace main_segment::quiz {

inline constexpr uint32_t chosen_question = 0x802849E0; // -1 while a replacement is picked
inline constexpr uint32_t answering_ports = 0x802B2DC0;
inline constexpr uint32_t correct_ports = 0x802B2DC4;
inline constexpr uint32_t correct_answer = 0x802B2DC8;
inline constexpr uint32_t answers_found = 0x802B2DCC;
inline constexpr uint32_t answers_expected = 0x802B2DD0;
inline constexpr uint32_t question_points = 0x802B2DD4;
inline constexpr uint32_t question_buffer = 0x802B2DD8; // 352 bytes
inline constexpr uint32_t answer_buffer = 0x802B2F38;   // 352 bytes
inline constexpr uint32_t question_lines = 0x802B3098;  // six line starts
inline constexpr uint32_t answer_starts = 0x802B30B0;   // four answer starts
inline constexpr uint32_t answering_mask = select_busy; // halfword: ports still to lock in

} // namespace main_segment::quiz
