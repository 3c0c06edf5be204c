// The table of uniform sets per team code, filled at game start and only
// read afterwards, and the "Unpicked Uniforms" choice; apart from the
// queries, so that writing the current sets needs no pack.
#pragma once

#include <content/uniform_sets.hpp>

#include <map>
#include <string>
#include <vector>

namespace quarn {

std::map<std::string, std::vector<ExtraSet>>& extra_sets();

} // namespace quarn
