// What the uniform picker and the kickoff ask of the product's other parts:
// the controller ports as the program reads them, the CPU opponent's
// chooser, the crews and the Pro Bowl code prompt, the hints. The program
// links their answers in.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

extern "C" {
int32_t quarn_opp_choosing_side();
int32_t quarn_opp_choosing_port();
// Before the kickoff's uniform decision the crews go into the two teams.
void quarn_crew_kickoff(uint8_t* rdram, int32_t left, int32_t right, int32_t left_away, int32_t right_away);
}

namespace quarn {

bool get_input(int port, uint16_t* buttons, float* x, float* y);
void inject_press(int port, uint16_t mask, uint32_t duration_ms);
void hints_mark_team_select();
// The crew cards follow the cursor; the Davezi Devo flags a changed crew.
void crew_hover(int side, int slot);
extern std::atomic<bool> crews_changed;
bool probowl_code_saved(int side);
void probowl_ask_code(int side);
int probowl_ask_state(int side);
std::string probowl_code(int side, bool human);
// Console RAM once the game runs, else null.
uint8_t* monitor_rdram();

} // namespace quarn
