// A run as a list of steps: each waits, a bounded number of controller
// reads, for something the game must come to, holding the controllers as
// the step says meanwhile, and notes the frame at which it came. A step
// that does not come ends the run and says what the game was doing.
#pragma once

#include "headless_game.hpp"

#include <functional>
#include <string>
#include <vector>

namespace match_test {

struct Step {
    std::string name;
    // Whether the game has come to the step.
    std::function<bool(uint8_t* rdram)> reached;
    // What the controllers hold while the step waits; `reads` counts the
    // controller reads since the step began.
    std::function<Pads(uint8_t* rdram, long reads)> hold = {};
    long limit = 3000;
    // What the game must show once it has come to the step: an empty text
    // when all is as the step's rules say, else what differs.
    std::function<std::string(uint8_t* rdram)> check = {};
};

class Scenario : public Script {
public:
    explicit Scenario(std::vector<Step> steps) : steps_(std::move(steps)) {}

    bool step(uint8_t* rdram, Pads& pads) override;

    // The steps the run came to, and the first one it did not.
    size_t steps_reached() const { return reached_.size(); }
    bool completed() const { return reached_.size() == steps_.size(); }
    const std::vector<long>& reached_at() const { return reached_; }
    const std::string& failure() const { return failure_; }

private:
    std::vector<Step> steps_;
    std::vector<long> reached_;
    long reads_ = 0;
    long step_began_ = 0;
    std::string failure_;
};

// Says what the game was doing: its processes and its texts.
std::string describe(uint8_t* rdram);

} // namespace match_test
