// The game's switch edges kept until a logic frame takes them. Each poll
// writes the presses and releases it found over those of the poll before;
// a logic frame that lasts several polls, or begins after several, would
// miss the ones overwritten. So what a poll finds is kept, and each logic
// frame takes, as it begins, every edge found since the last one began,
// and reads just those for as long as it runs: an edge found while a
// frame runs goes to the next frame, the first to begin after it. An edge
// found again before a frame took it is one edge: the press keepers let a
// button make no new press until the frame that took its last one has
// finished.
#pragma once

#include <cstdint>

namespace quarn {

// The press and release words of the players' switches and of the system
// switches.
struct SwitchEdges {
    uint32_t player_presses = 0;
    uint32_t player_releases = 0;
    uint32_t system_presses = 0;
    uint32_t system_releases = 0;
};

class EdgeKeeper {
public:
    // A poll found these edges; the words are to hold what the result says.
    SwitchEdges polled(const SwitchEdges& found);
    // A logic frame begins; the words are to hold what it takes.
    SwitchEdges frame_begins();
    // The game's switch words were replaced (a state load).
    void restart();

private:
    SwitchEdges waiting_;
    SwitchEdges taken_;
};

} // namespace quarn
