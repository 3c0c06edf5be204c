// Uniform sets: folders of replacement uniform part images that give a team
// further uniforms beside its home and away. They are found in the content
// roots and the app folder at game start, their images join the game's files,
// and the table of sets per team answers the uniform picker, the kickoff,
// mixed uniforms and the ROM export for the rest of the run.
//
// A uniform choice is -1 for the game's own decision, 0 home, 1 away and
// 2 + i the team's set i.
#pragma once

#include <content/team.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quarn {

// The ten uniform parts, in the order of their index in the team records.
inline constexpr std::array<const char*, 10> part_names{"helmet_side",
                                                        "helmet_stripe_front",
                                                        "helmet_stripe_back",
                                                        "facemask",
                                                        "shoulder",
                                                        "jersey",
                                                        "pant_stripe",
                                                        "pants",
                                                        "socks",
                                                        "numbers"};

struct ExtraSet {
    std::string id;    // the folder name without its order prefix
    std::string label; // shown in pickers and logs
    bool dark = true;  // a coloured uniform; false for a white one
    // The game-file name of each part, empty where the set keeps the team's
    // away part.
    std::array<std::string, 10> parts;
};

// What "Unpicked Uniforms" asks for: 0 the game's own, 1 the current real
// sets, 2 a random choice.
inline constexpr int unpicked_1999 = 0;
inline constexpr int unpicked_2026 = 1;
inline constexpr int unpicked_random = 2;

// Group 0 registers the current real home and away sets only, group 1
// every other set; each between the file-system marks the game start gives.
void uniform_sets_register(int group);

// The team's sets, or null: with a league pack active, for an index outside
// the franchises, or for a team without sets.
const std::vector<ExtraSet>* sets_of_team(int team);
// The same for a team-select slot; a negative slot is taken as a team index.
const std::vector<ExtraSet>* sets_of(int slot);
bool is_2026_set(const ExtraSet& set);

// 2 + the number of the team's sets.
int uniform_set_count(int team);
// The part ids a choice gives: `base` holds the team's own parts, part p
// home at 2p and away at 2p + 1.
void uniform_set_parts(uint8_t* rdram, int team, int choice, const uint16_t* base, uint16_t* out);
std::string set_name(int slot, int choice);
// The entries of a uniform picker list for the slot's team.
std::vector<std::pair<int, std::string>> uniform_choices(int slot);
// A choice for a team nobody picked; mode 0 "2026", 1 "1999", 2 "Random".
int uniform_set_pick(int team, int mode, bool dark, unsigned r);
int unpicked_mode();

// Calls back (team, part, side, art id) for every part of the teams' 2026
// sets that the game's file table holds; how many teams it called for.
int uniform_2026_each(int teams, const std::function<void(int team, int part, int side, uint16_t art)>& each);
// Puts the 2026 sets into the team table in console RAM when "2026" is
// chosen.
void uniform_live_2026(uint8_t* rdram);
// The same into team records, for the ROM export; how many teams changed.
int uniform_export_2026(std::vector<teamdata::Team>& teams);

} // namespace quarn
