#include "crew_fakes.hpp"

#include <crew/team_services.hpp>

#include <content/active_pack.hpp>
#include <content/neighbours.hpp>
#include <content/overlay_hooks.hpp>

namespace crew_test {

std::vector<std::string> franchises;
std::string pack_id;
bool probowl_sides[2] = {false, false};
std::vector<MixedPlan> mixed_plans;
bool picker_on = true;
std::vector<SeasonPick> season_picks;

} // namespace crew_test

bool quarn::quarn_portrait(int, const std::string&, std::vector<uint8_t>& pixels, int& width, int& height) {
    width = 96;
    height = 70;
    pixels.assign(96 * 70 * 4, 255);
    pixels[0] = crew_test::portrait_red;
    return true;
}

bool quarn::probowl_on(int side) { return side >= 0 && side <= 1 && crew_test::probowl_sides[side]; }

int quarn::uniform_set_pick(int team, int mode, bool dark, uint32_t) { return team * 100 + mode * 10 + (dark ? 1 : 0); }

void quarn::mixed_plan(int side, int slot, int team, int set) {
    crew_test::mixed_plans.push_back({side, slot, team, set});
}

bool quarn::uniform_picker_on() { return crew_test::picker_on; }

int quarn::uniform_current(int, int) { return -1; }

std::vector<std::pair<int, std::string>> quarn::uniform_choices(int) {
    return {{-1, "Auto"}, {0, "Home"}, {1, "Away"}};
}

void quarn::uniform_season_pick(uint8_t*, int side, int slot, int choice) {
    crew_test::season_picks.push_back({side, slot, choice});
}

// The game as it shipped is not what the crews' tests play.
bool quarn::original_game() { return false; }

extern "C" {
int32_t quarn_adv = 0;
int32_t quarn_s32 = 0;
}

std::vector<std::string> quarn::team_franchises() { return crew_test::franchises; }

// Outside an advanced season there is no line-up week.
int quarn::game_lineup_week(uint8_t*) { return -1; }

std::string quarn::active_pack_id() { return crew_test::pack_id; }

// The season pack the tests name is never a league pack.
bool quarn::league_active() { return false; }
