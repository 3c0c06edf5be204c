// Words in console RAM of the screens at the end of a match: the post-match
// quiz's, shared by the question's loading and the quiz screen, and those of
// the match and the record cards that the team statistics read too.
#pragma once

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
inline constexpr uint32_t answering_mask = 0x802BD864;  // halfword: ports still to lock in

} // namespace main_segment::quiz

namespace main_segment::match_end {

inline constexpr uint32_t qualified_ports = 0x80283BEC; // ports that get a record card

} // namespace main_segment::match_end
