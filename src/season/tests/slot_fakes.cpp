// The pak, the content pack and the Teams tab's choices as the season's
// hooks see them.
#include "hook_fakes.hpp"

#include <content/active_pack.hpp>
#include <saves/paks.hpp>
#include <season/season_settings.hpp>

using season_test::world;

std::string quarn::active_pack_id() { return world().pack_id; }

void quarn::pak_season_save_begin(int slot) { world().pak_calls.push_back("begin " + std::to_string(slot)); }

void quarn::pak_season_save_end() { world().pak_calls.emplace_back("end"); }

quarn::pakimg::SeasonRefs quarn::pak_kept_season_refs() { return world().kept_refs; }

bool quarn::ostrel_tiebreaks() { return world().ostrel_tiebreaks; }
