// What the uniform picker and the kickoff hear from the product's other
// parts in these tests: the pads' buttons as the test holds them, the
// presses the picker injects, the CPU opponent's chooser, the Pro Bowl code
// prompt, the crews, and the crew kickoff. `reset` gives
// a game with nobody choosing the opponent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace content_test {

struct InjectedPress {
    int pad;
    uint16_t mask;
    uint32_t ms;
    bool operator==(const InjectedPress&) const = default;
};

struct PickerAnswers {
    uint16_t buttons[4] = {};
    std::vector<InjectedPress> injected;
    int choosing_side = -1;
    int choosing_port = 0;
    bool code_saved[2] = {};
    int ask_state[2] = {};
    std::vector<int> asked;
    std::vector<std::pair<int, int>> hovered;
    int team_select_marks = 0;
    // The crew kickoff's calls, "crew L R l r", and what it does.
    std::vector<std::string> kickoff_calls;
    std::function<void()> crew_kickoff;
    uint8_t* rdram = nullptr;

    void reset();
};

PickerAnswers& picker_answers();

} // namespace content_test
