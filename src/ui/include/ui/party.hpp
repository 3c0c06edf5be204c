// Party tournaments: a bracket of two to eight named players run by the
// game's own Tournament mode, saved after every match and shown as
// standings. The settings live on the hidden Bracket tab, whose options the
// Season tab shows.
#pragma once

#include <cstdint>
#include <string>

namespace quarn {

// Once, by init_config.
void create_party_tab();
// UI tick step.
void party_tab_refresh();
std::string party_standings();

} // namespace quarn

extern "C" {
// The game's tournament menu starts: a new or saved bracket goes in.
void quarn_tournament_menu(uint8_t* rdram);
// The match overlay recorded a finished match.
void quarn_tournament_recorded(uint8_t* rdram);
}
