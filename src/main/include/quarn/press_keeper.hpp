// A press of a button kept until the game's logic has taken it. The game
// polls its switches on every second retrace, takes a switch as pressed in
// the poll that first finds it closed after two that found it open, and
// lets its logic read that poll's edges once a logic frame; a logic frame
// slower than a poll lets the next poll overwrite edges no logic frame read,
// and the press is lost. So each new press of a button is shown to the game
// as a closure after two open polls, at the poll the next logic frame is
// due to read, and shown again after two more open polls for as long as no
// logic frame has read one; each logic frame tells, as it begins, which
// poll it reads. From the logic frame that took it on, the button reads as
// it is held, so that a held button repeats and runs as the game makes it.
// The D-pad gives directions, which the game reads as held, and passes as it
// is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace quarn {

// What the game's words say of its polls and logic frames at a read of the
// controllers: the retraces counted since the start, how many of them came
// since the last logic frame began, and whether the next one polls.
struct SwitchClock {
    uint32_t retraces = 0;
    uint32_t retraces_since_logic = 0;
    bool next_retrace_polls = false;

    // The retrace whose hook polled last.
    uint32_t last_poll() const { return next_retrace_polls ? retraces - 1 : retraces; }
};

// The game's clock in console RAM.
SwitchClock switch_clock(uint8_t* rdram);

// One controller port's buttons at each of the game's reads of it.
class PressKeeper {
public:
    uint16_t keep(uint16_t buttons, const SwitchClock& clock);
    // A logic frame begins and reads the edges of this poll (the retrace
    // whose hook polled last).
    void logic_frame_reads(uint32_t poll);

private:
    struct Button {
        bool held = false;  // by the player, at the last read
        bool shown = false; // to the game, at the last read
        uint32_t pending = 0;
        // The last poll that found the button closed, once one has.
        std::optional<uint32_t> last_closed;
        // The poll that showed the game a kept press, until it is known
        // whether a logic frame read it.
        std::optional<uint32_t> edge;
        uint32_t frames_missed = 0;
        uint32_t shows_missed = 0;
    };

    void resync(uint16_t buttons, uint32_t poll);
    void see_polls(uint32_t poll);
    void see_logic(uint32_t logic, uint32_t last_poll);
    bool show_due(const Button& button, uint32_t next_poll) const;

    bool synced_ = false;
    uint32_t retraces_ = 0;
    uint32_t poll_ = 0;
    uint32_t logic_ = 0;
    uint32_t interval_ = 0; // retraces between the last two logic frames
    // Since the last read, a logic frame read the poll that read saw last,
    // or the poll after it.
    bool last_poll_read_ = false;
    bool next_poll_read_ = false;
    std::array<Button, 16> buttons_{};
};

} // namespace quarn
