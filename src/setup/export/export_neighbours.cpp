/*
 * Keeps one set of callbacks for the whole program, which other code hands in and the export reads
 * through cart::export_neighbours.
 */
#include "export_neighbours.hpp"

namespace quarn {
namespace {

ExportNeighbours& installed() {
    static ExportNeighbours neighbours;
    return neighbours;
}

} // namespace

// Set once at start, before the UI tick runs.
void set_export_neighbours(ExportNeighbours neighbours) {
    ExportNeighbours& target = installed();
    // An empty callback leaves the one set before, so a second call can fill in some and keep the
    // rest.
    if (neighbours.export_rosters)
        target.export_rosters = std::move(neighbours.export_rosters);
    if (neighbours.uniform_export_2026)
        target.uniform_export_2026 = std::move(neighbours.uniform_export_2026);
    if (neighbours.roster_room_open)
        target.roster_room_open = std::move(neighbours.roster_room_open);
    if (neighbours.with_game_parked)
        target.with_game_parked = std::move(neighbours.with_game_parked);
}

const ExportNeighbours& cart::export_neighbours() { return installed(); }

} // namespace quarn
