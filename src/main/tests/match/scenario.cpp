/*
 * Runs a list of steps one controller read at a time, with the length of reached_ as the index of
 * the step being waited for. False ends the run, both on success and on failure; a failure also
 * leaves a text that closes with the game's state.
 */
#include "scenario.hpp"

#include "console_view.hpp"

#include <cstdio>

namespace match_test {

bool Scenario::step(uint8_t* rdram, Pads& pads) {
    ++reads_;
    // One read can pass several steps, and a step reached on the read that would exceed its limit
    // still counts.
    while (reached_.size() < steps_.size() && steps_[reached_.size()].reached(rdram)) {
        const Step& reached = steps_[reached_.size()];
        reached_.push_back(reads_);
        std::fprintf(stderr, "[headless] %s at controller read %ld\n", reached.name.c_str(), reads_);
        step_began_ = reads_;
        if (reached.check) {
            const std::string differs = reached.check(rdram);
            if (!differs.empty()) {
                failure_ = reached.name + ": " + differs + "\n" + describe(rdram);
                // Taken back so that a last step whose check fails does not make completed() true.
                reached_.pop_back();
                return false;
            }
        }
    }
    if (completed())
        return false;
    const Step& current = steps_[reached_.size()];
    // With a limit of 600 and a step begun at read 100, read 700 still waits and read 701 fails.
    if (reads_ - step_began_ > current.limit) {
        failure_ =
            current.name + ": not within " + std::to_string(current.limit) + " controller reads\n" + describe(rdram);
        return false;
    }
    // The count is 0 on the read that reached the previous step, but 1 on the run's first read.
    pads = current.hold ? current.hold(rdram, reads_ - step_began_) : Pads{};
    return true;
}

std::string describe(uint8_t* rdram) {
    char line[160];
    std::string text;
    std::snprintf(line, sizeof line, "game phase %d, play phase %d, period %d, clock %06X, wipe %d\n",
                  signed_at(rdram, main_segment::game_phase), signed_at(rdram, main_segment::play_state),
                  signed_at(rdram, main_segment::period_index), word_at(rdram, main_segment::situation::game_clock),
                  signed_at(rdram, main_segment::wipe_state_copy));
    text += line;
    for (const Process& process : processes(rdram)) {
        std::snprintf(line, sizeof line, "  process %05X entry %08X\n", process.id, process.entry);
        text += line;
    }
    for (const Text& shown : texts(rdram))
        text += "  text " + std::to_string(shown.owner) + " '" + shown.text + "'\n";
    return text;
}

} // namespace match_test
