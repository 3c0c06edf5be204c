// The all-star crew of a key: players from every team's full line-up, each
// offered for the slot he holds on his own team.
#pragma once

#include "team_crew.hpp"

#include <initializer_list>
#include <string>

namespace quarn::crew {

// Builds the crew, restoring the key's saved picks unless `reset`, fills the
// rows at random and stores them in one save.
TeamCrew make_pro(const std::string& key, bool reset);
// The computer side's crew, code and uniforms at team select.
void prepare_cpu_pro(const std::string& other_key);
// Fills each listed row to its number of picks with random candidates.
void pro_random_fill(TeamCrew& crew, std::initializer_list<int> row_list);

} // namespace quarn::crew
