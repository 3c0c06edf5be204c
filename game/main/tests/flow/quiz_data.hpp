// The post-match quiz's game data planted in crafted RAM, shared by the
// quiz screen's tests and the resume test.
#pragma once

#include "main_console.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace screen_test {

// Each port's signed-in player record; its count starts at 5.
inline constexpr uint32_t quiz_player_records = 0x806E5000; // 60 bytes a port

// The formats print every argument; question lines 20 apart, answers 15;
// record cards at x 64 + 128 port, y 250, name labels 20 below; cursors
// and the burst's frames from the test pictures. The question is set by
// set_quiz_question.
void plant_quiz_screen(main_test::MainConsole& console);

// The question loaded: its text, four answers, the correct one and its
// points; and the players' counts back at 5.
void set_quiz_question(main_test::MainConsole& console, const std::string& question,
                       const std::vector<std::string>& answers, uint32_t correct, uint32_t points);

} // namespace screen_test
