// What the season's slot hooks reach of the rest of the program, answered by
// the test: the content's teams, pack and notices, and the season's seed.
#include "season_world.hpp"

#include <content/active_pack.hpp>
#include <content/overlay_hooks.hpp>
#include <content/services.hpp>
#include <season/adv_season.hpp>

namespace season_slots_test {

World& world() {
    static World instance;
    return instance;
}

} // namespace season_slots_test

using season_slots_test::world;

std::vector<std::string> quarn::team_franchises() { return world().franchises; }

std::string quarn::active_pack_id() { return {}; }

quarn::ContentServices quarn::content_services() {
    ContentServices services;
    services.post_notice = [](const std::string& text) { world().notices.push_back(text); };
    return services;
}

const quarn::SeasonData* quarn::pack_season() { return nullptr; }

unsigned long long quarn::adv_season_seed() { return world().seed; }

void quarn::adv_set_season_seed(unsigned long long seed) { world().seed = seed; }
