/*
 * Gathers the edges polls find until a logic frame takes them as one batch; polls in between get
 * the last batch back, not their own edges.
 */
#include <quarn/edge_keeper.hpp>

quarn::SwitchEdges quarn::EdgeKeeper::polled(const SwitchEdges& found) {
    waiting_.player_presses |= found.player_presses;
    waiting_.player_releases |= found.player_releases;
    waiting_.system_presses |= found.system_presses;
    waiting_.system_releases |= found.system_releases;
    return taken_;
}

quarn::SwitchEdges quarn::EdgeKeeper::frame_begins() {
    taken_ = waiting_;
    waiting_ = {};
    return taken_;
}

void quarn::EdgeKeeper::restart() {
    waiting_ = {};
    taken_ = {};
}
