// A press of a button kept at the game's controller reads until the game's
// logic has taken it. The game polls its switches on every second retrace
// and takes a switch as pressed in the poll that first finds it closed
// after two that found it open; its logic frames, which may last many
// polls, read those edges and the held switches. A read that a poll never
// sees, or a press let go before the logic frame that took its edge has
// run, would leave the press unseen or half seen. So each new press of a
// button is shown to the game as open until two polls have found the
// button open, then as closed until a poll has found it closed and a logic
// frame that began after that poll has finished; from then on the button
// reads as the player holds it. A direction (the D-pad, or the stick out of
// its middle) is shown as the player gives it, and once let go it is shown
// as it last stood until a logic frame that began after the first poll that
// saw it has finished: the menus act on a change of the held direction
// frame by frame. Every step is decided by polls and logic frames that have
// happened, never by a guess at when the next will come.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace quarn {

// What the game has done by the time of a read: the polls it made, counted
// from the program's start, and how many of them the last logic frame to
// finish had seen when it began (every poll up to that one).
struct SwitchTally {
    uint64_t polls = 0;
    uint64_t polls_read_by_a_finished_frame = 0;
};

// What a port gives the game at a read: the console's button bits and the
// stick, -1 to 1 on each axis.
struct PadInput {
    uint16_t buttons = 0;
    float x = 0;
    float y = 0;
};

// One controller port's input at each of the game's reads of it.
class PressKeeper {
public:
    PadInput keep(const PadInput& input, const SwitchTally& tally);
    // The game's switch words were replaced (a state load): the buttons
    // start again from what the reads find once the game polls again.
    void restart() {
        synced_ = false;
        polling_ = false;
        reads_since_a_poll_ = 0;
    }

private:
    struct Button {
        bool held = false;  // by the player, at the last read
        bool shown = false; // to the game, at the last read
        // Presses the player made that no poll has seen yet.
        uint32_t waiting = 0;
        // Polls in a row that found the button open, up to the two the
        // game's debounce asks for.
        uint32_t open_polls = 0;
        // The poll that saw a kept press, until a logic frame that began
        // after it has finished.
        std::optional<uint64_t> edge_poll;
    };

    // The direction shown at the last read, and the first poll that saw it
    // since it left the middle.
    struct Direction {
        bool given = false;
        uint16_t dpad = 0;
        float x = 0;
        float y = 0;
        std::optional<uint64_t> first_poll;
    };

    uint16_t keep_buttons(uint16_t buttons, uint64_t first_poll, uint64_t polls, const SwitchTally& tally);
    PadInput keep_direction(const PadInput& input, uint64_t first_poll, uint64_t polls, const SwitchTally& tally);
    void resync(const PadInput& input, const SwitchTally& tally);
    static void see_polls(Button& button, uint64_t first_poll, uint64_t polls);

    bool synced_ = false;
    // Whether the game polls its switches: reads come with polls between
    // them.
    bool polling_ = false;
    uint32_t reads_since_a_poll_ = 0;
    uint64_t polls_ = 0;
    std::array<Button, 16> buttons_{};
    Direction direction_;
};

} // namespace quarn
