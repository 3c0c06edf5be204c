// What the uniform picker and the kickoff hear from the product's other
// parts in these tests: the pads' buttons as the test holds them, the
// presses the picker injects, the CPU opponent's chooser, the Pro Bowl code
// prompt, the crews, and the crew and mixed-uniform kickoffs. `reset` gives
// a game with nobody choosing the opponent.
#pragma once

#include <cstdint>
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
    // The kickoff's neighbours in their order: "crew L R l r" and
    // "mixed L R a1 a3".
    std::vector<std::string> kickoff_calls;
    uint8_t* rdram = nullptr;

    void reset();
};

PickerAnswers& picker_answers();

} // namespace content_test
