// The Teams tab: whose teams are played and how a Season is run.
#pragma once

namespace quarn {

// Builds the tab once, at start-up.
void create_season_tab();
// True when the classic Season ranks and seeds by the league's tiebreakers.
bool ostrel_tiebreaks();

} // namespace quarn
