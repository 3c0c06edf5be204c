/*
 * Answers the calls that the code under test makes to the picker, crew, input and Pro Bowl
 * functions. Answers come from one shared record, which a test fills in beforehand; calls that ask
 * for an action are noted in the same record, to be looked at afterwards. Since the record
 * outlives each test, it has to be reset between them.
 */
#include "picker_answers.hpp"

#include <atomic>

namespace content_test {

// Also drops the kickoff callback and the notes of earlier calls.
void PickerAnswers::reset() { *this = PickerAnswers{}; }

PickerAnswers& picker_answers() {
    static PickerAnswers answers;
    return answers;
}

} // namespace content_test

using content_test::picker_answers;

extern "C" int32_t quarn_opp_choosing_side() { return picker_answers().choosing_side; }
extern "C" int32_t quarn_opp_choosing_port() { return picker_answers().choosing_port; }
extern "C" void quarn_crew_kickoff(uint8_t*, int32_t left, int32_t right, int32_t left_away, int32_t right_away) {
    // The callback runs before the call is noted, and may be empty.
    if (picker_answers().crew_kickoff)
        picker_answers().crew_kickoff();
    picker_answers().kickoff_calls.push_back("crew " + std::to_string(left) + " " + std::to_string(right) + " " +
                                             std::to_string(left_away) + " " + std::to_string(right_away));
}

namespace quarn {

std::atomic<bool> crews_changed{false};

bool get_input(int port, uint16_t* buttons, float* x, float* y) {
    // A port outside 0 to 3 leaves the caller's values untouched.
    if (port < 0 || port > 3)
        return false;
    *buttons = picker_answers().buttons[port];
    *x = 0;
    *y = 0;
    return true;
}

void inject_press(int port, uint16_t mask, uint32_t duration_ms) {
    picker_answers().injected.push_back({port, mask, duration_ms});
}

void hints_mark_team_select() { ++picker_answers().team_select_marks; }
void crew_hover(int side, int slot) { picker_answers().hovered.emplace_back(side, slot); }
bool probowl_code_saved(int side) { return picker_answers().code_saved[side]; }
void probowl_ask_code(int side) { picker_answers().asked.push_back(side); }
int probowl_ask_state(int side) { return picker_answers().ask_state[side]; }
std::string probowl_code(int side, bool human) { return (human ? "H" : "C") + std::to_string(side) + "PB"; }
uint8_t* monitor_rdram() { return picker_answers().rdram; }

} // namespace quarn
